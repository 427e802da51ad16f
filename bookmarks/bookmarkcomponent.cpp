#include "bookmarkcomponent.h"

#include "bookmarks/booklistwindow.h"
#include "bookmarks/bookmarkflags.h"
#include "bookmarks/bookmarkmarker.h"
#include "bookmarks/bookmarkslog.h"
#include "bookmarks/bookrow.h"
#include "core/appstate.h"
#include "core/clock.h"
#include "core/constants.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "platform/trace.h"
#include "reader/pagebook.h"
#include "reader/readernavigation.h"

namespace tarvelo {

void BookmarkComponent::place(PageBook &book)
{
    auto *component = new BookmarkComponent(book);
    book.registerElement(NAME, component);
    book.setBookListCloser([component] { component->closeHandler(); });
}

BookmarkComponent::BookmarkComponent(PageBook &book)
    : QObject(&book)
    , m_book(book)
    , m_trace(book.trace())
    , m_marker(new BookmarkMarker(book.clock(), this))
    , m_besideMarker(new BookmarkMarker(book.clock(), this))
    , m_window(new BookListWindow(this))
    , m_checkTicks(book.clock())
{
    // The scroller of the list is set up with the view, at its placement.
    m_lblBookmarkThisPage.show(book.state().lang);
    setUpArray();
    m_frameNumber = 0;
    m_wiring.wire(QStringLiteral("mcBookMark"), [this] { clickHandler(); });
    m_window->setVisible(false);
    m_wiring.wire(QStringLiteral("btnBookmarks"), [this] { showBookListHandler(); });
    m_wiring.wire(QStringLiteral("btnCloseBookMarkWin"), [this] { closeHandler(); });
    m_wiring.wire(QStringLiteral("btnRemoveBookmark"), [this] { removeBookmarkHandler(); });
    m_wiring.wire(QStringLiteral("btnAddBookMark"), [this] { addBookmarkHandler(); });
    m_wiring.wire(QStringLiteral("mcBesideBookMark"), [this] { besideClickHandler(); });
    // A marker that settles after the page changed under its transition must
    // still come to show the page in view.
    connect(m_marker, &BookmarkMarker::settled, this, [this] {
        m_tapFlipPage = 0;
        bringMarkerInLine();
    });
    connect(m_besideMarker, &BookmarkMarker::settled, this, [this] {
        m_besideTapFlip = false;
        bringBesideInLine();
    });
}

void BookmarkComponent::setNotesOpener(std::function<void()> opener)
{
    m_openNotes = std::move(opener);
    m_wiring.wire(QStringLiteral("btnNotes"), [this] {
        closeHandler();
        m_openNotes();
    });
}

double BookmarkComponent::rowHeight() const
{
    return BookListWindow::kRowHeight;
}

bool BookmarkComponent::tap(const QString &control)
{
    return m_wiring.tap(control);
}

bool BookmarkComponent::tapRow(const QString &control, int num)
{
    const BookRow *row = m_window->rowOf(num);
    return row && row->tap(control);
}

void BookmarkComponent::setUpArray()
{
    const qsizetype length = m_book.pageCount() + 1;
    m_book.state().so_Bookmark = m_book.openStore(Constants::SHARED_OBJ_NAME);
    SettingsStore *store = m_book.state().so_Bookmark;

    BookmarkFlags::Read stored = BookmarkFlags::fromStored(store ? store->read(SettingsKeys::arrBookMe) : QJsonValue(QJsonValue::Undefined));
    if (stored.kind == BookmarkFlags::Stored::Unusable) {
        // Whatever is there may still be someone's bookmarks in a form this
        // build cannot read: copy the file before a fresh list replaces it.
        const auto aside = store->keepAside(QStringLiteral("bad-arrBookMe"));
        m_keepStoredValue = !aside;
        if (!aside)
            store->keepFileAsIs();
        m_trace->write(aside ? QStringLiteral("bookmarks: stored arrBookMe is not a list of booleans; kept aside as %1")
                                   .arg(*aside)
                             : QStringLiteral("bookmarks: stored arrBookMe is not a list of booleans and could not be "
                                              "kept aside; bookmarks of this run are not saved"));
    }

    if (stored.kind == BookmarkFlags::Stored::List) {
        if (BookmarkFlags::marksBeyond(stored.flags, length))
            keepAsideBeforeCut(*store);
        m_book.state().arrBookMe = stored.flags;
        if (BookmarkFlags::fitToLength(*m_book.state().arrBookMe, length))
            saveToDisk();
    } else {
        m_book.state().arrBookMe = QList<bool>(length, false);
        saveToDisk();
    }

    connect(&m_book.clock(), &AppClock::frameTick, this, &BookmarkComponent::enterFrameHnadler, Qt::UniqueConnection);
    // Also at once when a page comes into view, so that a tap before the next
    // frame (the frames wait on a recording that is slow to start) acts on
    // the page in view and not on the one before it.
    connect(&m_book, &PageBook::pageEntered, this, &BookmarkComponent::enterFrameHnadler, Qt::UniqueConnection);
    connect(&m_book, &PageBook::pageChanged, this, &BookmarkComponent::updateCheckNeed, Qt::UniqueConnection);
    updateCheckNeed();
}

void BookmarkComponent::updateCheckNeed()
{
    m_checkTicks.set(m_book.page() != m_frameNumber);
}

void BookmarkComponent::keepAsideBeforeCut(SettingsStore &store)
{
    // A book with fewer pages (another content pack) must not cost the marks
    // of the pages it lacks: the file is copied before the list is cut.
    const auto aside = store.keepAside(QStringLiteral("cut-arrBookMe"));
    m_keepStoredValue = !aside;
    if (!aside)
        store.keepFileAsIs();
    m_trace->write(aside ? QStringLiteral("bookmarks: stored arrBookMe marks pages beyond this book of %1 pages; "
                                          "kept aside as %2")
                               .arg(m_book.pageCount())
                               .arg(*aside)
                         : QStringLiteral("bookmarks: stored arrBookMe marks pages beyond this book and could not "
                                          "be kept aside; bookmarks of this run are not saved"));
}

void BookmarkComponent::saveToDisk()
{
    SettingsStore *store = m_book.state().so_Bookmark;
    if (!store || !m_book.state().arrBookMe || m_keepStoredValue)
        return;
    store->write(SettingsKeys::arrBookMe, BookmarkFlags::toStored(*m_book.state().arrBookMe));
    if (!store->flush())
        qCDebug(lcBookmarks) << "flush failed; the bookmarks stay in memory and go with the next save";
}

bool BookmarkComponent::flagOf(int page) const
{
    return m_book.state().arrBookMe && page >= 0 && page < m_book.state().arrBookMe->size() && m_book.state().arrBookMe->at(page);
}

void BookmarkComponent::setFlag(int page, bool value)
{
    // Entry 0 stands for no page and stays false.
    if (m_book.state().arrBookMe && page >= 1 && page < m_book.state().arrBookMe->size())
        (*m_book.state().arrBookMe)[page] = value;
}

void BookmarkComponent::enterFrameHnadler()
{
    const int page = m_book.page();
    if (page == m_frameNumber)
        return;
    m_frameNumber = page;
    updateCheckNeed();
    bringMarkerInLine();
}

void BookmarkComponent::bringMarkerInLine()
{
    const bool flagged = flagOf(m_frameNumber);
    const QString shown = m_marker->label();
    if ((!flagged && shown == BookmarkMarker::RED) || (flagged && shown == BookmarkMarker::GRAY))
        m_marker->flip();
}

void BookmarkComponent::setBesidePage(int page)
{
    if (page == m_besidePage)
        return;
    m_besidePage = page;
    // A tap on the page now beside counts even while the marker turns to it.
    m_besideTapFlip = false;
    bringBesideInLine();
}

void BookmarkComponent::bringBesideInLine()
{
    if (m_besidePage == 0)
        return;
    const bool flagged = flagOf(m_besidePage);
    const QString shown = m_besideMarker->label();
    if ((!flagged && shown == BookmarkMarker::RED) || (flagged && shown == BookmarkMarker::GRAY))
        m_besideMarker->flip();
}

void BookmarkComponent::besideClickHandler()
{
    // The flag decides, not the label: the marker may still be turning to
    // the page that came beside. A second tap on the turn the user's own
    // tap started is let go, as on the marker of the page in view.
    if (m_besidePage == 0 || m_besideTapFlip)
        return;
    setFlag(m_besidePage, !flagOf(m_besidePage));
    m_besideTapFlip = true;
    bringBesideInLine();
    saveToDisk();
    manageTop2Buttons();
}

void BookmarkComponent::clickHandler()
{
    QString shown = m_marker->label();
    // Right after a change of page the marker may still be turning to the
    // new page's state; the tap is meant for that page and counts. Only a
    // tap on the turn the user's own tap started is let go.
    if (m_marker->inTransition() && m_tapFlipPage != m_frameNumber)
        shown = flagOf(m_frameNumber) ? BookmarkMarker::RED : BookmarkMarker::GRAY;
    if (shown == BookmarkMarker::GRAY) {
        setFlag(m_frameNumber, true);
        grayRedCommonTask();
    } else if (shown == BookmarkMarker::RED) {
        setFlag(m_frameNumber, false);
        grayRedCommonTask();
    }
    manageTop2Buttons();
}

void BookmarkComponent::grayRedCommonTask()
{
    // A marker still turning from a change of page comes in line with the
    // new flag once it settles.
    m_marker->flip();
    m_tapFlipPage = m_frameNumber;
    saveToDisk();
}

void BookmarkComponent::showBookListHandler()
{
    m_window->toggleVisible();
    manageTop2Buttons();
}

void BookmarkComponent::manageTop2Buttons()
{
    const bool flagged = flagOf(m_frameNumber);
    m_window->setButtons(!flagged, flagged);

    QList<int> pages;
    for (int p = 1; p <= m_book.pageCount(); ++p)
        if (flagOf(p))
            pages.append(p);
    for (BookRow *row : m_window->rebuildRows(pages)) {
        row->wire(QStringLiteral("btnOpen"), [this, row] { openPageHandler(*row); });
        row->wire(QStringLiteral("btnDeleteBook"), [this, row] { deleteBookBarkHandler(*row); });
    }
}

void BookmarkComponent::openPageHandler(const BookRow &row)
{
    const int num = row.num();
    m_window->setVisible(false);
    m_book.showPage(num);
    m_book.navigation().manageNP();
}

void BookmarkComponent::deleteBookBarkHandler(const BookRow &row)
{
    const int num = row.num();
    setFlag(num, false);
    if (num == m_frameNumber && m_marker->label() == BookmarkMarker::RED)
        grayRedCommonTask();
    else
        saveToDisk();
    if (num == m_besidePage)
        bringBesideInLine();
    manageTop2Buttons();
}

void BookmarkComponent::closeHandler()
{
    m_window->setVisible(false);
}

void BookmarkComponent::addBookmarkHandler()
{
    m_window->swapButtons();
    clickHandler();
}

void BookmarkComponent::removeBookmarkHandler()
{
    // The two buttons of the window do the same: the refresh at the end of
    // the toggle leaves them matching the flag of the page in view.
    addBookmarkHandler();
}

} // namespace tarvelo
