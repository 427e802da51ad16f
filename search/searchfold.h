#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace tarvelo {

// A word of a text as search compares it: its folded letters and where it
// stands in the text, [start, end) in UTF-16 units.
struct FoldedWord
{
    QString folded;
    qsizetype start = 0;
    qsizetype end = 0;
};

// What a reader types and what the book says, brought to one form so that a
// word typed without marks, with another alif or hamza form, with ى for ي or
// ه for ة, or in Latin letters without their accents, still meets its word:
// each character is decomposed (compatibility form), its marks dropped, and
// what is left goes through one table of letters (folded to another, dropped,
// or a word break). Latin letters are case-folded.
QString foldForSearch(QStringView text);

// The words of a text, folded; punctuation, verse marks and spaces break
// words, and what folds to nothing (a mark, a tatweel) does not.
QList<FoldedWord> searchWords(QStringView text);

// The forms of an Arabic-script word with its attached particles taken off
// the front (و ف, then ب ك ل, then the article), longest first; the word
// itself is not among them. Each keeps at least two letters.
QStringList withoutParticles(const QString &folded);

} // namespace tarvelo
