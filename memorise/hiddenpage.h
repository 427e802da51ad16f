#pragma once

#include "memorise/versewords.h"
#include "reader/pagelayout.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace tarvelo {

// How much of a hidden word stays in sight: nothing, the first word of each
// verse, or the first letter of every word with its marks.
enum class HideLevel { All, FirstWord, FirstLetter };

QString nameOf(HideLevel level);
std::optional<HideLevel> hideLevelNamed(const QString &name);

// A text page as hide mode draws it, from the page's own layout (laid out
// with its words), so that a word revealed stands exactly where it stood.
struct HiddenPage
{
    struct Spot
    {
        WordRef ref;
        QRectF box;
        int k = 0; // the recited segment it stands in
    };
    // What is drawn as glyphs: the heading and the bismillah, the verse-end
    // marks, what the level keeps in sight and the words revealed, the text
    // in plain ink (the tajweed colours would tell what is hidden).
    QList<PageLayout::Piece> pieces;
    // The hidden words, in reading order, each standing in its word's box
    // as a soft placeholder.
    QList<Spot> hidden;
    // The verse-end marks, in reading order.
    QList<Spot> verseEnds;
};

// layout: the page laid out with its words. isRevealed: whether a word has
// been revealed.
HiddenPage hidePage(const PageLayout &layout, int page, const VerseWords &words, HideLevel level,
                    const std::function<bool(const WordRef &)> &isRevealed);

} // namespace tarvelo
