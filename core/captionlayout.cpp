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
    // Until the item is complete its inputs arrive one by one; a fit of half
    // of them would be thrown away.
    if (!m_complete) {
        m_fit.pixelSize = std::max(1, m_size);
        m_fit.lineHeight = 1.5 * m_fit.pixelSize;
    } else if (m_dirty) {
        CaptionRequest request;
        request.text = m_text;
        request.family = m_family;
        request.bold = m_bold;
        request.wanted = m_size;
        request.floor = m_minimumSize;
        request.box = {m_width, m_height};
        request.wraps = m_wraps;
        request.alignment = Qt::Alignment(m_alignment);
        m_fit = fitCaption(request);
        m_dirty = false;
    }
    return m_fit;
}

} // namespace tarvelo
