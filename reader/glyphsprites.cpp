#include "glyphsprites.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <cmath>

namespace tarvelo {

namespace {
// The whole book at a phone's scale takes some 15 MB, the pages around the
// one in view a tenth of that (dropUnkept); the cache is emptied when it
// holds more (the window's scale changed many times in one turn, for instance).
constexpr qsizetype kMostBytes = qsizetype(32) * 1024 * 1024;
// What an entry costs beside its pixels: the hash node with its key, the
// image's header and its share of the colour table.
constexpr qsizetype kEntryBytes = 256;
} // namespace

QImage GlyphSprites::render(const QPainterPath &outline, const QRect &box)
{
    // A painter leaves its engine and rasterizer buffers with the image it
    // painted, many times the glyph's own pixels: every glyph is painted on
    // one scratch image, and the sprite keeps a copy of its pixels only.
    if (m_scratch.width() < box.width() || m_scratch.height() < box.height()) {
        m_scratch = QImage(m_scratch.size().expandedTo(box.size()), QImage::Format_Alpha8);
        m_scratch.fill(0);
    }
    const QRect area(QPoint(0, 0), box.size());
    QPainter painter(&m_scratch);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-box.topLeft());
    painter.fillPath(outline, Qt::black);
    painter.end();
    QImage coverage = m_scratch.copy(area);
    // The coverage becomes the index into the colour it is drawn in.
    coverage.reinterpretAsFormat(QImage::Format_Indexed8);
    return coverage;
}

const QList<QRgb> &GlyphSprites::colourTable(const QColor &colour)
{
    auto table = m_colourTables.find(colour.rgba());
    if (table == m_colourTables.end()) {
        QList<QRgb> entries(256);
        for (int coverage = 0; coverage < 256; ++coverage)
            entries[coverage] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(),
                                                   colour.alpha() * coverage / 255));
        table = m_colourTables.insert(colour.rgba(), entries);
    }
    return *table;
}

GlyphSprites::Sprite &GlyphSprites::sprite(const QRawFont &font, const QString &fontKey, quint32 glyph, double scale,
                                           int quarter)
{
    const Key key{fontKey, glyph, int(std::lround(scale * 1024)), quarter};
    if (const auto found = m_sprites.find(key); found != m_sprites.end()) {
        found->round = m_round;
        return *found;
    }
    if (m_bytes >= kMostBytes) {
        m_sprites.clear();
        m_bytes = 0;
    }

    // Set a quarter pixel exact along the line: on small screens whole
    // pixels would bunch and spread the letters of a word visibly.
    const QPainterPath outline = QTransform::fromTranslate(quarter / 4.0, 0)
                                     .scale(scale, scale)
                                     .map(font.pathForGlyph(glyph));
    const QRect box = outline.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    Sprite made;
    made.origin = -box.topLeft();
    made.round = m_round;
    if (!box.isEmpty())
        made.coverage = render(outline, box);
    m_bytes += kEntryBytes + made.coverage.sizeInBytes();
    return *m_sprites.insert(key, made);
}

void GlyphSprites::dropUnkept()
{
    for (auto it = m_sprites.begin(); it != m_sprites.end();) {
        if (it->round == m_round) {
            ++it;
            continue;
        }
        m_bytes -= kEntryBytes + it->coverage.sizeInBytes();
        it = m_sprites.erase(it);
    }
    m_sprites.squeeze();
}

template<typename Place>
void GlyphSprites::forEachGlyph(const QTransform &toDevice, const QGlyphRun &run, Place &&place)
{
    const double scale = toDevice.m11();
    const QRawFont font = run.rawFont();
    const QString fontKey = font.familyName() + QLatin1Char('/') + QString::number(font.pixelSize());
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPointF at = toDevice.map(positions[i]);
        const int quarters = int(std::lround(at.x() * 4));
        const QPoint pixel(quarters >> 2, int(std::lround(at.y())));
        place(sprite(font, fontKey, glyphs[i], scale, quarters - pixel.x() * 4), pixel);
    }
}

void GlyphSprites::draw(QPainter &painter, const QGlyphRun &run, const QColor &colour)
{
    const QTransform toDevice = painter.transform();
    const QList<QRgb> &table = colourTable(colour);
    painter.save();
    painter.resetTransform();
    forEachGlyph(toDevice, run, [&](Sprite &glyph, QPoint pixel) {
        if (glyph.coverage.isNull())
            return;
        glyph.coverage.setColorTable(table);
        painter.drawImage(pixel - glyph.origin, glyph.coverage);
    });
    painter.restore();
}

void GlyphSprites::prepare(const QTransform &toDevice, const QGlyphRun &run)
{
    forEachGlyph(toDevice, run, [](Sprite &, QPoint) {});
}

} // namespace tarvelo
