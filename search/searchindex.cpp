/*
 * Turns the pages of a content pack into a flat list of verses with folded words, and finds verses
 * in it by reference or by typed words. The constructor gathers the Arabic pieces of a verse
 * across segments, adds the meanings and hands the verse to addVerse, which folds its texts. The
 * list does not change after that, so a hit can point straight into it while the index lives.
 * SearchIndexSource starts the build on a thread of its own and hands out the finished index.
 */
#include "searchindex.h"

#include "content/contentpack.h"
#include "content/versemeanings.h"

#include <QRegularExpression>

#include <algorithm>

namespace tarvelo {

namespace {

// How closely a typed word meets a word of the text.
enum Closeness { None = 0, BarePrefix = 1, Prefix = 2, Whole = 3 };

// The result is added to the score in match, so the values count and not just their order. A bare
// form equal to the typed word ranks 2, like a prefix of the full word; one that only starts with
// it gives 1, and the loop goes on because a later form may still be equal.
Closeness closeness(const QString &typed, const QString &word, const QStringList &bare)
{
    if (word == typed)
        return Whole;
    if (word.startsWith(typed))
        return Prefix;
    Closeness best = None;
    for (const QString &form : bare) {
        if (form == typed)
            return Prefix;
        if (form.startsWith(typed))
            best = BarePrefix;
    }
    return best;
}

bool isArabicScript(VerseText text)
{
    return text == VerseText::Arabic || text == VerseText::Urdu;
}

// The verses a segment's text holds, in order: a verse that ends in the
// segment ends with the end-of-verse sign and its number.
QStringList versePieces(const QString &text)
{
    // The Unicode option lets \d match Arabic-Indic digits too. With two signs, "A sign 1 B sign
    // 2" splits into A, B and an empty tail, which is dropped; in "A sign 1 B" the tail B stays,
    // as a verse that goes on in the next segment.
    static const QRegularExpression verseEnd(QStringLiteral("\\s*\u06DD\\d+\\s*"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    QStringList pieces = text.split(verseEnd);
    if (!pieces.isEmpty() && pieces.last().trimmed().isEmpty())
        pieces.removeLast();
    return pieces;
}

} // namespace

SearchIndex::SearchIndex(const ContentPack &pack, const QString &root, QList<ChapterNames> chapters)
    : m_chapters(std::move(chapters))
{
    const VerseMeanings meanings(root);
    SearchVerse verse;
    const auto finish = [&] {
        // A surah of 0 means no verse is in hand yet, as at the first call.
        if (!verse.surah)
            return;
        if (const auto meaning = meanings.verse(verse.surah, verse.ayah)) {
            verse.texts[int(VerseText::Transliteration)] = meaning->transliteration;
            verse.texts[int(VerseText::English)] = meaning->en;
            verse.texts[int(VerseText::Urdu)] = meaning->ur;
        }
        addVerse(std::move(verse));
        verse = SearchVerse{};
    };
    for (int n = 1; n <= pack.pageCount(); ++n) {
        const PageContent &page = pack.page(n);
        if (page.kind != QLatin1String("text"))
            continue;
        for (const Segment &segment : page.segments) {
            const QStringList pieces = versePieces(segment.text);
            // Pieces and refs are paired by position; the surplus of the longer list is left out.
            for (qsizetype i = 0; i < segment.refs.size() && i < pieces.size(); ++i) {
                const VerseRef &ref = segment.refs[i];
                // A verse cut across segments goes on where it left off.
                if (ref.surah == verse.surah && ref.ayah == verse.ayah) {
                    verse.texts[int(VerseText::Arabic)] += QLatin1Char(' ') + pieces[i].trimmed();
                    continue;
                }
                finish();
                verse.surah = ref.surah;
                verse.ayah = ref.ayah;
                verse.page = n;
                verse.segment = segment.k;
                verse.texts[int(VerseText::Arabic)] = pieces[i].trimmed();
            }
        }
    }
    // A verse is stored when the next one begins, so the last one is stored here.
    finish();
}

std::shared_future<std::shared_ptr<const SearchIndex>>
SearchIndex::buildInBackground(const ContentPack &pack, const QString &root, QList<ChapterNames> chapters)
{
    // The pack is held by reference, root and chapters by value. With launch::async, the last copy
    // of the future waits in its destructor until the build ends.
    return std::async(std::launch::async, [&pack, root, chapters = std::move(chapters)]() mutable {
               return std::shared_ptr<const SearchIndex>(std::make_shared<SearchIndex>(pack, root, std::move(chapters)));
           })
        .share();
}

SearchIndexSource::SearchIndexSource(const ContentPack &pack, QString root,
                                     std::function<QList<ChapterNames>()> chapters)
    : m_pack(pack)
    , m_root(std::move(root))
    , m_chapters(std::move(chapters))
{
}

void SearchIndexSource::prepare()
{
    // m_chapters runs here, on the caller's thread; only its result goes to the worker.
    if (!m_index.valid())
        m_index = SearchIndex::buildInBackground(m_pack, m_root, m_chapters());
}

const SearchIndex *SearchIndexSource::get()
{
    prepare();
    // Blocks until the build ends. The index stays owned by m_index, so the pointer must not be
    // deleted or outlive it.
    return m_index.get().get();
}

void SearchIndex::addVerse(SearchVerse verse)
{
    for (int t = 0; t < kVerseTexts; ++t) {
        verse.words[t] = searchWords(verse.texts[t]);
        if (!isArabicScript(VerseText(t)))
            continue;
        // One entry per word, even an empty one, keeps bareWords in step with words.
        for (const FoldedWord &word : verse.words[t])
            verse.bareWords[t].append(withoutParticles(word.folded));
    }
    m_verses.append(std::move(verse));
}

const SearchVerse *SearchIndex::verse(int surah, int ayah) const
{
    for (const SearchVerse &verse : m_verses)
        if (verse.surah == surah && verse.ayah == ayah)
            return &verse;
    return nullptr;
}

// All typed words must be met within one text. Two whole words side by side score 3 + 3 + 2 = 8; a
// whole word and a prefix further apart score 5.
std::optional<SearchHit> SearchIndex::match(const SearchVerse &verse, const QStringList &query) const
{
    std::optional<SearchHit> best;
    for (int t = 0; t < kVerseTexts; ++t) {
        const QList<FoldedWord> &words = verse.words[t];
        const QList<QStringList> &bare = verse.bareWords[t];
        SearchHit hit{&verse, VerseText(t), {}, 0};
        QList<bool> marked(words.size(), false);
        // Where each typed word was met closest, for the bonus of words met in order.
        QList<qsizetype> at;
        bool all = true;
        for (const QString &typed : query) {
            Closeness closest = None;
            qsizetype where = -1;
            for (qsizetype w = 0; w < words.size(); ++w) {
                const Closeness c = closeness(typed, words[w].folded, bare.isEmpty() ? QStringList() : bare[w]);
                if (c == None)
                    continue;
                marked[w] = true;
                // Of equally close words the first gives the position; the others are still
                // marked.
                if (c > closest) {
                    closest = c;
                    where = w;
                }
            }
            if (closest == None) {
                all = false;
                break;
            }
            hit.score += closest;
            at.append(where);
        }
        if (!all)
            continue;
        for (qsizetype i = 1; i < at.size(); ++i)
            if (at[i] == at[i - 1] + 1)
                hit.score += 2;
        // Walking the words in order keeps the marks ascending, as markedText needs.
        for (qsizetype w = 0; w < words.size(); ++w)
            if (marked[w])
                hit.marks.append({words[w].start, words[w].end});
        if (!best || hit.score > best->score)
            best = hit;
    }
    return best;
}

QList<SearchHit> SearchIndex::find(QStringView query) const
{
    QList<SearchHit> hits;
    if (const auto range = parseVerseReference(query, m_chapters)) {
        for (const SearchVerse &verse : m_verses)
            if (verse.surah == range->surah && (!range->first || (verse.ayah >= range->first && verse.ayah <= range->last)))
                hits.append(SearchHit{&verse, VerseText::Arabic, {}, 0});
        std::stable_sort(hits.begin(), hits.end(),
                         [](const SearchHit &a, const SearchHit &b) { return a.verse->ayah < b.verse->ayah; });
    }
    const QStringList typed = foldForSearch(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // One letter alone would find nearly every verse.
    if (typed.join(QString()).size() < 2)
        return hits;
    const qsizetype named = hits.size();
    for (const SearchVerse &verse : m_verses) {
        // The end of the named hits is worked out anew for each verse, since append may move the
        // list's storage.
        if (std::any_of(hits.begin(), hits.begin() + named, [&](const SearchHit &h) { return h.verse == &verse; }))
            continue;
        if (auto hit = match(verse, typed))
            hits.append(*hit);
    }
    // The named hits stay on top, unsorted by score; a stable sort keeps equal scores in book
    // order.
    std::stable_sort(hits.begin() + named, hits.end(),
                     [](const SearchHit &a, const SearchHit &b) { return a.score > b.score; });
    return hits;
}

} // namespace tarvelo
