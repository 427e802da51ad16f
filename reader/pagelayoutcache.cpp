#include "pagelayoutcache.h"

#include "content/contentpack.h"
#include "platform/trace.h"
#include "reader/readerlog.h"

#include <algorithm>

namespace tarvelo {

PageLayoutCache::PageLayoutCache(const ContentPack &pack, PageGeometry geometry, DebugTrace *trace)
    : m_pack(pack)
    , m_geometry(geometry)
    , m_trace(trace)
{
    for (const TajweedRule &rule : pack.rules())
        if (const QColor colour(rule.colour); colour.isValid())
            m_ruleColours.insert(rule.rule, colour);
    m_packSized = !pack.textSizes().isEmpty() && sizedFor(pack.textSizes(), m_geometry);
}

bool PageLayoutCache::sizedFor(const CarriedTextSizes &carried, const PageGeometry &geometry)
{
    const TextSizeRange &range = geometry.sizes;
    return carried.area == geometry.area && carried.min == range.min && carried.max == range.max
        && carried.step == range.step && carried.lastResort == range.lastResort;
}

std::shared_ptr<const PageLayout> PageLayoutCache::layout(int page)
{
    if (page < 1 || page > m_pack.pageCount())
        return {};
    if (const auto known = m_layouts.find(page); known != m_layouts.end()) {
        known->lastAsked = ++m_asked;
        return known->layout;
    }
    // Made before it is kept: making it may drop its chapter's pages.
    auto layout = makeLayout(page, false);
    m_layouts.insert(page, Kept{layout, ++m_asked});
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
        m_withWords = makeLayout(page, true);
        m_withWordsPage = page;
    }
    return m_withWords;
}

std::shared_ptr<const PageLayout> PageLayoutCache::makeLayout(int page, bool withWords)
{
    const int size = textSizeOf(page);
    auto made = PageLayout::makeAt(m_pack.page(page), m_ruleColours, m_geometry, size, withWords);
    if (!m_fromPack.contains(page) || made->textBottom() <= m_geometry.area.height())
        return made;
    // The pack's size does not hold here: the chapter is sized afresh, and its
    // pages laid out in the pack's size are laid out again when asked for.
    const auto [first, last] = chapterOf(page);
    tell(QStringLiteral("reader: page %1 does not fit the pack's text size %2 (a font or a layout not the one the "
                        "pack was sized with); its chapter, pages %3 to %4, is sized by trial layouts")
             .arg(page)
             .arg(size)
             .arg(first)
             .arg(last));
    for (int n = first; n <= last; ++n) {
        m_fromPack.remove(n);
        m_textSizes.remove(n);
        m_layouts.remove(n);
    }
    if (m_withWordsPage >= first && m_withWordsPage <= last)
        m_withWords.reset();
    return PageLayout::makeAt(m_pack.page(page), m_ruleColours, m_geometry, sizeByTrial(page), withWords);
}

int PageLayoutCache::textSizeOf(int page)
{
    if (const auto known = m_textSizes.constFind(page); known != m_textSizes.cend())
        return *known;
    if (const int carried = m_packSized ? m_pack.textSizes().of(page) : 0) {
        m_textSizes.insert(page, carried);
        m_fromPack.insert(page);
        return carried;
    }
    if (m_pack.page(page).surah != 0 && !m_toldTrial) {
        m_toldTrial = true;
        tell(QStringLiteral("reader: the pack carries no text size for page %1 in a text area of %2 × %3; the "
                            "chapters it carries none for are sized by trial layouts")
                 .arg(page)
                 .arg(m_geometry.area.width())
                 .arg(m_geometry.area.height()));
    }
    return sizeByTrial(page);
}

std::pair<int, int> PageLayoutCache::chapterOf(int page) const
{
    // The run of pages around this one with the same chapter.
    const int surah = m_pack.page(page).surah;
    int first = page;
    int last = page;
    if (surah != 0) {
        while (first > 1 && m_pack.page(first - 1).surah == surah)
            --first;
        while (last < m_pack.pageCount() && m_pack.page(last + 1).surah == surah)
            ++last;
    }
    return {first, last};
}

int PageLayoutCache::sizeByTrial(int page)
{
    const auto [first, last] = chapterOf(page);
    const QList<int> sizes = chapterTextSizes(last - first + 1, m_geometry.sizes, [&](int index, int px) {
        return PageLayout::fits(m_pack.page(first + index), m_geometry, px);
    });
    for (int n = first; n <= last; ++n)
        m_textSizes.insert(n, sizes[n - first]);
    return sizes[page - first];
}

void PageLayoutCache::tell(const QString &line) const
{
    if (m_trace)
        m_trace->write(line);
    else
        qCInfo(lcReader).noquote() << line;
}

} // namespace tarvelo
