#include "scrollerhold.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace tarvelo {

ScrollerHold::ScrollerHold(QObject *parent)
    : QObject(parent)
{
}

ScrollerHold::~ScrollerHold()
{
    if (m_replaced)
        QGuiApplication::styleHints()->setStartDragDistance(*m_replaced);
}

void ScrollerHold::setDistance(int distance)
{
    if (m_distance == distance)
        return;
    m_distance = distance;
    emit distanceChanged();
    apply();
}

void ScrollerHold::componentComplete()
{
    m_complete = true;
    apply();
}

void ScrollerHold::apply()
{
    if (!m_complete)
        return;
    QStyleHints *hints = QGuiApplication::styleHints();
    if (!m_replaced)
        m_replaced = hints->startDragDistance();
    hints->setStartDragDistance(m_distance);
}

} // namespace tarvelo
