#pragma once

#include "reader/pagelayout.h"

#include <QColor>
#include <QHash>
#include <QSet>

#include <memory>

namespace tarvelo {

class ContentPack;
struct CarriedTextSizes;
class DebugTrace;

// The laid-out pages of one content pack. A page is laid out the first time
// it is asked for and kept while it is among the pages last asked for, so
// turning back and forth costs nothing and a pass through the book does not
// keep every page; pages can also be laid out ahead of the reader. The pages
// of a chapter share one text size (chapterTextSizes). The pack carries each
// page's size, found by the content tools for the stage's text area; a page
// is set in it when it fits there. Without one, or when the page does not fit
// it (a font or a layout that changed since the pack was sized), the chapter
// is sized by trial layouts the first time one of its pages is laid out, and
// the trace says so.
class PageLayoutCache
{
public:
    explicit PageLayoutCache(const ContentPack &pack, PageGeometry geometry = {}, DebugTrace *trace = nullptr);

    // The layout of page n (1…pageCount), laid out now when not yet cached;
    // nullptr for a page outside the book.
    std::shared_ptr<const PageLayout> layout(int page);
    // Page n laid out with its words as well (PageLayout::words()), in the
    // size of its layout(); the last page asked for is kept.
    std::shared_ptr<const PageLayout> layoutWithWords(int page);
    bool has(int page) const { return m_layouts.contains(page); }
    // How many layouts are kept: the page in view and the one beside it, and
    // all that is made ready from the contents page (the chapters' first
    // pages and the pages either side), with room to spare.
    static constexpr qsizetype kKept = 16;
    void clear()
    {
        m_layouts.clear();
        m_textSizes.clear();
        m_fromPack.clear();
        m_withWords.reset();
    }
    const PageGeometry &geometry() const { return m_geometry; }
    // Whether a pack's sizes were found for a text area and its range of sizes.
    static bool sizedFor(const CarriedTextSizes &carried, const PageGeometry &geometry);

private:
    const ContentPack &m_pack;
    PageGeometry m_geometry;
    DebugTrace *m_trace;
    // Whether the pack's sizes were found for this geometry.
    bool m_packSized = false;
    bool m_toldTrial = false;
    QHash<int, QColor> m_ruleColours;
    struct Kept
    {
        std::shared_ptr<const PageLayout> layout;
        quint64 lastAsked = 0;
    };
    QHash<int, Kept> m_layouts;
    quint64 m_asked = 0;
    // Text size by page, for every page sized so far.
    QHash<int, int> m_textSizes;
    // The pages of m_textSizes whose size is the pack's.
    QSet<int> m_fromPack;
    std::shared_ptr<const PageLayout> m_withWords;
    int m_withWordsPage = 0;

    std::shared_ptr<const PageLayout> makeLayout(int page, bool withWords);
    int textSizeOf(int page);
    // The first and last page of the chapter a page is in.
    std::pair<int, int> chapterOf(int page) const;
    int sizeByTrial(int page);
    void tell(const QString &line) const;
};

} // namespace tarvelo
