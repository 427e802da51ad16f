#pragma once

#include "content/contentpack.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelo {

// A word of a verse, counted from 1 across every segment and page the verse
// runs over; word 0 is the verse-end mark with its number.
struct WordRef
{
    int surah = 0;
    int ayah = 0;
    int word = 0;
    bool isVerseEnd() const { return word == 0; }
    // "67:1:3"
    QString text() const { return QStringLiteral("%1:%2:%3").arg(surah).arg(ayah).arg(word); }
    // "67:1"
    QString verse() const { return QStringLiteral("%1:%2").arg(surah).arg(ayah); }
    auto operator<=>(const WordRef &) const = default;
};

// Which verse word each word of the book's text is: the text of a segment
// read between its spaces, its verse-end marks closing the verses it holds
// in order.
class VerseWords
{
public:
    explicit VerseWords(const ContentPack &pack);

    // The word at place `index` (from 0, words and marks counted alike) of
    // segment k of a page, or nothing when there is none.
    std::optional<WordRef> at(int page, int k, int index) const;
    // How many words the verse has (its mark not counted), 0 when none.
    int wordCount(int surah, int ayah) const;
    // The highest verse number of the chapter, 0 when the book has none.
    int verseCount(int surah) const { return tables().verseCounts.value(surah); }
    // The page where the verse's first word stands, or 0.
    int pageOf(int surah, int ayah) const;

private:
    struct Tables
    {
        QHash<qint64, QList<WordRef>> segments; // by page and k
        QHash<qint64, int> counts;              // by surah and ayah
        QHash<qint64, int> pages;
        QHash<int, int> verseCounts;
    };
    static qint64 keyOf(int a, int b) { return qint64(a) << 32 | quint32(b); }
    static Tables tablesOf(const ContentPack &pack);
    const Tables &tables() const;

    // Counted at the first question (on the main thread), not when the
    // memoriser is made at start-up.
    const ContentPack *m_pack;
    mutable std::optional<Tables> m_tables;
};

} // namespace tarvelo
