#include "versewords.h"

namespace tarvelo {

namespace {
constexpr char16_t kEndOfAyah = 0x06DD;
} // namespace

VerseWords::VerseWords(const ContentPack &pack)
    : m_pack(&pack)
{
}

const VerseWords::Tables &VerseWords::tables() const
{
    if (!m_tables)
        m_tables = tablesOf(*m_pack);
    return *m_tables;
}

VerseWords::Tables VerseWords::tablesOf(const ContentPack &pack)
{
    Tables t;
    for (int n = 1; n <= pack.pageCount(); ++n) {
        for (const Segment &segment : pack.page(n).segments) {
            QList<WordRef> words;
            qsizetype verse = 0;
            // Counted as the page layout counts them: between single spaces.
            for (const QString &token : segment.text.split(QLatin1Char(' '))) {
                if (token.isEmpty() || verse >= segment.refs.size()) {
                    words.append(WordRef{}); // no word, or more text than the segment names verses for
                    continue;
                }
                const VerseRef &ref = segment.refs[verse];
                if (token.startsWith(QChar(kEndOfAyah))) {
                    words.append({ref.surah, ref.ayah, 0});
                    ++verse;
                    continue;
                }
                const qint64 key = keyOf(ref.surah, ref.ayah);
                if (!t.pages.contains(key))
                    t.pages.insert(key, n);
                t.verseCounts[ref.surah] = std::max(t.verseCounts.value(ref.surah), ref.ayah);
                words.append({ref.surah, ref.ayah, ++t.counts[key]});
            }
            t.segments.insert(keyOf(n, segment.k), words);
        }
    }
    return t;
}

std::optional<WordRef> VerseWords::at(int page, int k, int index) const
{
    const auto &segments = tables().segments;
    const auto segment = segments.constFind(keyOf(page, k));
    if (segment == segments.cend() || index < 0 || index >= segment->size() || segment->at(index).surah == 0)
        return std::nullopt;
    return segment->at(index);
}

int VerseWords::wordCount(int surah, int ayah) const
{
    return tables().counts.value(keyOf(surah, ayah));
}

int VerseWords::pageOf(int surah, int ayah) const
{
    return tables().pages.value(keyOf(surah, ayah));
}

} // namespace tarvelo
