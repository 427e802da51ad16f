#pragma once

#include "core/clock.h"
#include "core/localisedvisual.h"
#include "core/tapwiring.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

Q_MOC_INCLUDE("bookmarks/bookmarkmarker.h")
Q_MOC_INCLUDE("bookmarks/booklistwindow.h")

namespace tarvelo {

class BookListWindow;
class BookRow;
class BookmarkMarker;
class DebugTrace;
class PageBook;
class SettingsStore;

// The bookmark component of the page book (mcBookMe): one flag per page in
// arrBookMe of the app-wide state, kept in the settings store; the marker that shows and
// toggles the flag of the page in view; the list window of every bookmarked
// page, from which a page is opened or its bookmark deleted. Where a second
// page is shown beside the page in view, a marker of its own shows and
// toggles that page's flag.
class BookmarkComponent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("placed on the page book")
    Q_PROPERTY(tarvelo::BookmarkMarker *mcBookMark READ mcBookMark CONSTANT)
    Q_PROPERTY(tarvelo::BookmarkMarker *mcBesideBookMark READ mcBesideBookMark CONSTANT)
    Q_PROPERTY(tarvelo::BookListWindow *mcWinBookList READ mcWinBookList CONSTANT)
    Q_PROPERTY(tarvelo::LocalisedVisual *lblBookmarkThisPage READ lblBookmarkThisPage CONSTANT)
    Q_PROPERTY(double rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(bool opensNotes READ opensNotes CONSTANT)

public:
    static inline const QString NAME = QStringLiteral("mcBookMe");

    // Places the component on the book, registered under its instance name,
    // and gives the book its list-window closer.
    static void place(PageBook &book);

    explicit BookmarkComponent(PageBook &book);

    BookmarkMarker *mcBookMark() const { return m_marker; }
    BookmarkMarker *mcBesideBookMark() const { return m_besideMarker; }
    BookListWindow *mcWinBookList() const { return m_window; }
    LocalisedVisual *lblBookmarkThisPage() { return &m_lblBookmarkThisPage; }
    double rowHeight() const;
    // The list's title bar leads on to the notes list (btnNotes) when the
    // app has one: the opener shows it.
    void setNotesOpener(std::function<void()> opener);
    bool opensNotes() const { return bool(m_openNotes); }
    int frameNumber() const { return m_frameNumber; }
    // The page shown beside the page in view, whose flag the second marker
    // shows; 0 with none.
    void setBesidePage(int page);
    int besidePage() const { return m_besidePage; }

    // A tap on one of the component's controls; false when it has none such.
    Q_INVOKABLE bool tap(const QString &control);
    // A tap on a button of the row that stands for page num.
    Q_INVOKABLE bool tapRow(const QString &control, int num);

    void setUpArray();
    void saveToDisk();
    void enterFrameHnadler();
    void clickHandler();
    void grayRedCommonTask();
    void showBookListHandler();
    void manageTop2Buttons();
    void openPageHandler(const BookRow &row);
    void deleteBookBarkHandler(const BookRow &row);
    void closeHandler();
    void addBookmarkHandler();
    void removeBookmarkHandler();
    void besideClickHandler();

private:
    bool flagOf(int page) const;
    void setFlag(int page, bool value);
    void keepAsideBeforeCut(SettingsStore &store);
    // Flips the marker where it shows the other label than the flag of the
    // page last seen; a marker in transition is left alone.
    void bringMarkerInLine();
    // The per-frame check can change something only while the page in view
    // is not the one it saw last.
    void updateCheckNeed();
    // Flips the marker beside where it shows the other label than its page's
    // flag; a marker in transition comes in line once it settles.
    void bringBesideInLine();

    PageBook &m_book;
    DebugTrace *m_trace;
    BookmarkMarker *m_marker;
    BookmarkMarker *m_besideMarker;
    BookListWindow *m_window;
    LocalisedVisual m_lblBookmarkThisPage;
    TapWiring m_wiring;
    std::function<void()> m_openNotes;
    // The page number last seen by the per-frame check, 0 before the first.
    int m_frameNumber = 0;
    ClockNeed m_checkTicks;
    // The page whose tap started the marker's turn under way, or 0.
    int m_tapFlipPage = 0;
    int m_besidePage = 0;
    // The marker beside is turning on the user's own tap.
    bool m_besideTapFlip = false;
    // Set when a stored list that could not be used, or that had to be cut,
    // could not be kept aside either: this run then leaves the stored value
    // as it is.
    bool m_keepStoredValue = false;
};

} // namespace tarvelo
