#pragma once

#include "content/contentpack.h"

#include <QHash>
#include <QList>

#include <optional>

namespace tarvelo {

// How much of each verse each page segment holds, by the length of its
// text: a verse that runs over three segments is recited a third in each
// when their texts are of a length. A segment holding several verses is cut
// at the verse-end signs in its text.
class VerseShares
{
public:
    struct Part
    {
        int surah = 0;
        int ayah = 0;
        double from = 0.0; // the share of the verse before this part
        double to = 1.0;   // and through it
    };

    explicit VerseShares(const ContentPack &pack);

    // The parts segment k of page holds, in reading order.
    QList<Part> partsOf(int page, int k) const;

    // The text each of a segment's verses has in it, cut at the verse-end
    // signs; one piece per verse it names.
    static QList<int> pieceLengths(const Segment &segment);

private:
    using Parts = QHash<qint64, QList<Part>>;
    static qint64 keyOf(int page, int k) { return qint64(page) << 32 | quint32(k); }
    static Parts partsOfBook(const ContentPack &pack);

    // Worked out at the first question (on the main thread), not when the
    // voices are made at start-up.
    const ContentPack *m_pack;
    mutable std::optional<Parts> m_parts;
};

} // namespace tarvelo
