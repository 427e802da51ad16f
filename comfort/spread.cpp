/*
 * Works out which two pages stand side by side and keeps the stage, the bookmark component and QML
 * in step with that. A page turn, a stage change, a new book or a suspension leads to update(),
 * which derives the pair afresh, stores it and emits changed() if anything differs. Taps and
 * presses on the page beside are checked against other(), then go through showPage, so the
 * reciting and the verse sheet stay with the one page book.
 */
#include "spread.h"

#include "bookmarks/bookmarkcomponent.h"
#include "content/contentpack.h"
#include "core/appstate.h"
#include "core/captions.h"
#include "core/constants.h"
#include "core/stagefit.h"
#include "reader/chapters.h"
#include "reader/pagebook.h"
#include "reader/pagespeech.h"
#include "reader/readernavigation.h"
#include "versesheet/versesheet.h"

#include <QJsonObject>

namespace tarvelo {

namespace {
// The range is tested first, so pairOf() can ask about page + 1 after the last page and simply get
// false.
bool isText(const ContentPack &pack, int page)
{
    return page >= 1 && page <= pack.pageCount() && pack.page(page).kind == QLatin1String("text");
}
} // namespace

Spread::Spread(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
{
    // Stays 0 when the book has no text page; pairOf() then leaves every page alone.
    for (int page = 1; m_setup.pack && page <= m_setup.pack->pageCount() && m_firstText == 0; ++page)
        if (isText(*m_setup.pack, page))
            m_firstText = page;
    if (m_setup.stage)
        connect(m_setup.stage, &StageFit::changed, this, &Spread::update);
}

void Spread::setBook(PageBook *book)
{
    if (m_book == book)
        return;
    if (m_book)
        disconnect(m_book, nullptr, this, nullptr);
    m_book = book;
    if (m_book)
        connect(m_book, &PageBook::pageChanged, this, &Spread::update);
    update();
}

void Spread::setSuspended(bool suspended)
{
    m_suspended = suspended;
    update();
}

std::pair<int, int> Spread::pairOf(int page) const
{
    if (!m_setup.pack || m_firstText == 0 || !isText(*m_setup.pack, page))
        return {page, 0};
    // The page is a text page here, so it is not before m_firstText and the remainder is 0 or 1.
    // With the first text page at 3, page 5 has remainder 0 and page 6 has 1: both give right = 5.
    const int right = page - (page - m_firstText) % 2;
    if (right != page)
        return isText(*m_setup.pack, right) ? std::pair{right, page} : std::pair{page, 0};
    return isText(*m_setup.pack, page + 1) ? std::pair{page, page + 1} : std::pair{page, 0};
}

bool Spread::spreads() const
{
    return m_book && !m_suspended && m_setup.stage && m_setup.stage->twoFit();
}

int Spread::step(int page, int direction) const
{
    const int count = m_setup.pack ? m_setup.pack->pageCount() : page;
    if (!spreads())
        return std::clamp(page + direction, 1, count);
    // With the pairs {3, 4} and {5, 6}, forward from 5 or 6 gives 7, and back gives
    // pairOf(4).first, which is 3.
    const auto [right, left] = pairOf(page);
    // Forward from the pair's last page; back to the previous pair's first.
    const int next = direction > 0 ? (left > 0 ? left : right) + 1 : pairOf(right - 1).first;
    // Back from page 1 asks for pairOf(0), which is {0, 0}; the clamp turns that into page 1.
    return std::clamp(next, 1, count);
}

void Spread::update()
{
    int right = 0;
    int left = 0;
    if (spreads())
        std::tie(right, left) = pairOf(m_book->page());
    // A page without a partner is no spread, so both sides are cleared.
    if (left == 0)
        right = 0;
    // Within a pair the page in view changes sides with the one beside it.
    const int inView = m_book ? m_book->page() : 0;
    if (m_setup.stage) {
        // The verse view over the pages keeps the width of the two: the
        // page's bars stay on the side the page in view had.
        const bool wide = left > 0 || (m_suspended && m_book && m_setup.stage->twoFit());
        // Asked anew, since left is 0 while suspended and the side is still needed.
        const int pairLeft = pairOf(inView).second;
        const bool onLeft = pairLeft > 0 && inView == pairLeft;
        m_setup.stage->setPages(wide ? 2 : 1);
        // In the pair {5, 6}, page 6 sits at 0 and page 5 one stage width to its right.
        m_setup.stage->setInViewX(wide && !onLeft ? Constants::STAGE_WIDTH : 0);
    }
    // The page in view counts too: going from 5 to 6 keeps the pair but changes what other()
    // returns.
    const bool same = right == m_right && left == m_left && inView == m_inView;
    // Stored before other() is called below, which reads them.
    m_right = right;
    m_left = left;
    m_inView = inView;
    // The bookmark component is the page book's: a new book has a new one.
    if (auto *bookmarks = m_book ? qobject_cast<BookmarkComponent *>(m_book->element(BookmarkComponent::NAME)) : nullptr)
        bookmarks->setBesidePage(other());
    if (!same)
        emit changed();
}

int Spread::other() const
{
    if (!active() || !m_book)
        return 0;
    return m_book->page() == m_right ? m_left : m_right;
}

bool Spread::inViewOnRight() const
{
    return !active() || !m_book || m_book->page() == m_right;
}

QString Spread::otherNumber() const
{
    return other() > 0 ? ReaderNavigation::getPageNumber(other()) : QString();
}

QString Spread::otherArabicName() const
{
    // A page beside comes only from a pair found in the pack, so the pack is not null when other()
    // is above 0.
    const Chapter *chapter = other() > 0 ? chapterOfSurah(m_setup.pack->page(other()).surah) : nullptr;
    return chapter ? chapter->arabicName : QString();
}

QString Spread::verseName(int k) const
{
    if (other() == 0 || !m_setup.captions || !m_setup.state)
        return {};
    for (const Segment &segment : m_setup.pack->page(other()).segments)
        if (segment.k == k)
            return PageSpeech::versesName(segment.refs, *m_setup.captions, m_setup.state->lang);
    return {};
}

void Spread::tapVerse(int page, int k)
{
    if (!m_book || page != other() || !m_setup.showPage)
        return;
    m_setup.showPage(page);
    // The tap names a hotspot but no page, so it is passed on only once the book has arrived;
    // elsewhere the same number would be another verse.
    if (m_book->page() == page)
        m_book->tap(QStringLiteral("btn%1").arg(k));
}

VerseSheet *Spread::sheetFor(int page) const
{
    if (!m_book || page == 0 || page != other() || !m_setup.showPage)
        return nullptr;
    return qobject_cast<VerseSheet *>(m_book->element(VerseSheet::NAME));
}

void Spread::pressVerse(int page, int k)
{
    if (VerseSheet *sheet = sheetFor(page))
        sheet->pressHotspot(k, [this, page] {
            // Still beside the page in view when the press has been held.
            if (page == other())
                m_setup.showPage(page);
        });
}

void Spread::openVerse(int page, int k)
{
    // The sheet is fetched before the page is shown: once in view, the page is no longer other()
    // and sheetFor() would return nullptr.
    if (VerseSheet *sheet = sheetFor(page)) {
        m_setup.showPage(page);
        sheet->open(k);
    }
}

QJsonValue Spread::report() const
{
    if (!active())
        return QJsonValue(QJsonValue::Null);
    return QJsonObject{{QStringLiteral("left"), m_left}, {QStringLiteral("right"), m_right}};
}

} // namespace tarvelo
