#include "booklistwindow.h"

#include "bookmarks/bookrow.h"

namespace tarvelo {

BookListWindow::BookListWindow(QObject *parent)
    : ContentElement(true, parent)
{
}

void BookListWindow::setButtons(bool addVisible, bool removeVisible)
{
    if (m_addVisible == addVisible && m_removeVisible == removeVisible)
        return;
    m_addVisible = addVisible;
    m_removeVisible = removeVisible;
    emit buttonsChanged();
}

const QList<BookRow *> &BookListWindow::rebuildRows(const QList<int> &pages)
{
    for (BookRow *row : std::as_const(m_rows))
        row->deleteLater();
    m_rows.clear();
    m_rowsHeight = 0;
    for (const int num : pages) {
        // Each row goes where the rows already in the container end.
        m_rows.append(new BookRow(num, 0, kFirstRowY + m_rowsHeight, this));
        m_rowsHeight += kRowHeight;
    }
    emit rowsChanged();
    return m_rows;
}

BookRow *BookListWindow::rowOf(int num) const
{
    for (BookRow *row : m_rows)
        if (row->num() == num)
            return row;
    return nullptr;
}

QQmlListProperty<BookRow> BookListWindow::rowList()
{
    return QQmlListProperty<BookRow>(
        this, &m_rows,
        [](QQmlListProperty<BookRow> *list) { return static_cast<QList<BookRow *> *>(list->data)->size(); },
        [](QQmlListProperty<BookRow> *list, qsizetype i) { return static_cast<QList<BookRow *> *>(list->data)->at(i); });
}

} // namespace tarvelo
