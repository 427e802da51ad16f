#include "fuzzentries.h"

#include "about/applist.h"
#include "core/settingsstore.h"
#include "bookmarks/bookmarkflags.h"
#include "content/binarybook.h"
#include "core/binarycaptions.h"
#include "content/booklimits.h"
#include "content/contentpack.h"
#include "memorystorebackend.h"
#include "platform/trace.h"
#include "reader/pagelayout.h"

#include <QColor>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tarvelo::fuzz {

namespace {

const QString kStore = QStringLiteral("lumqen_android_free");
// The bookmark list of the shipped book: one flag per page and entry 0.
constexpr qsizetype kFlags = 127;
// Laying out is what costs; a few pages reach every path of it.
constexpr qsizetype kLaidOutPages = 8;

void require(bool holds, const char *promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

} // namespace

void storeFile(const QByteArray &bytes)
{
    MemoryStoreBackend backend;
    backend.files.insert(kStore, bytes);
    DebugTrace trace;

    QList<bool> flags;
    QString lang;
    {
        SettingsStores stores(backend, trace);
        SettingsStore *store = stores.open(kStore);
        if (!store) {
            // Bytes the app cannot read are kept, word for word, and the
            // trace says where; the next open starts a fresh store.
            require(backend.files.value(kStore + QStringLiteral(".damaged")) == bytes,
                    "a damaged store is kept aside unchanged");
            require(backend.files.value(kStore) == bytes, "a damaged store is not overwritten on open");
            require(!trace.lines().isEmpty() && trace.lines().last().contains(QLatin1String("damaged")),
                    "the trace tells of a damaged store");
            store = stores.open(kStore);
            require(store && store->read(QStringLiteral("lang")).isUndefined(),
                    "after keeping a damaged store aside the app starts afresh");
        }
        // What the app does with it: read the three values, fit the bookmark
        // flags to the book, and save them again.
        const QJsonValue storedLang = store->read(QStringLiteral("lang"));
        lang = storedLang.isString() && !storedLang.toString().isEmpty() ? storedLang.toString()
                                                                          : QStringLiteral("en");
        const BookmarkFlags::Read read = BookmarkFlags::fromStored(store->read(QStringLiteral("arrBookMe")));
        flags = read.flags;
        require(read.kind == BookmarkFlags::Stored::List || flags.isEmpty(), "only a list yields flags");
        BookmarkFlags::fitToLength(flags, kFlags);
        require(flags.size() == kFlags, "the flags fit the book");
        store->write(QStringLiteral("lang"), lang);
        store->write(QStringLiteral("LOOPING"), true);
        store->write(QStringLiteral("arrBookMe"), BookmarkFlags::toStored(flags));
        require(store->flush(), "the flush reaches the backend");
    }
    // A restart finds what was saved, whatever else the file held.
    SettingsStores stores(backend, trace);
    SettingsStore *again = stores.open(kStore);
    require(again != nullptr, "a store the app saved opens again");
    require(again->read(QStringLiteral("lang")) == QJsonValue(lang), "the language survives a restart");
    require(again->read(QStringLiteral("LOOPING")) == QJsonValue(true), "the loop switch survives a restart");
    const BookmarkFlags::Read reread = BookmarkFlags::fromStored(again->read(QStringLiteral("arrBookMe")));
    require(reread.kind == BookmarkFlags::Stored::List && reread.flags == flags, "the bookmarks survive a restart");
}

void listFile(const QByteArray &bytes)
{
    QString error;
    const auto entries = AppList::parse(bytes, &error);
    if (!entries) {
        require(!error.isEmpty(), "a list file that is refused says why");
        return;
    }
    for (const AppListEntry &entry : *entries)
        require(entry.url == entry.url.trimmed(), "an address carries no surrounding blanks");
}

namespace {

// What holds of every book the app takes, in either form: the reader lays
// each page out from what the book says, tajweed spans and all, whatever
// they hold.
void checkPages(const QList<PageContent> &pages)
{
    require(!pages.isEmpty(), "a book has pages");
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const PageContent &page = pages.at(i);
        require(page.page == i + 1, "pages are numbered in order from 1");
        require(page.variant >= 0 && page.variant <= 8, "a layer variant is 1…8 or none");
    }
    QHash<int, QColor> colours;
    for (int rule = 1; rule <= 7; ++rule)
        colours.insert(rule, QColor::fromHsv(rule * 45, 200, 180));
    for (qsizetype i = 0; i < std::min(pages.size(), kLaidOutPages); ++i)
        require(PageLayout::make(pages.at(i), colours) != nullptr, "every page has a layout");
}

} // namespace

void book(const QByteArray &bytes)
{
    QString error;
    const auto pages = ContentPack::parseBook(bytes, &error);
    if (!pages) {
        require(!error.isEmpty(), "a book that is refused says why");
        return;
    }
    checkPages(*pages);
}

void binaryBook(const QByteArray &bytes)
{
    QString copiedError;
    QString inPlaceError;
    const auto copied = BinaryBook::read(bytes, BinaryBook::Strings::Copied, &copiedError);
    const auto inPlace = BinaryBook::read(bytes, BinaryBook::Strings::InPlace, &inPlaceError);
    require(copied.has_value() == inPlace.has_value() && copiedError == inPlaceError,
            "a binary book reads the same in place as copied");
    if (!copied) {
        require(!copiedError.isEmpty(), "a binary book that is refused says why");
        return;
    }
    for (qsizetype i = 0; i < copied->size(); ++i)
        require(copied->at(i).segments.size() == inPlace->at(i).segments.size(), "a binary book reads the same in place as copied");
    // The app lays out only pages within the size limits.
    for (const PageContent &page : *copied)
        if (!checkPageSizes(page).isEmpty())
            return;
    checkPages(*copied);
}

void binaryCaptions(const QByteArray &bytes)
{
    QString copiedError;
    QString inPlaceError;
    const auto copied = BinaryCaptions::read(bytes, PackedTables::Strings::Copied, &copiedError);
    const auto inPlace = BinaryCaptions::read(bytes, PackedTables::Strings::InPlace, &inPlaceError);
    require(copied.has_value() == inPlace.has_value() && copiedError == inPlaceError,
            "binary captions read the same in place as copied");
    if (!copied) {
        require(!copiedError.isEmpty(), "binary captions that are refused say why");
        return;
    }
    require(*copied == *inPlace, "binary captions read the same in place as copied");
}

void cueTable(const QByteArray &bytes)
{
    QStringList errors;
    const QList<TrackCues> rows = ContentPack::parseCues(bytes, &errors);
    require(rows.size() + errors.size() <= bytes.count('\n') + 1, "one answer at most per line");
    for (const TrackCues &row : rows) {
        require(ContentPack::checkOrder(row).isEmpty(), "every row kept keeps the order of frames");
        require(row.starts.size() == row.cues.size(), "a start for every cue");
    }
}

const std::vector<Target> &targets()
{
    static const std::vector<Target> all{
        {QStringLiteral("store"), &storeFile},
        {QStringLiteral("applist"), &listFile},
        {QStringLiteral("book"), &book},
        {QStringLiteral("binarybook"), &binaryBook},
        {QStringLiteral("binarycaptions"), &binaryCaptions},
        {QStringLiteral("cues"), &cueTable},
    };
    return all;
}

void quietLogs()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tarvelo.*=false"));
}

} // namespace tarvelo::fuzz
