#include "bookrow.h"

namespace tarvelo {

BookRow::BookRow(int num, double x, double y, QObject *parent)
    : QObject(parent)
    , m_num(num)
    // Plain digits: the list reads "7", not the "07" of the page display.
    , m_txtPageNumber(QString::number(num))
    , m_x(x)
    , m_y(y)
{
}

} // namespace tarvelo
