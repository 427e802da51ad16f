#include "verseshares.h"

namespace tarvelo {

namespace {
constexpr char16_t kVerseEnd = u'\u06DD';

// What counts toward a piece's length: letters and marks, not spaces or digits.
int lengthOf(QStringView text)
{
    int n = 0;
    for (const QChar c : text)
        n += (c.isSpace() || c.isDigit() || c == QChar(kVerseEnd)) ? 0 : 1;
    return n;
}
} // namespace

QList<int> VerseShares::pieceLengths(const Segment &segment)
{
    const qsizetype count = segment.refs.size();
    QList<int> lengths;
    qsizetype start = 0;
    const QString &text = segment.text;
    for (qsizetype i = 0; i < text.size() && lengths.size() < count - 1; ++i) {
        if (text.at(i) != QChar(kVerseEnd))
            continue;
        lengths.append(lengthOf(QStringView(text).mid(start, i - start)));
        start = i + 1;
    }
    lengths.append(lengthOf(QStringView(text).mid(start)));
    // A text whose signs do not match its verses is shared out evenly.
    if (lengths.size() != count) {
        const int each = std::max(1, lengthOf(text) / int(std::max<qsizetype>(count, 1)));
        lengths = QList<int>(count, each);
    }
    for (int &length : lengths)
        length = std::max(length, 1);
    return lengths;
}

VerseShares::VerseShares(const ContentPack &pack)
    : m_pack(&pack)
{
}

VerseShares::Parts VerseShares::partsOfBook(const ContentPack &pack)
{
    Parts shares;
    struct Piece
    {
        qint64 segment;
        int index;
        int length;
    };
    QHash<int, QList<Piece>> pieces; // verse code → its pieces in reading order
    QList<int> order;
    for (int page = 1; page <= pack.pageCount(); ++page) {
        for (const Segment &segment : pack.page(page).segments) {
            const QList<int> lengths = pieceLengths(segment);
            QList<Part> &parts = shares[keyOf(page, segment.k)];
            for (qsizetype i = 0; i < segment.refs.size(); ++i) {
                const VerseRef &ref = segment.refs.at(i);
                const int code = ref.surah * 1000 + ref.ayah;
                if (!pieces.contains(code))
                    order.append(code);
                pieces[code].append({keyOf(page, segment.k), int(parts.size()), lengths.at(i)});
                parts.append({ref.surah, ref.ayah, 0.0, 1.0});
            }
        }
    }
    for (int code : std::as_const(order)) {
        const QList<Piece> &list = pieces[code];
        qint64 total = 0;
        for (const Piece &piece : list)
            total += piece.length;
        qint64 before = 0;
        for (const Piece &piece : list) {
            Part &part = shares[piece.segment][piece.index];
            part.from = double(before) / double(total);
            before += piece.length;
            part.to = double(before) / double(total);
        }
    }
    return shares;
}

QList<VerseShares::Part> VerseShares::partsOf(int page, int k) const
{
    if (!m_parts)
        m_parts = partsOfBook(*m_pack);
    return m_parts->value(keyOf(page, k));
}

} // namespace tarvelo
