/*
 * Turns the packed tables of a binary book into a list of pages. read() opens the tables, then
 * builds each page from its row, and that row points to ranges of rows in the element and segment
 * tables; segments point on to references and spans in the same way. The first failure ends the
 * reading, and the caller gets the reason instead of a partial book.
 */
#include "binarybook.h"

#include "content/booklimits.h"
#include "platform/packedtables.h"

namespace tarvelo::BinaryBook {

namespace {

constexpr quint32 kVersion = 1;

// The enumerators index kTables, so both must keep the same order. The number in each entry is the
// count of words in a row: pages use words 0 to 13, segments 0 to 6, and the text pool has no rows
// of words.
enum Table { Pages, Elements, Segments, Refs, Spans, Text };
constexpr PackedTables::Table kTables[] = {
    {14, "pages"}, {2, "elements"}, {7, "segments"}, {3, "verse references"}, {3, "tajweed spans"}, {0, "text pool"},
};

// Bits of a page's word 5: a value of 5 means a heading and a track, but no bismillah.
enum PageFlag { Heading = 1, Bismillah = 2, HasTrack = 4 };

// open() has to succeed before readPages(), and error() has its meaning once readPages() has
// returned nothing.
class Reader
{
public:
    Reader(QByteArrayView bytes, Strings strings)
        : m_tables(bytes, strings == Strings::InPlace ? PackedTables::Strings::InPlace : PackedTables::Strings::Copied)
    {
    }

    QString open()
    {
        if (QString why = m_tables.open("TVBK", kVersion, kTables, QStringLiteral("binary book")); !why.isEmpty())
            return why;
        // Checked before readPages() reserves room for that many pages.
        if (m_tables.count(Pages) == 0 || m_tables.count(Pages) > quint32(kMaxPages))
            return QStringLiteral("has %1 pages").arg(m_tables.count(Pages));
        return {};
    }

    // The pages, or nothing with why in error().
    std::optional<QList<PageContent>> readPages()
    {
        QList<PageContent> pages;
        pages.reserve(m_tables.count(Pages));
        for (quint32 i = 0; i < m_tables.count(Pages); ++i) {
            // Set before the row is read, so that error() names the page that failed: row 2 is
            // page 3.
            m_page = int(i) + 1;
            std::optional<PageContent> page = readPage(i);
            // string() returns a text and no sign of failure, so the tables' error is looked at
            // after each page as well.
            if (!page || !m_tables.error().isEmpty())
                return std::nullopt;
            pages.append(std::move(*page));
        }
        return pages;
    }

    QString error() const { return QStringLiteral("page %1: %2").arg(m_page).arg(m_tables.error()); }

private:
    std::optional<PageContent> readPage(quint32 i)
    {
        const auto at = [this, i](int w) { return m_tables.field(Pages, i, w); };
        PageContent page;
        page.page = m_page;
        page.kind = m_tables.string(at(0), at(1));
        page.label = m_tables.string(at(2), at(3));
        page.surah = qint32(at(4));
        const quint32 flags = at(5);
        page.heading = flags & Heading;
        page.bismillah = flags & Bismillah;
        // Words 6 to 8 are read only with the flag set; without it the page keeps its default
        // track.
        if (flags & HasTrack)
            page.track = TrackRef{m_tables.string(at(6), at(7)), qint32(at(8))};
        page.variant = qint32(at(9));
        // An unknown variant does not refuse the book but falls back to 0. Words above the signed
        // range come out negative and go the same way.
        if (page.variant < 0 || page.variant > 8)
            page.variant = 0;
        // Each pair is a first row and a count: 40 and 3 mean rows 40, 41 and 42. Both are checked
        // before the counts are used to reserve memory and to run the loops.
        if (!m_tables.inRange(Elements, at(10), at(11)) || !m_tables.inRange(Segments, at(12), at(13)))
            return std::nullopt;
        page.elements.reserve(at(11));
        for (quint32 e = at(10); e < at(10) + at(11); ++e)
            page.elements.append(m_tables.string(m_tables.field(Elements, e, 0), m_tables.field(Elements, e, 1)));
        page.segments.reserve(at(13));
        for (quint32 s = at(12); s < at(12) + at(13); ++s) {
            std::optional<Segment> segment = readSegment(s);
            if (!segment)
                return std::nullopt;
            page.segments.append(std::move(*segment));
        }
        return page;
    }

    std::optional<Segment> readSegment(quint32 s)
    {
        const auto at = [this, s](int w) { return m_tables.field(Segments, s, w); };
        Segment segment;
        segment.k = qint32(at(0));
        segment.text = m_tables.string(at(1), at(2));
        if (!m_tables.inRange(Refs, at(3), at(4)) || !m_tables.inRange(Spans, at(5), at(6)))
            return std::nullopt;
        segment.refs.reserve(at(4));
        for (quint32 r = at(3); r < at(3) + at(4); ++r) {
            const quint32 part = m_tables.field(Refs, r, 2);
            // Tested while still a number, before the cast to Part below. The reason is recorded
            // by hand because the tables cannot know which values are allowed.
            if (part > quint32(VerseRef::Part::End)) {
                m_tables.fail(QStringLiteral("a verse part numbered %1").arg(part));
                return std::nullopt;
            }
            const int surah = qint32(m_tables.field(Refs, r, 0));
            const int ayah = qint32(m_tables.field(Refs, r, 1));
            // References without a positive surah and ayah are dropped silently, so a segment can
            // end up with fewer than its row counts.
            if (surah > 0 && ayah > 0)
                segment.refs.append({surah, ayah, VerseRef::Part(part)});
        }
        segment.tajweed.reserve(at(6));
        for (quint32 t = at(5); t < at(5) + at(6); ++t)
            segment.tajweed.append({qint32(m_tables.field(Spans, t, 0)), qint32(m_tables.field(Spans, t, 1)),
                                    qint32(m_tables.field(Spans, t, 2))});
        return segment;
    }

    PackedTables m_tables;
    int m_page = 0;
};

} // namespace

// The error pointer must not be null; it is written only on failure and left as it was on success.
std::optional<QList<PageContent>> read(QByteArrayView bytes, Strings strings, QString *error)
{
    Reader reader(bytes, strings);
    if (const QString why = reader.open(); !why.isEmpty()) {
        *error = why;
        return std::nullopt;
    }
    std::optional<QList<PageContent>> pages = reader.readPages();
    if (!pages)
        *error = reader.error();
    return pages;
}

} // namespace tarvelo::BinaryBook
