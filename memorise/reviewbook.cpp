/*
 * Keeps one review for each marked verse in m_reviews and mirrors the whole map as a single JSON
 * object in the settings store. load() rebuilds the map and checks each entry, mark() runs verses
 * through the Fsrs scheduler and saves, and the remaining queries work out their answers from the
 * map when asked. entryOf() and reviewOf() are the two directions of the stored form and must
 * agree on its fields. While the store keeps its file as it is, save() writes nothing and marks
 * live in memory only.
 */
#include "reviewbook.h"

#include "core/settingsstore.h"
#include "memorise/versewords.h"

#include <QJsonValue>

namespace tarvelo {

namespace {

const QString kReviews = QStringLiteral("reviews");
// These names are what the store holds: with one renamed, reviewOf() no longer reads the entries
// saved under the old name and load() drops them.
const QList<std::pair<Fsrs::Grade, QString>> kGradeNames{
    {Fsrs::Grade::Again, QStringLiteral("forgot")},
    {Fsrs::Grade::Hard, QStringLiteral("hesitated")},
    {Fsrs::Grade::Good, QStringLiteral("knew")},
    {Fsrs::Grade::Easy, QStringLiteral("easy")},
};

std::optional<Fsrs::Grade> gradeNamed(const QString &name)
{
    for (const auto &[grade, each] : kGradeNames)
        if (each == name)
            return grade;
    return std::nullopt;
}

// Reads a key such as "2:255" into surah 2, ayah 255. "2", "2:255:1" and "a:1" give nothing.
// Whether the verse exists is left to load(), which asks for its word count.
std::optional<ReviewBook::Verse> verseNamed(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char(':'));
    bool surahOk = false;
    bool ayahOk = false;
    if (parts.size() != 2)
        return std::nullopt;
    const ReviewBook::Verse verse{parts[0].toInt(&surahOk), parts[1].toInt(&ayahOk)};
    if (!surahOk || !ayahOk)
        return std::nullopt;
    return verse;
}

// An entry of the store, or nothing when any of its fields is missing or
// out of its range.
std::optional<ReviewBook::Review> reviewOf(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject entry = value.toObject();
    ReviewBook::Review review;
    // The defaults of -1 here and 0 for the count lie outside the accepted ranges, so a missing or
    // mistyped field fails the check below like a bad value.
    review.memory.stability = entry.value(QStringLiteral("stability")).toDouble(-1);
    review.memory.difficulty = entry.value(QStringLiteral("difficulty")).toDouble(-1);
    review.last = QDate::fromString(entry.value(QStringLiteral("last")).toString(), Qt::ISODate);
    review.due = QDate::fromString(entry.value(QStringLiteral("due")).toString(), Qt::ISODate);
    review.count = entry.value(QStringLiteral("reviews")).toInt(0);
    const auto grade = gradeNamed(entry.value(QStringLiteral("grade")).toString());
    // A due date equal to the last one is accepted, since mark() writes just that for a forgotten
    // verse.
    if (!(review.memory.stability > 0 && review.memory.stability <= 36500) || review.memory.difficulty < 1
        || review.memory.difficulty > 10 || !review.last.isValid() || !review.due.isValid() || review.due < review.last
        || review.count < 1 || !grade)
        return std::nullopt;
    review.grade = *grade;
    return review;
}

// The counterpart of reviewOf(): the same keys, dates in ISO form and the grade by name.
QJsonObject entryOf(const ReviewBook::Review &review)
{
    return {{QStringLiteral("due"), review.due.toString(Qt::ISODate)},
            {QStringLiteral("last"), review.last.toString(Qt::ISODate)},
            {QStringLiteral("stability"), review.memory.stability},
            {QStringLiteral("difficulty"), review.memory.difficulty},
            {QStringLiteral("reviews"), review.count},
            {QStringLiteral("grade"), ReviewBook::nameOf(review.grade)}};
}

} // namespace

ReviewBook::ReviewBook(const VerseWords &words, std::function<SettingsStore *()> openStore, Fsrs fsrs)
    : m_words(words)
    , m_openStore(std::move(openStore))
    , m_fsrs(std::move(fsrs))
{
}

QString ReviewBook::nameOf(Fsrs::Grade grade)
{
    for (const auto &[each, name] : kGradeNames)
        if (each == grade)
            return name;
    return {};
}

void ReviewBook::load()
{
    // Emptied before anything can return, so that a reload without a store or without stored
    // reviews leaves none of the old ones behind.
    m_reviews.clear();
    SettingsStore *store = m_openStore ? m_openStore() : nullptr;
    if (!store)
        return;
    const QJsonValue stored = store->read(kReviews);
    // Nothing stored yet is an ordinary empty book, not damage, so no copy is put aside.
    if (stored.isUndefined())
        return;
    // A stored value of another type reads as an empty object below, so the loss has to be noted
    // here.
    bool dropped = !stored.isObject();
    const QJsonObject entries = stored.toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const auto verse = verseNamed(it.key());
        const auto review = reviewOf(it.value());
        // One bad entry costs only itself; the others are still taken in. A word count of 0 means
        // the verse is not known to m_words.
        if (!verse || !review || m_words.wordCount(verse->surah, verse->ayah) == 0) {
            dropped = true;
            continue;
        }
        m_reviews.insert(*verse, *review);
    }
    // What cannot be read is someone's: a copy first, then the clean list.
    if (dropped && !store->keepsFileAsIs()) {
        // save() rewrites the list without the dropped entries, so it may run only once the copy
        // exists. If the copy fails, the file is left as it is, while the entries that could be
        // read still serve in memory.
        if (store->keepAside(QStringLiteral("bad-reviews")))
            save();
        else
            store->keepFileAsIs();
    }
}

// Each verse is updated from its own earlier review, if it has one. A verse listed twice is
// reviewed twice, the second time with 0 days elapsed. The result tells whether the store took the
// marks; on false they still stand in m_reviews.
bool ReviewBook::mark(const QList<Verse> &verses, Fsrs::Grade grade, const QDate &today)
{
    for (const Verse &verse : verses) {
        if (m_words.wordCount(verse.surah, verse.ayah) == 0)
            continue;
        const auto before = m_reviews.constFind(verse);
        // Stays empty for a verse never marked, which tells the scheduler that this is a first
        // review.
        std::optional<Fsrs::Memory> memory;
        int elapsed = 0;
        int count = 0;
        bool learning = false;
        if (before != m_reviews.cend()) {
            memory = before->memory;
            // Whole days since the last mark: 7 for a verse marked a week ago, 0 for one marked
            // earlier today.
            elapsed = int(before->last.daysTo(today));
            count = before->count;
            // Learnt once recalled after the first review or after a lapse.
            learning = before->count == 1 || before->grade == Fsrs::Grade::Again;
        }
        Review review;
        review.memory = m_fsrs.review(memory, elapsed, grade, learning);
        review.last = today;
        // A verse forgotten is due again today; one recalled when the
        // schedule says.
        review.due = grade == Fsrs::Grade::Again ? today : today.addDays(m_fsrs.intervalDays(review.memory.stability));
        review.count = count + 1;
        review.grade = grade;
        m_reviews.insert(verse, review);
    }
    return save();
}

bool ReviewBook::save()
{
    SettingsStore *store = m_openStore ? m_openStore() : nullptr;
    if (!store || store->keepsFileAsIs())
        return false;
    QJsonObject entries;
    // The whole map is written each time, so a stored entry that is not in m_reviews disappears
    // with the save.
    for (auto it = m_reviews.cbegin(); it != m_reviews.cend(); ++it)
        entries.insert(it.key().text(), entryOf(it.value()));
    store->write(kReviews, entries);
    return store->flush();
}

std::optional<ReviewBook::Review> ReviewBook::review(const Verse &verse) const
{
    const auto it = m_reviews.constFind(verse);
    return it == m_reviews.cend() ? std::nullopt : std::optional<Review>(*it);
}

// Gathers due verses into runs. With 2:5 due today, 2:6 due three days ago and 2:8 due yesterday,
// the ranges are 2:5 to 2:6, overdue 3, and 2:8 alone, overdue 1.
QList<ReviewBook::DueRange> ReviewBook::dueBy(const QDate &today) const
{
    QList<DueRange> ranges;
    for (auto it = m_reviews.cbegin(); it != m_reviews.cend(); ++it) {
        if (it->due > today)
            continue;
        const int overdue = int(it->due.daysTo(today));
        // Only the last range is compared, so joining relies on the map giving its verses in order
        // of surah and ayah. A run never crosses into another surah, and it carries the largest
        // overdue of its verses.
        if (!ranges.isEmpty() && ranges.last().surah == it.key().surah && ranges.last().to + 1 == it.key().ayah) {
            ranges.last().to = it.key().ayah;
            ranges.last().overdue = std::max(ranges.last().overdue, overdue);
        } else {
            ranges.append({it.key().surah, it.key().ayah, it.key().ayah, overdue});
        }
    }
    return ranges;
}

int ReviewBook::dueCount(const QDate &today) const
{
    // The same test as in dueBy(), due today included, but counting verses where that one gives
    // ranges.
    return int(std::count_if(m_reviews.cbegin(), m_reviews.cend(), [&today](const Review &r) { return r.due <= today; }));
}

// Known means that the last grade was not Again; a verse whose review is overdue still counts.
int ReviewBook::knownIn(int surah) const
{
    int known = 0;
    for (auto it = m_reviews.cbegin(); it != m_reviews.cend(); ++it)
        if (it.key().surah == surah && it->grade != Fsrs::Grade::Again)
            ++known;
    return known;
}

// Has the same form as the stored list, but is taken from memory, so it also shows marks that
// could not be saved.
QJsonObject ReviewBook::report() const
{
    QJsonObject report;
    for (auto it = m_reviews.cbegin(); it != m_reviews.cend(); ++it)
        report.insert(it.key().text(), entryOf(it.value()));
    return report;
}

} // namespace tarvelo
