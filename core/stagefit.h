#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;

namespace tarvelo {

// Fits the 750 × 1334 logical stage into the window with its aspect kept
// (letterboxed) and maps between window and stage coordinates. Two pages side
// by side make the stage twice as wide, each page keeping its 750 × 1334.
// What stands over the pages (dialogs, lists, sheets) takes where the page in
// view stands from it, to cover the whole stage (QML's `Stage` singleton).
class StageFit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the app")
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    Q_PROPERTY(double offsetX READ offsetX NOTIFY changed)
    Q_PROPERTY(double offsetY READ offsetY NOTIFY changed)
    Q_PROPERTY(int pages READ pages NOTIFY changed)
    // The window is wider than tall and two pages fit it readably.
    Q_PROPERTY(bool twoFit READ twoFit NOTIFY changed)
    // Where the page in view stands on the stage, in stage units: 0, or one
    // page's width when it is the right-hand one of two.
    Q_PROPERTY(double inViewX READ inViewX NOTIFY changed)
    Q_PROPERTY(double width READ width NOTIFY changed)
public:
    // The narrowest a page may be shown beside another, in window pixels.
    static constexpr double kMinSpreadPageWidth = 320;

    using QObject::QObject;

    Q_INVOKABLE void setWindowSize(double width, double height);
    double scale() const { return m_scale; }
    double offsetX() const { return m_offset.x(); }
    double offsetY() const { return m_offset.y(); }
    int pages() const { return m_pages; }
    // 1 or 2 pages wide.
    void setPages(int pages);
    bool twoFit() const { return m_twoFit; }
    double inViewX() const { return m_inViewX; }
    void setInViewX(double x);
    // The stage's width in stage units: a page's, or two pages'.
    double width() const;
    // Makes this the stage `engine`'s QML sees.
    void setUpEngine(QQmlEngine &engine);
    QPointF toStage(QPointF windowPos) const { return (windowPos - m_offset) / m_scale; }
    QPointF toWindow(QPointF stagePos) const { return stagePos * m_scale + m_offset; }

signals:
    void changed();

private:
    void fit();

    double m_scale = 1.0;
    QPointF m_offset;
    QSizeF m_window;
    int m_pages = 1;
    bool m_twoFit = false;
    double m_inViewX = 0;
};

// QML's `Stage` singleton: the stage the composition root gave the engine.
struct StageFitForQml
{
    Q_GADGET
    QML_FOREIGN(tarvelo::StageFit)
    QML_NAMED_ELEMENT(Stage)
    QML_SINGLETON
public:
    static StageFit *create(QQmlEngine *engine, QJSEngine *);
};

} // namespace tarvelo
