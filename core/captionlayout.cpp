#include "captionlayout.h"

#include <algorithm>

namespace tarvelo {

void CaptionLayout::componentComplete()
{
    m_complete = true;
    m_dirty = true;
    emit fitChanged();
}

const CaptionFit &CaptionLayout::fit() const
{
    if (!m_dirty)
        return m_fit;
    CaptionRequest request;
    request.text = m_text;
    request.family = m_family;
    request.bold = m_bold;
    request.wanted = m_size;
    request.floor = m_minimumSize;
    request.box = {m_width, m_height};
    request.wraps = m_wraps;
    request.alignment = Qt::Alignment(m_alignment);
    // Until the item is complete its inputs arrive one by one, and until it
    // is laid out its box has no room: a fit then would be thrown away. The
    // text is set meanwhile at the size it most likely ends at, so that the
    // font made for it is the one the caption is drawn with (each size is a
    // font of its own, costly to make).
    if (!m_complete || (!hasRoom(request) && !m_text.isEmpty())) {
        m_fit = CaptionFit{};
        m_fit.pixelSize = std::max(1, wantedPixelSize(request));
        m_fit.lineHeight = 1.5 * m_fit.pixelSize;
    } else {
        m_fit = fitCaption(request);
    }
    m_dirty = false;
    return m_fit;
}

} // namespace tarvelo
