#include "captionlayout.h"

#include "core/fontcover.h"

#include <QFont>
#include <QVariant>

#include <algorithm>

namespace tarvelo {

void CaptionLayout::componentComplete()
{
    m_complete = true;
    m_dirty = true;
    settleFont();
    emit fitChanged();
}

void CaptionLayout::tell()
{
    m_told = false;
    settleFont();
    emit fitChanged();
}

CaptionRequest CaptionLayout::request() const
{
    CaptionRequest request;
    request.text = m_text;
    request.family = m_family;
    request.bold = m_bold;
    request.wanted = m_size;
    request.floor = m_minimumSize;
    request.box = {m_width, m_height};
    request.wraps = m_wraps;
    request.alignment = Qt::Alignment(m_alignment);
    request.alone = m_alone;
    return request;
}

void CaptionLayout::settleFont()
{
    QObject *item = parent();
    const QVariant shown = item ? item->property("font") : QVariant();
    if (shown.metaType() != QMetaType::fromType<QFont>())
        return;
    const QFont font = shown.value<QFont>();
    // Tried at the size the fit tries first, and most often keeps: each size
    // is a font engine of its own.
    QFont tried = font;
    tried.setPixelSize(std::max(1, wantedPixelSize(request())));
    const QFont settled = withFallbackOnlyWhereNeeded(tried, m_text);
    const bool alone = settled.styleStrategy() & QFont::NoFontMerging;
    if (alone != m_alone) {
        m_alone = alone;
        m_dirty = true;
    }
    if (settled.styleStrategy() != font.styleStrategy()) {
        QFont restyled = font;
        restyled.setStyleStrategy(settled.styleStrategy());
        item->setProperty("font", restyled);
    }
}

const CaptionFit &CaptionLayout::fit() const
{
    if (!m_dirty)
        return m_fit;
    const CaptionRequest request = this->request();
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
