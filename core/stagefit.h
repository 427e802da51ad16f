#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace tarvelo {

// Fits the 750 × 1334 logical stage into the window with its aspect kept
// (letterboxed) and maps between window and stage coordinates. Two pages side
// by side make the stage twice as wide, each page keeping its 750 × 1334.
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
};

} // namespace tarvelo
