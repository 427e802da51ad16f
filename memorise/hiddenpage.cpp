#include "hiddenpage.h"

namespace tarvelo {

namespace {

const QList<std::pair<HideLevel, QString>> &levelNames()
{
    static const QList<std::pair<HideLevel, QString>> names = {
        {HideLevel::All, QStringLiteral("all")},
        {HideLevel::FirstWord, QStringLiteral("firstWord")},
        {HideLevel::FirstLetter, QStringLiteral("firstLetter")},
    };
    return names;
}

void addInPlainInk(const QList<PageLayout::Piece> &from, QList<PageLayout::Piece> &to)
{
    for (const PageLayout::Piece &piece : from)
        to.append({piece.glyphs, PageLayout::ink()});
}

} // namespace

QString nameOf(HideLevel level)
{
    for (const auto &[each, name] : levelNames())
        if (each == level)
            return name;
    return {};
}

std::optional<HideLevel> hideLevelNamed(const QString &name)
{
    for (const auto &[level, each] : levelNames())
        if (each == name)
            return level;
    return std::nullopt;
}

HiddenPage hidePage(const PageLayout &layout, int page, const VerseWords &words, HideLevel level,
                    const std::function<bool(const WordRef &)> &isRevealed)
{
    HiddenPage hidden;
    hidden.pieces = layout.pieces().mid(0, layout.headPieceCount());
    for (const PageLayout::Word &word : layout.words()) {
        const std::optional<WordRef> ref = words.at(page, word.k, word.index);
        if (ref && ref->isVerseEnd())
            hidden.verseEnds.append({*ref, word.box, word.k});
        const bool inSight = !ref || ref->isVerseEnd() || isRevealed(*ref)
            || (level == HideLevel::FirstWord && ref->word == 1);
        if (inSight) {
            addInPlainInk(word.pieces, hidden.pieces);
            continue;
        }
        hidden.hidden.append({*ref, word.box, word.k});
        if (level == HideLevel::FirstLetter)
            hidden.pieces.append(word.firstLetter);
    }
    return hidden;
}

} // namespace tarvelo
