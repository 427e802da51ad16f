#include "contentpack.h"

#include "content/binarybook.h"
#include "content/booklimits.h"
#include "platform/boundedfile.h"
#include "platform/trace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QResource>

#include <cmath>

namespace tarvelo {

namespace {

// Far above the shipped book (a third of a megabyte).
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

// The bytes of one file of the pack, or nothing with ok false and, if asked,
// why (through the app's one bounded reader).
QByteArray readAll(const QString &path, bool *ok, QString *why = nullptr)
{
    QByteArray bytes;
    const BoundedFile::Result result = BoundedFile::read(path, kMaxFileBytes, &bytes);
    *ok = result == BoundedFile::Result::Ok;
    if (!*ok && why)
        *why = BoundedFile::describe(result, kMaxFileBytes);
    return bytes;
}

// A whole number of the manifest in lo…hi, or its default when absent.
std::optional<int> manifestNumber(const QJsonObject &manifest, const QString &field, int fallback, int lo, int hi,
                                  QString *error)
{
    const QJsonValue value = manifest.value(field);
    if (value.isUndefined())
        return fallback;
    const double number = value.toDouble(std::nan(""));
    if (value.isDouble() && number == std::floor(number) && number >= lo && number <= hi)
        return int(number);
    *error = QStringLiteral("manifest %1 is %2, not a whole number from %3 to %4")
                 .arg(field, QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1).left(40))
                 .arg(lo)
                 .arg(hi);
    return std::nullopt;
}

std::optional<EndKind> endKindFrom(QStringView name)
{
    if (name == QLatin1String("RunOn"))
        return EndKind::RunOn;
    if (name == QLatin1String("HaltAndRunOn"))
        return EndKind::HaltAndRunOn;
    if (name == QLatin1String("Halt"))
        return EndKind::Halt;
    if (name == QLatin1String("LoopOnly"))
        return EndKind::LoopOnly;
    return std::nullopt;
}

std::optional<QList<int>> framesFrom(QStringView field)
{
    QList<int> frames;
    const QList<QStringView> parts = field.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() > kMaxVerses)
        return std::nullopt;
    frames.reserve(parts.size());
    for (const QStringView part : parts) {
        bool ok = false;
        const int frame = part.toInt(&ok);
        if (!ok)
            return std::nullopt;
        frames.append(frame);
    }
    return frames;
}

Segment segmentFrom(const QJsonObject &object)
{
    Segment segment;
    segment.k = object.value(QLatin1String("k")).toInt();
    segment.text = object.value(QLatin1String("text")).toString();
    for (const QJsonValue &span : object.value(QLatin1String("tajweed")).toArray()) {
        const QJsonArray triple = span.toArray();
        if (triple.size() == 3)
            segment.tajweed.append({triple.at(0).toInt(), triple.at(1).toInt(), triple.at(2).toInt()});
    }
    for (const QJsonValue &value : object.value(QLatin1String("refs")).toArray()) {
        const QJsonObject ref = value.toObject();
        const QString part = ref.value(QLatin1String("part")).toString();
        const VerseRef::Part kind = part == QLatin1String("start")    ? VerseRef::Part::Start
                                    : part == QLatin1String("middle") ? VerseRef::Part::Middle
                                    : part == QLatin1String("end")    ? VerseRef::Part::End
                                                                      : VerseRef::Part::Whole;
        const int surah = ref.value(QLatin1String("surah")).toInt();
        const int ayah = ref.value(QLatin1String("ayah")).toInt();
        if (surah > 0 && ayah > 0)
            segment.refs.append({surah, ayah, kind});
    }
    return segment;
}

QHash<QString, QString> textsByLanguage(const QJsonValue &value)
{
    QHash<QString, QString> texts;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        texts.insert(it.key(), it.value().toString());
    return texts;
}

} // namespace

QString endKindName(EndKind kind)
{
    switch (kind) {
    case EndKind::RunOn: return QStringLiteral("RunOn");
    case EndKind::HaltAndRunOn: return QStringLiteral("HaltAndRunOn");
    case EndKind::Halt: return QStringLiteral("Halt");
    case EndKind::LoopOnly: return QStringLiteral("LoopOnly");
    }
    return {};
}

std::optional<QList<PageContent>> ContentPack::parseBook(const QByteArray &json, QString *error)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QStringLiteral("book is not a JSON object: %1").arg(parseError.errorString());
        return std::nullopt;
    }
    const QJsonArray pages = doc.object().value(QLatin1String("pages")).toArray();
    if (pages.isEmpty() || pages.size() > kMaxPages) {
        *error = QStringLiteral("book has %1 pages").arg(pages.size());
        return std::nullopt;
    }
    QList<PageContent> result;
    for (const QJsonValue &value : pages) {
        const QJsonObject object = value.toObject();
        PageContent page;
        page.page = int(result.size()) + 1;
        page.kind = object.value(QLatin1String("kind")).toString();
        page.label = object.value(QLatin1String("label")).toString();
        page.surah = object.value(QLatin1String("surah")).toInt();
        page.heading = object.value(QLatin1String("heading")).toBool();
        page.bismillah = object.value(QLatin1String("bismillah")).toBool();
        const QJsonObject track = object.value(QLatin1String("track")).toObject();
        if (!track.isEmpty())
            page.track = TrackRef{track.value(QLatin1String("group")).toString(),
                                  track.value(QLatin1String("number")).toInt()};
        page.variant = object.value(QLatin1String("variant")).toInt();
        if (page.variant < 0 || page.variant > 8)
            page.variant = 0;
        for (const QJsonValue &element : object.value(QLatin1String("elements")).toArray())
            page.elements.append(element.toString());
        for (const QJsonValue &segment : object.value(QLatin1String("segments")).toArray())
            page.segments.append(segmentFrom(segment.toObject()));
        if (const QString why = checkPageSizes(page); !why.isEmpty()) {
            *error = QStringLiteral("book page %1: %2").arg(page.page).arg(why);
            return std::nullopt;
        }
        result.append(page);
    }
    return result;
}

QString ContentPack::checkOrder(const TrackCues &cues)
{
    const int k = cues.verseCount();
    if (k == 0 || cues.starts.size() != k)
        return QStringLiteral("%1 starts for %2 cues").arg(cues.starts.size()).arg(k);
    int previous = 1;
    for (int i = 0; i < k; ++i) {
        if (cues.starts[i] <= previous || cues.cues[i] <= cues.starts[i])
            return QStringLiteral("verse %1 breaks the order of frames").arg(i + 1);
        previous = cues.cues[i];
    }
    if (cues.frames < cues.cues.last())
        return QStringLiteral("length %1 ends before the last cue").arg(cues.frames);
    return {};
}

QList<TrackCues> ContentPack::parseCues(const QByteArray &tsv, QStringList *errors)
{
    QList<TrackCues> rows;
    const QList<QByteArray> lines = tsv.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) { // line 0 is the header
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty())
            continue;
        // Views into the line: a row's fields and frames are read without a
        // copy of each.
        const QList<QStringView> fields = QStringView(line).split(QLatin1Char('\t'));
        if (fields.size() != 8) {
            errors->append(QStringLiteral("cue row %1: %2 fields").arg(i + 1).arg(fields.size()));
            continue;
        }
        TrackCues row;
        row.track = {fields[0].toString(), fields[1].toInt()};
        row.page = fields[2].toInt();
        row.frames = fields[4].toInt();
        const auto kind = endKindFrom(fields[5]);
        const auto starts = framesFrom(fields[6]);
        const auto cues = framesFrom(fields[7]);
        if (!kind || !starts || !cues || fields[3].toInt() != cues->size()) {
            errors->append(QStringLiteral("cue row %1: unreadable").arg(i + 1));
            continue;
        }
        row.endKind = *kind;
        row.starts = *starts;
        row.cues = *cues;
        if (const QString why = checkOrder(row); !why.isEmpty()) {
            errors->append(QStringLiteral("cue row %1 (%2 %3): %4").arg(i + 1).arg(row.track.group).arg(row.track.number).arg(why));
            continue;
        }
        rows.append(row);
    }
    return rows;
}

bool ContentPack::load(const QString &root, DebugTrace *trace)
{
    startLoading(root);
    return finishLoading(trace);
}

void ContentPack::startLoading(const QString &root, BookReading reading)
{
    m_root = root;
    const auto launch = reading == BookReading::OwnThread ? std::launch::async : std::launch::deferred;
    m_book = std::async(launch, [root] {
        // A pack carries its book in the binary form the app reads or, a
        // folder written by hand or by a test, as the JSON the tools write.
        const QString binary = root + QStringLiteral("/pack/book.bin");
        return QFileInfo::exists(binary) ? readBinaryBook(binary) : readJsonBook(root + QStringLiteral("/pack/book.json"));
    });
}

ContentPack::ReadBook ContentPack::readJsonBook(const QString &path)
{
    ReadBook book;
    QString why;
    const QByteArray bytes = readAll(path, &book.readable, &why);
    if (book.readable)
        book.pages = parseBook(bytes, &book.error);
    else
        book.error = QStringLiteral("book (pack/book.json) %1").arg(why);
    return book;
}

ContentPack::ReadBook ContentPack::readBinaryBook(const QString &path)
{
    ReadBook book;
    QString why;
    // Stored uncompressed in the app's resources, the book is read where it
    // lies: only the pages of it that are read come into memory, and its
    // texts are never copied.
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        book.readable = true;
        book.pages = BinaryBook::read(QByteArrayView(resource.data(), resource.size()), BinaryBook::Strings::InPlace, &why);
    } else {
        const QByteArray bytes = readAll(path, &book.readable, &why);
        if (book.readable)
            book.pages = BinaryBook::read(bytes, BinaryBook::Strings::Copied, &why);
    }
    if (book.pages) {
        for (const PageContent &page : *book.pages) {
            if (const QString tooLarge = checkPageSizes(page); !tooLarge.isEmpty()) {
                book.error = QStringLiteral("book page %1: %2").arg(page.page).arg(tooLarge);
                book.pages.reset();
                return book;
            }
        }
    } else {
        book.error = QStringLiteral("book (pack/book.bin) %1").arg(why);
    }
    return book;
}

bool ContentPack::finishLoading(DebugTrace *trace)
{
    const QString root = m_root;
    m_error.clear();
    const auto report = [trace](const QString &line) {
        if (trace)
            trace->write(line);
    };
    const ReadBook book = m_book.get();
    m_book = {};
    if (!book.readable || !book.pages) {
        m_error = book.error;
        report(QStringLiteral("content: %1").arg(m_error));
        return false;
    }
    m_pages = *book.pages;

    bool ok = false;
    QString error;

    QStringList errors;
    m_textSizes = {};
    if (const QByteArray sizes = readAll(root + QStringLiteral("/pack/textsizes.json"), &ok); ok)
        m_textSizes = CarriedTextSizes::parse(sizes, m_pages, &errors);
    m_cues = parseCues(readAll(root + QStringLiteral("/recitation/cues.tsv"), &ok), &errors);
    for (const QString &line : errors)
        report(QStringLiteral("content: ") + line);

    const QJsonObject manifest =
        QJsonDocument::fromJson(readAll(root + QStringLiteral("/recitation/manifest.json"), &ok)).object();
    // The clock ticks at the frame rate and the recordings are timed by the
    // sample rate: a value out of range would stop or spin the app.
    const auto frameRate = manifestNumber(manifest, QStringLiteral("frameRate"), 24, 1, 120, &error);
    const auto sampleRate = frameRate ? manifestNumber(manifest, QStringLiteral("sampleRate"), 48000, 8000, 192000, &error)
                                      : std::nullopt;
    if (!frameRate || !sampleRate) {
        report(QStringLiteral("content: ") + error);
        m_error = error;
        return false;
    }
    m_frameRate = *frameRate;
    m_sampleRate = *sampleRate;
    m_filePattern = manifest.value(QLatin1String("files")).toString(m_filePattern);
    m_voice = manifest.value(QLatin1String("voice")).toString();

    const QJsonArray rules = QJsonDocument::fromJson(readAll(root + QStringLiteral("/tajweed/rules.json"), &ok)).array();
    for (const QJsonValue &value : rules) {
        const QJsonObject rule = value.toObject();
        m_rules.append({rule.value(QLatin1String("rule")).toInt(), rule.value(QLatin1String("id")).toString(),
                        rule.value(QLatin1String("colour")).toString(),
                        textsByLanguage(rule.value(QLatin1String("name"))),
                        textsByLanguage(rule.value(QLatin1String("description")))});
    }
    return true;
}

int ContentPack::pageOfLabel(const QString &label) const
{
    for (const PageContent &page : m_pages)
        if (!page.label.isEmpty() && page.label == label)
            return page.page;
    return 0;
}

const TrackCues *ContentPack::cuesOf(const TrackRef &track) const
{
    for (const TrackCues &row : m_cues)
        if (row.track.group == track.group && row.track.number == track.number)
            return &row;
    return nullptr;
}

QString ContentPack::recordingPath(const TrackRef &track) const
{
    QString file = m_filePattern;
    file.replace(QLatin1String("{group}"), track.group).replace(QLatin1String("{number}"), QString::number(track.number));
    return m_root + QStringLiteral("/recitation/") + file;
}

} // namespace tarvelo
