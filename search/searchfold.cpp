#include "searchfold.h"

#include <QChar>

#include <algorithm>
#include <array>

namespace tarvelo {

namespace {

// What a letter becomes once its marks are gone. Letters not listed stay as
// they are.
enum class Fold { Keep, To, Drop, Break };

struct LetterFold
{
    char32_t letter;
    Fold fold;
    char32_t to = 0;
};

// The alif carries nothing search can tell apart: the Uthmani text writes
// many long vowels with a dagger alif or none where common spelling has a
// full alif (ٱلۡكِتَٰبَ, الكتاب), and the hamza with or without a seat
// (يَسۡـَٔلُونَ, يسألون). So every alif form and every hamza go, and the seats
// of the hamza keep their own letter. Urdu letters fold to their Arabic
// forms, so a reader typing on an Urdu keyboard finds the Arabic text.
constexpr std::array kLetters = {
    LetterFold{U'\u0627', Fold::Drop},          // ا alif (أ إ آ decompose to it)
    LetterFold{U'\u0671', Fold::Drop},          // ٱ alif wasla
    LetterFold{U'\u0672', Fold::Drop},          // ٲ alif with wavy hamza above
    LetterFold{U'\u0673', Fold::Drop},          // ٳ alif with wavy hamza below
    LetterFold{U'\u0621', Fold::Drop},          // ء hamza on the line
    LetterFold{U'\u0640', Fold::Drop},          // ـ tatweel
    LetterFold{U'\u06E5', Fold::Drop},          // ۥ small waw
    LetterFold{U'\u06E6', Fold::Drop},          // ۦ small yaa
    LetterFold{U'\u0649', Fold::To, U'\u064A'}, // ى alif maqsura → ي
    LetterFold{U'\u06CC', Fold::To, U'\u064A'}, // ی Farsi yeh → ي
    LetterFold{U'\u06D2', Fold::To, U'\u064A'}, // ے yeh barree → ي
    LetterFold{U'\u0629', Fold::To, U'\u0647'}, // ة taa marbuta → ه
    LetterFold{U'\u06C3', Fold::To, U'\u0647'}, // ۃ taa marbuta goal → ه
    LetterFold{U'\u06C1', Fold::To, U'\u0647'}, // ہ heh goal → ه
    LetterFold{U'\u06BE', Fold::To, U'\u0647'}, // ھ heh doachashmee → ه
    LetterFold{U'\u06D5', Fold::To, U'\u0647'}, // ە ae → ه
    LetterFold{U'\u06A9', Fold::To, U'\u0643'}, // ک keheh → ك
    // Apostrophes and the half rings of transliterations join, not break.
    LetterFold{U'\'', Fold::Drop},
    LetterFold{U'\u2019', Fold::Drop},
    LetterFold{U'\u2018', Fold::Drop},
    LetterFold{U'`', Fold::Drop},
    LetterFold{U'\u02BC', Fold::Drop},
    LetterFold{U'\u02BE', Fold::Drop},
    LetterFold{U'\u02BF', Fold::Drop},
    // The end-of-verse sign and the rub el hizb and sajdah signs stand
    // between words.
    LetterFold{U'\u06DD', Fold::Break},
    LetterFold{U'\u06DE', Fold::Break},
    LetterFold{U'\u06E9', Fold::Break},
};

const LetterFold *foldOf(char32_t c)
{
    for (const LetterFold &row : kLetters)
        if (row.letter == c)
            return &row;
    return nullptr;
}

bool isMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    // Joiners, direction marks and the like carry no letter.
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

// Appends what one character of the text folds to; false when it breaks the word.
bool foldInto(char32_t c, QString &out)
{
    if (const LetterFold *row = foldOf(c); row && row->fold == Fold::Break)
        return false;
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    bool breaks = false;
    for (const char32_t part : decomposed.toUcs4()) {
        if (isMark(part))
            continue;
        if (const LetterFold *row = foldOf(part)) {
            if (row->fold == Fold::To)
                out += QString::fromUcs4(&row->to, 1);
            else if (row->fold == Fold::Break)
                breaks = true;
            continue;
        }
        if (!QChar::isLetterOrNumber(part)) {
            breaks = true;
            continue;
        }
        out += QString::fromUcs4(&part, 1).toCaseFolded();
    }
    // A ligature such as ﷲ folds to letters; a space or a stop only breaks.
    return !breaks || !out.isEmpty();
}

} // namespace

QList<FoldedWord> searchWords(QStringView text)
{
    QList<FoldedWord> words;
    FoldedWord word;
    // Whether a word has begun: its first character may fold to nothing (ٱ).
    bool begun = false;
    const auto close = [&](qsizetype at) {
        if (!word.folded.isEmpty()) {
            word.end = at;
            words.append(word);
        }
        word = FoldedWord{};
        begun = false;
    };
    for (qsizetype at = 0, next = 0; at < text.size(); at = next) {
        next = at + (text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1);
        const char32_t c = next - at == 2 ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
        QString folded;
        if (!foldInto(c, folded)) {
            close(at);
            continue;
        }
        if (!begun && !isMark(c)) {
            word.start = at;
            begun = true;
        }
        word.folded += folded;
    }
    close(text.size());
    // A word's marks after its last letter belong to it.
    for (FoldedWord &w : words)
        while (w.end < text.size() && isMark(text[w.end].unicode()))
            ++w.end;
    return words;
}

QString foldForSearch(QStringView text)
{
    QStringList folded;
    for (const FoldedWord &word : searchWords(text))
        folded << word.folded;
    return folded.join(QLatin1Char(' '));
}

QStringList withoutParticles(const QString &folded)
{
    // Alif is folded away, so the article ال is its lam alone.
    static const QString conjunctions = QStringLiteral("\u0648\u0641");   // و ف
    static const QString prepositions = QStringLiteral("\u0628\u0643\u0644"); // ب ك ل
    static const QChar article = QChar(0x0644);
    QStringList forms;
    const auto add = [&](qsizetype cut) {
        if (cut > 0 && folded.size() - cut >= 2 && !forms.contains(folded.mid(cut)))
            forms << folded.mid(cut);
    };
    for (int c = 0; c <= 1; ++c) {
        const qsizetype afterC = c && !folded.isEmpty() && conjunctions.contains(folded[0]) ? 1 : 0;
        if (c && !afterC)
            continue;
        for (int p = 0; p <= 1; ++p) {
            const qsizetype afterP = afterC + (p && folded.size() > afterC && prepositions.contains(folded[afterC]) ? 1 : 0);
            if (p && afterP == afterC)
                continue;
            for (int a = 0; a <= 1; ++a) {
                const qsizetype afterA = afterP + (a && folded.size() > afterP && folded[afterP] == article ? 1 : 0);
                if (a && afterA == afterP)
                    continue;
                add(afterA);
            }
        }
    }
    std::sort(forms.begin(), forms.end(), [](const QString &x, const QString &y) { return x.size() > y.size(); });
    return forms;
}

} // namespace tarvelo
