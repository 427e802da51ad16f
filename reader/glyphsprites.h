#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>

class QPainter;
class QPainterPath;
class QRect;

namespace tarvelo {

// The page text's glyphs, each rendered once from its outline at the size it
// is shown and kept as a small coverage image, so that a page draws by
// copying them in their colours. Qt's own glyph cache takes glyphs only up
// to 64 device pixels (larger ones it fills from their outlines at every
// paint, far too slowly for a page turn), and the page text is shown larger
// than that on most phones.
class GlyphSprites
{
public:
    // Draws a glyph run in a colour with the painter's transform, which must
    // scale and move only.
    void draw(QPainter &painter, const QGlyphRun &run, const QColor &colour);
    // Renders the glyphs that drawing the run with this transform will need.
    void prepare(const QTransform &toDevice, const QGlyphRun &run);

    // Begins a round of keeping: the glyphs drawn or prepared from now on
    // are those dropUnkept() keeps.
    void startKeeping() { ++m_round; }
    // Drops every glyph not drawn or prepared since startKeeping(), so that
    // the cache holds the pages around the one in view and not every page
    // shown since the start.
    void dropUnkept();

    qsizetype count() const { return m_sprites.size(); }
    qsizetype bytes() const { return m_bytes; }

private:
    struct Key
    {
        QString font; // family and pixel size
        quint32 glyph;
        int scale; // device pixels per unit, in 1/1024
        int quarter; // the origin's place across its device pixel, in quarters
        bool operator==(const Key &) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed)
    {
        return qHashMulti(seed, key.font, key.glyph, key.scale, key.quarter);
    }

    struct Sprite
    {
        QImage coverage; // 8 bits a pixel, drawn through a colour table
        QPoint origin; // the device pixel of the glyph's origin in the image
        quint32 round = 0; // the round of keeping it was last used in
    };
    QImage render(const QPainterPath &outline, const QRect &box);
    Sprite &sprite(const QRawFont &font, const QString &fontKey, quint32 glyph, double scale, int quarter);
    // Calls place(sprite, device pixel) for each glyph of the run.
    template<typename Place>
    void forEachGlyph(const QTransform &toDevice, const QGlyphRun &run, Place &&place);
    const QList<QRgb> &colourTable(const QColor &colour);

    QHash<Key, Sprite> m_sprites;
    QHash<QRgb, QList<QRgb>> m_colourTables;
    QImage m_scratch; // where glyphs are painted before their pixels are kept
    qsizetype m_bytes = 0;
    quint32 m_round = 0;
};

} // namespace tarvelo
