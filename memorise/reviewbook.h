#pragma once

#include "memorise/fsrs.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace tarvelo {

class SettingsStore;
class VerseWords;

// Each verse's review state and when it is due again, scheduled by FSRS and
// kept in a store of its own (key "reviews"), saved whole at every mark.
class ReviewBook
{
public:
    struct Review
    {
        Fsrs::Memory memory;
        QDate last;
        QDate due;
        int count = 0;
        Fsrs::Grade grade = Fsrs::Grade::Good;
    };
    struct Verse
    {
        int surah = 0;
        int ayah = 0;
        QString text() const { return QStringLiteral("%1:%2").arg(surah).arg(ayah); }
        auto operator<=>(const Verse &) const = default;
    };
    // A run of verses of one chapter due together.
    struct DueRange
    {
        int surah = 0;
        int from = 0;
        int to = 0;
        // Days past the earliest due date of the run; 0 when due today.
        int overdue = 0;
    };

    // words: which verses exist, so that entries for none are left out.
    ReviewBook(const VerseWords &words, std::function<SettingsStore *()> openStore, Fsrs fsrs = Fsrs());

    // Reads the reviews from the store. Entries that cannot be used are left
    // out; the file is first kept aside, then saved without them.
    void load();
    // Marks each verse as reviewed on `today` with the grade and saves;
    // false when the save failed (the marks stay in memory and go with the
    // next save).
    bool mark(const QList<Verse> &verses, Fsrs::Grade grade, const QDate &today);

    std::optional<Review> review(const Verse &verse) const;
    // The verses due by `today`, grouped into runs, in the order of the book
    // (chapters by their number, verses in order).
    QList<DueRange> dueBy(const QDate &today) const;
    int dueCount(const QDate &today) const;
    // The verses of a chapter whose last mark was "knew" or "hesitated".
    int knownIn(int surah) const;

    // {"67:1": {due, last, stability, difficulty, reviews, grade}}
    QJsonObject report() const;

    static QString nameOf(Fsrs::Grade grade);

private:
    bool save();

    const VerseWords &m_words;
    std::function<SettingsStore *()> m_openStore;
    Fsrs m_fsrs;
    QMap<Verse, Review> m_reviews;
};

} // namespace tarvelo
