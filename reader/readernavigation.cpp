#include "readernavigation.h"

#include "reader/pagebook.h"
#include "reader/pagedialog.h"

#include <cmath>
#include <cstdlib>

namespace tarvelo {

ReaderNavigation::ReaderNavigation(QObject *parent)
    : QObject(parent)
{
}

ReaderNavigation::~ReaderNavigation() = default;

void ReaderNavigation::setPageDialog(std::unique_ptr<PageDialog> dialog)
{
    m_pageDialog = std::move(dialog);
    emit pageDialogChanged();
}

void ReaderNavigation::setPageBook(std::unique_ptr<PageBook> book)
{
    m_pageBook = std::move(book);
    emit pageBookChanged();
}

void ReaderNavigation::close()
{
    if (!m_pageBook && !m_pageDialog)
        return;
    m_pageBook.reset();
    m_pageDialog.reset();
    emit pageBookChanged();
    emit pageDialogChanged();
}

void ReaderNavigation::manageNP()
{
    if (!m_pageBook)
        return;
    const int page = m_pageBook->page();
    const int count = m_pageBook->pageCount();
    m_btnPrevVisible = page != 1;
    m_btnNextVisible = page != count;
    if (m_pageBook->refreshingForEntry())
        m_pauseVisible = false;
    m_pageText = getPageNumber(page);
    emit navigationChanged();
    m_pageBook->hideBookList();
}

QString ReaderNavigation::getPageNumber(int page)
{
    return page < 10 ? QStringLiteral("0%1").arg(page) : QString::number(page);
}

void ReaderNavigation::turnTo(int page)
{
    m_pageBook->showPage(page);
    manageNP();
}

int ReaderNavigation::turnTarget(int page, int direction) const
{
    return m_turnStep ? m_turnStep(page, direction) : page + direction;
}

void ReaderNavigation::nextHandler()
{
    if (m_pageBook && m_pageBook->page() < m_pageBook->pageCount())
        turnTo(turnTarget(m_pageBook->page(), 1));
}

void ReaderNavigation::prevHandler()
{
    if (m_pageBook && m_pageBook->page() > 1)
        turnTo(turnTarget(m_pageBook->page(), -1));
}

// A swipe to the right brings the next page, as a page of this book turns.
void ReaderNavigation::gotoLeft()
{
    nextHandler();
}

void ReaderNavigation::gotoRight()
{
    prevHandler();
}

void ReaderNavigation::touchDown(double x, double y)
{
    m_swipeClaimed = false;
    m_touchOrigin = QPoint(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)));
}

void ReaderNavigation::touchUp(double x, double y)
{
    if (!m_touchOrigin)
        return;
    const QPoint origin = *m_touchOrigin;
    m_touchOrigin.reset();
    if (m_swipeClaimed)
        return;
    const int upX = static_cast<int>(std::trunc(x));
    const int upY = static_cast<int>(std::trunc(y));
    const int dx = std::abs(upX - origin.x());
    const int dy = std::abs(upY - origin.y());
    if (dy >= dx || dx <= kSwipeMinTravel)
        return;
    if (upX > origin.x())
        gotoLeft();
    else
        gotoRight();
}

void ReaderNavigation::openPagePopup()
{
    if (m_pageDialog)
        m_pageDialog->toggle();
}

void ReaderNavigation::setPauseVisible(bool visible)
{
    if (m_pauseVisible == visible)
        return;
    m_pauseVisible = visible;
    emit navigationChanged();
}

void ReaderNavigation::hidePrevOnContents()
{
    if (m_btnPrevVisible && m_pageBook && m_pageBook->page() == 1) {
        m_btnPrevVisible = false;
        emit navigationChanged();
    }
}

void ReaderNavigation::refreshPageText()
{
    if (!m_pageBook)
        return;
    m_pageText = getPageNumber(m_pageBook->page());
    emit navigationChanged();
}

} // namespace tarvelo
