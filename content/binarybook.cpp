#include "binarybook.h"

#include "content/booklimits.h"

#include <QSysInfo>
#include <QtEndian>

#include <cstring>

namespace tarvelo::BinaryBook {

namespace {

constexpr char kMagic[4] = {'T', 'V', 'B', 'K'};
constexpr quint32 kVersion = 1;
constexpr qsizetype kHeaderBytes = 64;

enum Table { Pages, Elements, Segments, Refs, Spans, Text, TableCount };
// The words of one record of each table; the text pool counts UTF-16 units.
constexpr int kWords[TableCount] = {14, 2, 7, 3, 3, 0};
constexpr const char *kNames[TableCount] = {"pages", "elements", "segments", "verse references", "tajweed spans", "text pool"};

enum PageFlag { Heading = 1, Bismillah = 2, HasTrack = 4 };

class Reader
{
public:
    Reader(QByteArrayView bytes, Strings strings)
        : m_bytes(bytes)
        // Text is used in place only where its units can be: little-endian
        // and aligned as char16_t.
        , m_inPlace(strings == Strings::InPlace && QSysInfo::ByteOrder == QSysInfo::LittleEndian
                    && quintptr(bytes.data()) % alignof(char16_t) == 0)
    {
    }

    QString readHeader()
    {
        if (m_bytes.size() < kHeaderBytes || std::memcmp(m_bytes.data(), kMagic, sizeof kMagic) != 0)
            return QStringLiteral("is not a binary book");
        if (const quint32 version = word(4); version != kVersion)
            return QStringLiteral("is of version %1 (this app reads %2)").arg(version).arg(kVersion);
        if (const quint32 length = word(8); length != quint64(m_bytes.size()))
            return QStringLiteral("is %1 bytes long, its header says %2").arg(m_bytes.size()).arg(length);
        for (int table = 0; table < TableCount; ++table) {
            m_count[table] = word(12 + 8 * table);
            m_offset[table] = word(16 + 8 * table);
            const quint64 bytes = table == Text ? 2 * quint64(m_count[table]) : 4 * quint64(m_count[table]) * kWords[table];
            if (m_offset[table] < kHeaderBytes || m_offset[table] % 4 != 0
                || m_offset[table] + bytes > quint64(m_bytes.size()))
                return QStringLiteral("has its %1 outside the file").arg(QLatin1String(kNames[table]));
        }
        if (m_count[Pages] == 0 || m_count[Pages] > quint32(kMaxPages))
            return QStringLiteral("has %1 pages").arg(m_count[Pages]);
        return {};
    }

    // The pages, or nothing with a line in m_error.
    std::optional<QList<PageContent>> readPages()
    {
        QList<PageContent> pages;
        pages.reserve(m_count[Pages]);
        for (quint32 i = 0; i < m_count[Pages]; ++i) {
            PageContent page;
            page.page = int(i) + 1;
            m_where = page.page;
            const auto at = [this, i](int w) { return field(Pages, i, w); };
            page.kind = string(at(0), at(1));
            page.label = string(at(2), at(3));
            page.surah = qint32(at(4));
            const quint32 flags = at(5);
            page.heading = flags & Heading;
            page.bismillah = flags & Bismillah;
            if (flags & HasTrack)
                page.track = TrackRef{string(at(6), at(7)), qint32(at(8))};
            page.variant = qint32(at(9));
            if (page.variant < 0 || page.variant > 8)
                page.variant = 0;
            if (!inRange(Elements, at(10), at(11)) || !inRange(Segments, at(12), at(13)))
                return std::nullopt;
            page.elements.reserve(at(11));
            for (quint32 e = at(10); e < at(10) + at(11); ++e)
                page.elements.append(string(field(Elements, e, 0), field(Elements, e, 1)));
            page.segments.reserve(at(13));
            for (quint32 s = at(12); s < at(12) + at(13); ++s) {
                std::optional<Segment> segment = readSegment(s);
                if (!segment)
                    return std::nullopt;
                page.segments.append(std::move(*segment));
            }
            if (!m_error.isEmpty())
                return std::nullopt;
            pages.append(std::move(page));
        }
        return pages;
    }

    const QString &error() const { return m_error; }

private:
    std::optional<Segment> readSegment(quint32 s)
    {
        const auto at = [this, s](int w) { return field(Segments, s, w); };
        Segment segment;
        segment.k = qint32(at(0));
        segment.text = string(at(1), at(2));
        if (!inRange(Refs, at(3), at(4)) || !inRange(Spans, at(5), at(6)))
            return std::nullopt;
        segment.refs.reserve(at(4));
        for (quint32 r = at(3); r < at(3) + at(4); ++r) {
            const quint32 part = field(Refs, r, 2);
            if (part > quint32(VerseRef::Part::End)) {
                fail(QStringLiteral("a verse part numbered %1").arg(part));
                return std::nullopt;
            }
            const int surah = qint32(field(Refs, r, 0));
            const int ayah = qint32(field(Refs, r, 1));
            if (surah > 0 && ayah > 0)
                segment.refs.append({surah, ayah, VerseRef::Part(part)});
        }
        segment.tajweed.reserve(at(6));
        for (quint32 t = at(5); t < at(5) + at(6); ++t)
            segment.tajweed.append({qint32(field(Spans, t, 0)), qint32(field(Spans, t, 1)), qint32(field(Spans, t, 2))});
        return segment;
    }

    quint32 word(quint64 offset) const { return qFromLittleEndian<quint32>(m_bytes.data() + offset); }
    // Word w of record i of a table; readHeader() and inRange() keep it inside.
    quint32 field(Table table, quint32 i, int w) const
    {
        return word(m_offset[table] + (quint64(i) * kWords[table] + w) * 4);
    }

    bool inRange(Table table, quint32 first, quint32 count)
    {
        if (quint64(first) + count <= m_count[table])
            return true;
        fail(QStringLiteral("%1 past the end of its %2").arg(count).arg(QLatin1String(kNames[table])));
        return false;
    }

    QString string(quint32 start, quint32 length)
    {
        if (quint64(start) + length > m_count[Text]) {
            fail(QStringLiteral("a text past the end of the text pool"));
            return {};
        }
        if (length == 0)
            return {};
        const char *units = m_bytes.data() + m_offset[Text] + 2 * quint64(start);
        if (m_inPlace)
            return QString::fromRawData(reinterpret_cast<const QChar *>(units), length);
        QString text(length, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(units, length, text.data());
        return text;
    }

    void fail(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("page %1: %2").arg(m_where).arg(why);
    }

    QByteArrayView m_bytes;
    bool m_inPlace = false;
    quint32 m_count[TableCount] = {};
    quint64 m_offset[TableCount] = {};
    int m_where = 0;
    QString m_error;
};

} // namespace

std::optional<QList<PageContent>> read(QByteArrayView bytes, Strings strings, QString *error)
{
    Reader reader(bytes, strings);
    if (const QString why = reader.readHeader(); !why.isEmpty()) {
        *error = why;
        return std::nullopt;
    }
    std::optional<QList<PageContent>> pages = reader.readPages();
    if (!pages)
        *error = reader.error();
    return pages;
}

} // namespace tarvelo::BinaryBook
