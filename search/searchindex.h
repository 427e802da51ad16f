#pragma once

#include "search/searchfold.h"
#include "search/versereference.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <future>
#include <memory>

namespace tarvelo {

class ContentPack;

// The texts of a verse search looks in.
enum class VerseText { Arabic, Transliteration, English, Urdu };
inline constexpr int kVerseTexts = 4;

// A verse of the book as search knows it: where it is read and its texts,
// each with its words folded.
struct SearchVerse
{
    int surah = 0;
    int ayah = 0;
    // The page and segment where the verse begins.
    int page = 0;
    int segment = 0;
    std::array<QString, kVerseTexts> texts;
    std::array<QList<FoldedWord>, kVerseTexts> words;
    // For the Arabic-script texts: each word without its attached particles.
    std::array<QList<QStringList>, kVerseTexts> bareWords;

    QString ref() const { return QStringLiteral("%1:%2").arg(surah).arg(ayah); }
};

// One verse found: which of its texts matched best, and the words of it
// that matched, as [start, end) ranges of that text.
struct SearchHit
{
    const SearchVerse *verse = nullptr;
    VerseText text = VerseText::Arabic;
    QList<std::pair<qsizetype, qsizetype>> marks;
    int score = 0;
};

// Every verse of the book's chapters with its texts, ready to be searched.
// Made once, off the main thread (see SearchIndexSource); then only read.
class SearchIndex
{
public:
    // The verses of the pack's pages in book order, with the meanings of
    // the pack below root where it has them.
    SearchIndex(const ContentPack &pack, const QString &root, QList<ChapterNames> chapters);

    // Starts making the index on a thread of its own. The pack must stay
    // loaded and unchanged until the index is made.
    static std::shared_future<std::shared_ptr<const SearchIndex>>
    buildInBackground(const ContentPack &pack, const QString &root, QList<ChapterNames> chapters);

    // Every verse the query finds, best first: the verses a reference names
    // in their order, then the verses whose words match, those that match
    // more closely first, then in book order.
    QList<SearchHit> find(QStringView query) const;

    const QList<SearchVerse> &verses() const { return m_verses; }
    const SearchVerse *verse(int surah, int ayah) const;
    const QList<ChapterNames> &chapters() const { return m_chapters; }

private:
    void addVerse(SearchVerse verse);
    std::optional<SearchHit> match(const SearchVerse &verse, const QStringList &query) const;

    QList<SearchVerse> m_verses;
    QList<ChapterNames> m_chapters;
};

// The index, made when it is first wanted rather than at start-up: on a
// thread of its own when the search window first opens (prepare), or while
// the first search waits for it (get). Used from the main thread only.
class SearchIndexSource
{
public:
    // The pack must stay loaded and unchanged while the source lives.
    SearchIndexSource(const ContentPack &pack, QString root, std::function<QList<ChapterNames>()> chapters);

    // Starts making the index on a thread of its own, unless it is begun.
    void prepare();
    // The index, made first or waited for.
    const SearchIndex *get();
    bool begun() const { return m_index.valid(); }

private:
    const ContentPack &m_pack;
    QString m_root;
    std::function<QList<ChapterNames>()> m_chapters;
    std::shared_future<std::shared_ptr<const SearchIndex>> m_index;
};

} // namespace tarvelo
