#include "pagelayoutcache.h"

#include "content/contentpack.h"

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
    auto &slot = m_layouts[page];
    if (!slot)
        slot = PageLayout::make(m_pack.page(page), m_ruleColours, m_geometry);
    return slot;
}

} // namespace tarvelo
