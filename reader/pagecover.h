#pragma once

#include <QObject>

class QPainter;

namespace tarvelo {

class GlyphSprites;
struct PageInks;

// Something that draws a text page in place of the page's own artwork (the
// memoriser's hidden words), from the same layout, so nothing moves between
// the two. The page artwork asks it first and draws it with its own sprites.
class PageCover : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether it draws page n now.
    virtual bool covers(int page) const = 0;
    // Draws page n in text-area units, the painter's transform scaling and
    // moving only, in the inks of the paper shown.
    virtual void paint(QPainter &painter, int page, GlyphSprites &sprites, const PageInks &inks) const = 0;

signals:
    // What it draws changed.
    void changed();
};

} // namespace tarvelo
