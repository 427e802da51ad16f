#include "paragraphslayout.h"

#include "core/captionfit.h"

namespace tarvelo {

int ParagraphsLayout::fittedSize() const
{
    if (!m_dirty)
        return m_fitted;
    CaptionRequest request;
    request.family = m_family;
    request.wanted = m_size;
    request.floor = m_minimumSize;
    request.box = {m_width, m_height};
    request.wraps = true;
    // Before the box is laid out there is nothing to fit: the size wished for.
    m_fitted = hasRoom(request) ? fitParagraphs(request, m_paragraphs, m_gap) : m_size;
    m_dirty = false;
    return m_fitted;
}

} // namespace tarvelo
