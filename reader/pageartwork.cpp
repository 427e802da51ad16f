#include "pageartwork.h"

#include "core/themecolours.h"
#include "reader/chapters.h"
#include "reader/pagebook.h"
#include "reader/pagecover.h"
#include "reader/pagelayout.h"
#include "reader/pagelayoutcache.h"
#include "reader/readernavigation.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTimer>

#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tarvelo {

PageArtwork::PageArtwork(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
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
    repaint();
}

void PageArtwork::setCover(PageCover *cover)
{
    if (m_cover == cover)
        return;
    if (m_cover)
        disconnect(m_cover, nullptr, this, nullptr);
    m_cover = cover;
    if (m_cover)
        connect(m_cover, &PageCover::changed, this, &PageArtwork::repaint);
    repaint();
    emit coverChanged();
}

void PageArtwork::setStageScale(double scale)
{
    if (qFuzzyCompare(m_stageScale, scale) || scale <= 0)
        return;
    m_stageScale = scale;
    repaint();
    emit stageScaleChanged();
}

void PageArtwork::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    repaint();
}

void PageArtwork::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        repaint();
}

void PageArtwork::repaint()
{
    m_dirty = true;
    update();
}

QSize PageArtwork::imageSize() const
{
    // The item's size in window pixels times the device pixel ratio.
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return QSize(int(std::ceil(width() * m_stageScale * dpr)), int(std::ceil(height() * m_stageScale * dpr)));
}

QTransform PageArtwork::toImage(QSize image) const
{
    return QTransform::fromScale(image.width() / width(), image.height() / height());
}

void PageArtwork::takePage()
{
    m_layout = !m_book ? nullptr : m_page > 0 ? m_book->layouts().layout(m_page) : m_book->layout();
    // The glyphs this page and those made ready for it draw with are kept
    // once the turn settles; the others go then.
    m_sprites.startKeeping();
    repaint();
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
    // Where Next and Previous lead; the page beside the one in view stands
    // as far from the page they lead to (two pages shown turn two at a time).
    const int page = m_book->page();
    const int beside = m_page > 0 ? m_page - page : 0;
    const ReaderNavigation &navigation = m_book->navigation();
    m_toPrepare = {navigation.turnTarget(page, 1) + beside, navigation.turnTarget(page, -1) + beside};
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
    if (const auto layout = m_book->layouts().layout(page))
        layout->prepare(toImage(imageSize()), m_sprites);
    // One page at a time, so that a tap meanwhile waits for one page at most.
    if (!m_toPrepare.isEmpty())
        QTimer::singleShot(0, this, &PageArtwork::prepareNext);
    else
        settle();
}

void PageArtwork::settle()
{
    m_sprites.dropUnkept();
#ifdef __GLIBC__
    // What the turn freed (glyphs and layouts) stays with glibc's heaps, and
    // with those of the threads that read the book, until it is handed
    // back. The next page is painted into the same image, which stays.
    malloc_trim(0);
#endif
}

int PageArtwork::drawnPage() const
{
    return m_page > 0 ? m_page : m_book ? m_book->page() : 0;
}

bool PageArtwork::covered() const
{
    return m_cover && m_book && m_cover->covers(drawnPage());
}

void PageArtwork::paint(QPainter &painter)
{
    if (covered())
        m_cover->paint(painter, drawnPage(), m_sprites, m_inks);
    else if (m_layout)
        m_layout->draw(painter, m_sprites, m_inks);
}

QSGNode *PageArtwork::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    const QSize size = imageSize();
    if (!isVisible() || (!m_layout && !covered()) || size.isEmpty()) {
        delete node;
        m_image = QImage();
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_dirty = true;
    }
    if (m_dirty || !node->texture() || node->texture()->textureSize() != size) {
        m_dirty = false;
        // The old texture shares the image's pixels: it goes first, so that
        // the next page is painted into the same pixels instead of a copy.
        // It goes by hand: not every renderer's node deletes the one it
        // owned when given another, and none reads it once told it does
        // not own it.
        node->setOwnsTexture(false);
        delete node->texture();
        if (m_image.size() != size)
            m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
        QPainter painter(&m_image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter.setTransform(toImage(size));
        paint(painter);
        painter.end();
        node->setTexture(window()->createTextureFromImage(m_image, QQuickWindow::TextureHasAlphaChannel));
        node->setOwnsTexture(true);
    }
    node->setRect(boundingRect());
    return node;
}

} // namespace tarvelo
