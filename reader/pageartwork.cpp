#include "pageartwork.h"

#include "core/themecolours.h"
#include "reader/chapters.h"
#include "reader/pagebook.h"
#include "reader/pagecover.h"
#include "reader/pagelayout.h"
#include "reader/pagelayoutcache.h"

#include <QPainter>
#include <QQuickWindow>
#include <QTimer>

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

void PageArtwork::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    takePage();
    emit pageChanged();
}

void PageArtwork::setColours(ThemeColours *colours)
{
    if (m_colours == colours)
        return;
    if (m_colours)
        disconnect(m_colours, nullptr, this, nullptr);
    m_colours = colours;
    if (m_colours)
        connect(m_colours, &ThemeColours::changed, this, &PageArtwork::takeColours);
    takeColours();
    emit coloursChanged();
}

void PageArtwork::takeColours()
{
    m_inks = m_colours ? PageInks{m_colours->ink(), m_colours->heading(), m_colours->frameGold(),
                                  m_colours->frameFill(), m_colours->rules(), m_colours->cardPressed()}
                       : PageInks{};
    update();
}

void PageArtwork::setCover(PageCover *cover)
{
    if (m_cover == cover)
        return;
    if (m_cover)
        disconnect(m_cover, nullptr, this, nullptr);
    m_cover = cover;
    if (m_cover)
        connect(m_cover, &PageCover::changed, this, [this] { update(); });
    update();
    emit coverChanged();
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
    m_layout = !m_book ? nullptr : m_page > 0 ? m_book->layouts().layout(m_page) : m_book->layout();
    update();
    m_toPrepare.clear();
    if (!m_book || m_preparationDue || !window())
        return;
    // Once the page is on screen, the pages the reader may turn to next are
    // made ready.
    m_preparationDue = true;
    connect(window(), &QQuickWindow::frameSwapped, this, &PageArtwork::planPreparation,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void PageArtwork::planPreparation()
{
    m_preparationDue = false;
    if (!m_book)
        return;
    const int page = m_book->page();
    m_toPrepare = {page + 1, page - 1};
    // From the contents page the reader goes to a chapter's first page.
    if (page == 1)
        for (const Chapter &chapter : chapters())
            m_toPrepare.append(m_book->pack().pageOfLabel(chapter.label));
    prepareNext();
}

void PageArtwork::prepareNext()
{
    if (!m_book || m_toPrepare.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const int page = m_toPrepare.takeFirst();
    if (const auto layout = m_book->layouts().layout(page)) {
        // The transform paint() is given: the texture's pixels per unit.
        const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        const QSize texture = textureSize();
        layout->prepare(QTransform::fromScale(texture.width() * dpr / width(), texture.height() * dpr / height()),
                        m_sprites);
    }
    // One page at a time, so that a tap meanwhile waits for one page at most.
    if (!m_toPrepare.isEmpty())
        QTimer::singleShot(0, this, &PageArtwork::prepareNext);
}

void PageArtwork::paint(QPainter *painter)
{
    if (m_cover && m_book && m_cover->covers(m_book->page()))
        m_cover->paint(*painter, m_book->page(), m_sprites, m_inks);
    else if (m_layout)
        m_layout->draw(*painter, m_sprites, m_inks);
}

} // namespace tarvelo
