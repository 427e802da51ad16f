#pragma once

#include "about/outreachservices.h"
#include "reader/contentelement.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

Q_MOC_INCLUDE("about/kineticscroller.h")

namespace tarvelo {

struct AppListEntry;
class KineticScroller;

// The strip of the makers' other apps: one row per entry of the platform's
// list file, laid out left to right, scrolled by dragging and throwing; a tap
// on a row opens its store page.
class MoreAppsStrip : public ContentElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("placed by the page book")
    Q_PROPERTY(QVariantList rows READ rowList NOTIFY rowsChanged)
    Q_PROPERTY(double backgroundWidth READ backgroundWidth NOTIFY rowsChanged)
    Q_PROPERTY(tarvelo::KineticScroller *scroller READ scroller CONSTANT)
public:
    // The visible window of the strip (mcMask).
    static constexpr double MASK_WIDTH = 750;
    static constexpr double MASK_HEIGHT = 158;
    static constexpr double kIconSize = 120;
    static constexpr double kMinLabelWidth = 120;
    static constexpr double kLabelPadding = 5;
    static constexpr double kRowGap = 10;
    // A release further than this from its press was a drag of the strip.
    static constexpr int kTapTolerance = 100;

    struct Row
    {
        QString title;
        QString appType;
        QString appUrl;
        QUrl logo;
        double x = 0;
        double width = 0; // of the row's background and of its label
        double iconX = 0;
    };

    // installDir: where the list file and the logos are.
    // claimSwipe tells the reader that a press has begun on the strip, so
    // that its drag does not also turn the page. lang: the interface
    // language, in which the rows are named where the list has their name.
    MoreAppsStrip(OutreachServices services, QString installDir, std::function<void()> claimSwipe,
                  std::function<QString()> lang = {}, QObject *parent = nullptr);
    ~MoreAppsStrip() override;

    // Its first frame on a page: shown by the build's store flag, the
    // scroller set up, the list read and the rows built.
    void firstFrame();

    const QList<Row> &rows() const { return m_rows; }
    double backgroundWidth() const { return m_backgroundWidth; }
    KineticScroller *scroller() const { return m_scroller; }
    static QFont labelFont();
    // The label font for one title: the font of the title's own script
    // first, so that no font is asked to shape a script it lacks.
    Q_INVOKABLE static QFont labelFontFor(const QString &title);
    static double labelWidthFor(const QString &title);

    // Pointer events on the strip, in its visible window's units (it is not
    // scaled, so distances are stage units). y tells whether a row is hit.
    Q_INVOKABLE void press(double x, double y);
    Q_INVOKABLE void move(double x, double y);
    Q_INVOKABLE void release(double x, double y);

signals:
    void rowsChanged();

private:
    void loadList();
    void buildRows(const QList<AppListEntry> &entries);
    const Row *rowAt(double x, double y) const;
    QVariantList rowList() const;

    OutreachServices m_services;
    std::function<void()> m_claimSwipe;
    std::function<QString()> m_lang;
    QString m_installDir;
    KineticScroller *m_scroller;
    QList<Row> m_rows;
    // The content's own width for the strip background, until rows widen it.
    double m_backgroundWidth = MASK_WIDTH;
    int m_pressX = 0;
};

} // namespace tarvelo
