#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tarvelo {

// A chapter as a reader may name it: its number and its names in any script
// ("Surah Al-Kahf", "सूरह अल-कहफ़", "سورۃ الکہف", "سورة الكهف", "kahf").
struct ChapterNames
{
    int surah = 0;
    QStringList names;
};

// The verses a reference names: a chapter (first 0: all of it), a verse, or
// a run of verses.
struct VerseRange
{
    int surah = 0;
    int first = 0;
    int last = 0;
    bool operator==(const VerseRange &) const = default;
};

// Reads "18", "18:10", "18:10-20", "Kahf 10", "al kahf 10-12", "الكهف ١٠",
// "Surah Yaseen": a chapter number or name, then a verse or a run. A name
// that is the start of one of a chapter's names (three letters at least)
// names it; the word "Surah" in any script may come first. Digits may be
// Arabic-Indic or Devanagari. None when the text is no reference to one of
// these chapters' numbers or names (a number names any chapter).
std::optional<VerseRange> parseVerseReference(QStringView text, const QList<ChapterNames> &chapters);

} // namespace tarvelo
