#include "pagelayoutcache.h"

#include "content/contentpack.h"

#include <algorithm>

namespace tarvelo {

PageLayoutCache::PageLayoutCache(const ContentPack &pack, PageGeometry geometry)
    : m_pack(pack)
    , m_geometry(geometry)
{
    for (const TajweedRule &rule : pack.rules())
        if (const QColor colour(rule.colour); colour.isValid())
            m_ruleColours.insert(rule.rule, colour);
}

std::shared_ptr<const PageLayout> PageLayoutCache::layout(int page)
{
    if (page < 1 || page > m_pack.pageCount())
        return {};
    Kept &slot = m_layouts[page];
    if (!slot.layout)
        slot.layout = PageLayout::makeAt(m_pack.page(page), m_ruleColours, m_geometry, textSizeOf(page));
    slot.lastAsked = ++m_asked;
    const std::shared_ptr<const PageLayout> layout = slot.layout;
    if (m_layouts.size() > kKept) {
        const auto oldest = std::min_element(m_layouts.cbegin(), m_layouts.cend(), [](const Kept &a, const Kept &b) {
            return a.lastAsked < b.lastAsked;
        });
        m_layouts.erase(oldest);
    }
    return layout;
}

std::shared_ptr<const PageLayout> PageLayoutCache::layoutWithWords(int page)
{
    if (page < 1 || page > m_pack.pageCount())
        return {};
    if (!m_withWords || m_withWordsPage != page) {
        m_withWords = PageLayout::makeAt(m_pack.page(page), m_ruleColours, m_geometry, textSizeOf(page), true);
        m_withWordsPage = page;
    }
    return m_withWords;
}

int PageLayoutCache::textSizeOf(int page)
{
    if (const auto known = m_textSizes.constFind(page); known != m_textSizes.cend())
        return *known;
    // The chapter: the run of pages around this one with the same chapter.
    const int surah = m_pack.page(page).surah;
    int first = page;
    int last = page;
    if (surah != 0) {
        while (first > 1 && m_pack.page(first - 1).surah == surah)
            --first;
        while (last < m_pack.pageCount() && m_pack.page(last + 1).surah == surah)
            ++last;
    }
    const QList<int> sizes = chapterTextSizes(last - first + 1, m_geometry.sizes, [&](int index, int px) {
        return PageLayout::fits(m_pack.page(first + index), m_geometry, px);
    });
    for (int n = first; n <= last; ++n)
        m_textSizes.insert(n, sizes[n - first]);
    return sizes[page - first];
}

} // namespace tarvelo
