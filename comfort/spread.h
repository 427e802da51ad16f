#pragma once

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tarvelo {

class Captions;
class ContentPack;
class PageBook;
class StageFit;
class VerseSheet;
struct AppState;

// Two pages side by side where the window is wider than tall: the text pages
// go in pairs from the first of them, the earlier page on the right as in a
// printed book, and Next and Previous turn a pair at a time. The page in view
// on the page book is one of the pair; the other is drawn beside it with its
// hotspots, header and bookmark marker, and a tap on one of its verses makes it the page in
// view and recites from there. A page without a partner (the contents, the
// guide, the last page) and a window too narrow for two stand alone.
class Spread : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one for the app")
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(int right READ right NOTIFY changed)
    Q_PROPERTY(int left READ left NOTIFY changed)
    // The page beside the one in view, 0 without one.
    Q_PROPERTY(int other READ other NOTIFY changed)
    // The page in view is the pair's right-hand one.
    Q_PROPERTY(bool inViewOnRight READ inViewOnRight NOTIFY changed)
    Q_PROPERTY(QString otherNumber READ otherNumber NOTIFY changed)
    Q_PROPERTY(QString otherArabicName READ otherArabicName NOTIFY changed)

public:
    struct Setup
    {
        const ContentPack *pack = nullptr;
        StageFit *stage = nullptr;
        const Captions *captions = nullptr;
        const AppState *state = nullptr;
        // Shows a page as the navigation does.
        std::function<void(int page)> showPage;
    };

    explicit Spread(Setup setup, QObject *parent = nullptr);

    // The reader's page book while the reader is open, else nullptr.
    void setBook(PageBook *book);
    // Another view stands over the pages (the verse view): one page then.
    void setSuspended(bool suspended);

    // The pair a page belongs to: {right, left}, or {page, 0} alone.
    std::pair<int, int> pairOf(int page) const;
    // Where Next (+1) and Previous (-1) lead from a page.
    int step(int page, int direction) const;

    bool active() const { return m_left > 0; }
    int right() const { return m_right; }
    int left() const { return m_left; }
    int other() const;
    bool inViewOnRight() const;
    QString otherNumber() const;
    QString otherArabicName() const;

    // What a screen reader names hotspot k of the page beside the one in
    // view, as on the page in view: "Verses 1 and 2".
    Q_INVOKABLE QString verseName(int k) const;
    // A tap on hotspot k of the page beside the one in view.
    Q_INVOKABLE void tapVerse(int page, int k);
    // A press coming down on hotspot k of the page beside, and its context
    // menu: as on the page in view they open the verse sheet on that verse,
    // the press once held long enough, the page becoming the one in view.
    Q_INVOKABLE void pressVerse(int page, int k);
    Q_INVOKABLE void openVerse(int page, int k);

    // The driver's report: {left, right}, or null with one page shown.
    QJsonValue report() const;

signals:
    void changed();

private:
    bool spreads() const;
    VerseSheet *sheetFor(int page) const;
    void update();

    Setup m_setup;
    QPointer<PageBook> m_book;
    bool m_suspended = false;
    int m_firstText = 0;
    int m_right = 0;
    int m_left = 0;
    int m_inView = 0;
};

} // namespace tarvelo
