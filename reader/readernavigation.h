#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

Q_MOC_INCLUDE("reader/pagebook.h")
Q_MOC_INCLUDE("reader/pagedialog.h")

namespace tarvelo {

class PageBook;
class PageDialog;
class TouchTool;

// The way through the reader's book: Previous and Next, page turns by swipe,
// the page number in the top bar, the go-to-page dialog and the stop control's
// visibility. It lives for the whole run; the book and its dialog are there
// while the reader is shown.
class ReaderNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    Q_PROPERTY(bool btnPrevVisible READ btnPrevVisible NOTIFY navigationChanged)
    Q_PROPERTY(bool btnNextVisible READ btnNextVisible NOTIFY navigationChanged)
    Q_PROPERTY(bool pauseVisible READ pauseVisible NOTIFY navigationChanged)
    Q_PROPERTY(QString pageText READ pageText NOTIFY navigationChanged)
    Q_PROPERTY(tarvelo::PageDialog *pageDialog READ pageDialog NOTIFY pageDialogChanged)

public:
    // How far a press must travel sideways to turn the page; a press that
    // moves no farther stays where it came down.
    static constexpr int kSwipeMinTravel = 100;

    explicit ReaderNavigation(QObject *parent = nullptr);
    ~ReaderNavigation() override;

    // The reader's dialog and book, placed when the reader is entered (the
    // dialog first: the book is made knowing it).
    void setPageDialog(std::unique_ptr<PageDialog> dialog);
    void setPageBook(std::unique_ptr<PageBook> book);
    // The reader is left: the book goes, then its dialog.
    void close();

    PageBook *pageBook() const { return m_pageBook.get(); }
    PageDialog *pageDialog() const { return m_pageDialog.get(); }
    bool btnPrevVisible() const { return m_btnPrevVisible; }
    bool btnNextVisible() const { return m_btnNextVisible; }
    bool pauseVisible() const { return m_pauseVisible; }
    QString pageText() const { return m_pageText; }

    // The navigation refresh after every change of page.
    void manageNP();
    // The page number as the top bar shows it: "01" … "126".
    static QString getPageNumber(int page);
    void nextHandler();
    void prevHandler();
    // Where Next (+1) and Previous (-1) lead from a page; unset, the page
    // beside it. Two pages shown side by side turn two at a time.
    void setTurnStep(std::function<int(int page, int direction)> step) { m_turnStep = std::move(step); }
    // The page Next (+1) or Previous (-1) leads to from a page.
    int turnTarget(int page, int direction) const;
    // Page turns by swipe: forward and back.
    void gotoLeft();
    void gotoRight();
    void touchDown(double x, double y);
    void touchUp(double x, double y);
    // The press under way started on a horizontal scroller (the more-apps
    // strip): its drag scrolls the strip and must not also turn the page.
    void claimSwipeForScroller() { m_swipeClaimed = true; }
    // A new pointer session: no swipe is under way.
    void forgetSwipe() { m_touchOrigin.reset(); }
    // The page button inverts the dialog's visibility.
    void openPagePopup();
    // The pointer adapter of the window, once the app has set it up.
    TouchTool *touchTool() const { return m_touchTool; }
    void setTouchTool(TouchTool *tool) { m_touchTool = tool; }

    // The stop control of the recitation.
    void setPauseVisible(bool visible);
    // When the reader's controls are wired: Previous is hidden on the contents
    // page (a swipe before then may already have turned to a page where it
    // belongs), and the page number is shown again.
    void hidePrevOnContents();
    void refreshPageText();

signals:
    void navigationChanged();
    void pageBookChanged();
    void pageDialogChanged();

private:
    void turnTo(int page);

    std::unique_ptr<PageDialog> m_pageDialog;
    std::unique_ptr<PageBook> m_pageBook;
    std::function<int(int page, int direction)> m_turnStep;
    bool m_btnPrevVisible = false;
    bool m_btnNextVisible = true;
    bool m_pauseVisible = false;
    QString m_pageText;
    // The swipe under way: its origin in whole stage units, or none.
    std::optional<QPoint> m_touchOrigin;
    bool m_swipeClaimed = false;
    TouchTool *m_touchTool = nullptr;
};

} // namespace tarvelo
