#include "pageartwork.h"

#include "reader/pagebook.h"
#include "reader/pagelayout.h"
#include "reader/pagelayoutcache.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace tarvelo {

PageArtwork::PageArtwork(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setOpaquePainting(false);
}

void PageArtwork::setBook(PageBook *book)
{
    if (m_book == book)
        return;
    if (m_book)
        disconnect(m_book, nullptr, this, nullptr);
    m_book = book;
    if (m_book)
        connect(m_book, &PageBook::pageChanged, this, &PageArtwork::takePage);
    takePage();
    emit bookChanged();
}

void PageArtwork::setStageScale(double scale)
{
    if (qFuzzyCompare(m_stageScale, scale) || scale <= 0)
        return;
    m_stageScale = scale;
    updateTextureSize();
    emit stageScaleChanged();
}

void PageArtwork::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    updateTextureSize();
}

void PageArtwork::updateTextureSize()
{
    // The painted texture is the item's size in window pixels; the device
    // pixel ratio is applied on top of it by the scene graph.
    setTextureSize(QSize(int(std::ceil(width() * m_stageScale)), int(std::ceil(height() * m_stageScale))));
    update();
}

void PageArtwork::takePage()
{
    m_layout = m_book ? m_book->layout() : nullptr;
    update();
    if (!m_book || m_neighboursDue || !window())
        return;
    // Once the page is on screen, the pages on either side are made ready
    // for the next turn.
    m_neighboursDue = true;
    connect(window(), &QQuickWindow::frameSwapped, this, &PageArtwork::prepareNeighbours,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void PageArtwork::prepareNeighbours()
{
    m_neighboursDue = false;
    if (!m_book)
        return;
    for (const int page : {m_book->page() + 1, m_book->page() - 1})
        if (const auto layout = m_book->layouts().layout(page))
            layout->prepare(m_toDevice, m_sprites);
}

void PageArtwork::paint(QPainter *painter)
{
    m_toDevice = painter->transform();
    if (m_layout)
        m_layout->draw(*painter, m_sprites);
}

} // namespace tarvelo
