#pragma once

#include "reader/contentelement.h"

#include <QList>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("bookmarks/bookrow.h")

namespace tarvelo {

class BookRow;

// The bookmark list window (mcWinBookList): whether it is shown, which of its
// add and remove buttons is shown, and the rows of its row container.
class BookListWindow : public ContentElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("placed by the bookmark component")
    Q_PROPERTY(bool btnAddBookMarkVisible READ btnAddBookMarkVisible NOTIFY buttonsChanged)
    Q_PROPERTY(bool btnRemoveBookmarkVisible READ btnRemoveBookmarkVisible NOTIFY buttonsChanged)
    Q_PROPERTY(QQmlListProperty<tarvelo::BookRow> rows READ rowList NOTIFY rowsChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY rowsChanged)

public:
    // The first row sits below the window's own bar at the top of the container.
    static constexpr double kFirstRowY = 162;
    static constexpr double kRowHeight = 120;

    explicit BookListWindow(QObject *parent = nullptr);

    bool btnAddBookMarkVisible() const { return m_addVisible; }
    bool btnRemoveBookmarkVisible() const { return m_removeVisible; }
    void setButtons(bool addVisible, bool removeVisible);
    void swapButtons() { setButtons(m_removeVisible, m_addVisible); }

    const QList<BookRow *> &rows() const { return m_rows; }
    // Height of what the container holds: the bar above the rows and the rows.
    double contentHeight() const { return kFirstRowY + m_rowsHeight; }
    // Replaces every row by one row per page, in the order given, each
    // directly below the one before. The old rows go once the current event
    // is done with them: a row's own button may be what asked for this.
    const QList<BookRow *> &rebuildRows(const QList<int> &pages);
    BookRow *rowOf(int num) const;

signals:
    void buttonsChanged();
    void rowsChanged();

private:
    QQmlListProperty<BookRow> rowList();

    bool m_addVisible = true;
    bool m_removeVisible = true;
    QList<BookRow *> m_rows;
    // What the rows take up together in the container.
    double m_rowsHeight = 0;
};

} // namespace tarvelo
