#pragma once

#include "core/themecolours.h"
#include "reader/glyphsprites.h"
#include "reader/pagelayout.h"
#include "reader/pagecover.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

Q_MOC_INCLUDE("reader/pagebook.h")

namespace tarvelo {

class PageBook;
class PageLayout;

// Draws the current page's text area: heading, bismillah and the coloured
// text, as vector glyphs rendered at the window's device pixel ratio times the
// stage scale, so the text stays sharp however the stage is fitted. Once a
// page has been shown, the pages the reader may turn to next (either side,
// and from the contents page the chapters' first pages) are laid out and
// their glyphs rendered ahead, so that showing them only copies glyphs.
//
// The page is painted into one image whose pixels the scene graph's texture
// shares: the software renderer holds one copy of the page's pixels (a
// painted item holds two, its pixmap and the texture's), and each turn
// paints into the same pixels. Out of sight (on a page without text, under
// the verse view) it holds no image.
class PageArtwork : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvelo::PageBook *book READ book WRITE setBook NOTIFY bookChanged)
    // The scale at which the stage is shown (StageFit.scale).
    Q_PROPERTY(double stageScale READ stageScale WRITE setStageScale NOTIFY stageScaleChanged)
    // The paper's colours (Colours); none, the page's own.
    Q_PROPERTY(tarvelo::ThemeColours *colours READ colours WRITE setColours NOTIFY coloursChanged)
    // A page of the book to draw other than the one in view (the page beside
    // it); 0, the page in view.
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    // What draws the page instead while it covers it, or null.
    Q_PROPERTY(tarvelo::PageCover *cover READ cover WRITE setCover NOTIFY coverChanged)
public:
    explicit PageArtwork(QQuickItem *parent = nullptr);

    PageBook *book() const { return m_book; }
    void setBook(PageBook *book);
    double stageScale() const { return m_stageScale; }
    void setStageScale(double scale);
    int page() const { return m_page; }
    void setPage(int page);
    ThemeColours *colours() const { return m_colours; }
    void setColours(ThemeColours *colours);
    PageCover *cover() const { return m_cover; }
    void setCover(PageCover *cover);

signals:
    void bookChanged();
    void stageScaleChanged();
    void coloursChanged();
    void pageChanged();
    void coverChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;

private:
    void takePage();
    void repaint();
    void planPreparation();
    void prepareNext();
    // Once the pages around the one in view are ready: what no longer
    // serves them goes.
    void settle();
    // The image's size in device pixels, and the transform from the text
    // area's units to it, which paint and preparation share so that the
    // glyphs made ready are those the page is drawn with.
    QSize imageSize() const;
    QTransform toImage(QSize image) const;
    // The page drawn: the page in view, or the one set.
    int drawnPage() const;
    // Whether the cover draws that page instead.
    bool covered() const;
    void paint(QPainter &painter);

    void takeColours();

    QPointer<PageBook> m_book;
    QPointer<ThemeColours> m_colours;
    PageInks m_inks;
    QPointer<PageCover> m_cover;
    std::shared_ptr<const PageLayout> m_layout;
    GlyphSprites m_sprites;
    // The page's pixels, shared with the texture.
    QImage m_image;
    // The pages still to be made ready, the likeliest first.
    QList<int> m_toPrepare;
    double m_stageScale = 1.0;
    int m_page = 0;
    bool m_preparationDue = false;
    // What is drawn changed since the texture was made.
    bool m_dirty = true;
};

} // namespace tarvelo
