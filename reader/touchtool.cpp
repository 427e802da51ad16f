#include "touchtool.h"

#include "reader/touchconfig.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <QWindow>

namespace tarvelo {

namespace {
const QColor kBlobColours[] = {
    QColor(0xFF, 0x00, 0x00), QColor(0x00, 0xFF, 0x00), QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0xFF, 0x00),
    QColor(0xFF, 0x00, 0xFF), QColor(0x00, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xFF),
};
} // namespace

TouchTool::TouchTool(QObject *owner)
    : QObject(owner)
    , m_owner(owner)
{
}

TouchTool::~TouchTool()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void TouchTool::InitTouchMode(QWindow *window, ToStage toStage)
{
    m_toStage = std::move(toStage);
    if (!window || m_window == window)
        return;
    m_window = window;
    window->installEventFilter(this);
}

QColor TouchTool::blobColour(int pressNumber)
{
    return kBlobColours[pressNumber % 7];
}

TouchToolEvent TouchTool::makeEvent(TouchToolEvent::Type type, QPointF pos) const
{
    TouchToolEvent event;
    event.type = type;
    event.params = {pos.x(), pos.y(), m_pressCount};
    return event;
}

void TouchTool::press(QPointF pos)
{
    ++m_pressCount;
    m_pressed = true;
    emit touchDown(makeEvent(TouchToolEvent::TOUCH_DOWN, pos));
    if (Config::SYSTEM_SHOW_BLOBS) {
        m_blobs.append({m_pressCount, pos});
        emit blobsChanged();
    }
}

void TouchTool::move(QPointF pos)
{
    emit touchMove(makeEvent(TouchToolEvent::TOUCH_MOVE, pos));
    if (!Config::SYSTEM_SHOW_BLOBS)
        return;
    for (Blob &blob : m_blobs) {
        if (blob.press == m_pressCount) {
            blob.pos = pos;
            emit blobsChanged();
            return;
        }
    }
}

void TouchTool::release(QPointF pos)
{
    m_pressed = false;
    emit touchUp(makeEvent(TouchToolEvent::TOUCH_UP, pos));
    if (!Config::SYSTEM_SHOW_BLOBS)
        return;
    for (qsizetype i = 0; i < m_blobs.size(); ++i) {
        if (m_blobs[i].press == m_pressCount) {
            m_blobs.removeAt(i);
            emit blobsChanged();
            return;
        }
    }
}

QVariantList TouchTool::blobs() const
{
    QVariantList list;
    for (const Blob &blob : m_blobs)
        list.append(QVariantMap{{QStringLiteral("x"), blob.pos.x()},
                                {QStringLiteral("y"), blob.pos.y()},
                                {QStringLiteral("colour"), blobColour(blob.press)}});
    return list;
}

bool TouchTool::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    const auto stage = [this](QPointF windowPos) { return m_toStage ? m_toStage(windowPos) : windowPos; };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The primary touch point reaches the window as a touch event and,
        // later, as a synthesised mouse event: follow the touch, not both.
        if (static_cast<QMouseEvent *>(event)->source() == Qt::MouseEventNotSynthesized
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            press(stage(static_cast<QMouseEvent *>(event)->position()));
        break;
    case QEvent::MouseMove:
        if (static_cast<QMouseEvent *>(event)->source() == Qt::MouseEventNotSynthesized && m_pressed)
            move(stage(static_cast<QMouseEvent *>(event)->position()));
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->source() == Qt::MouseEventNotSynthesized
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_pressed)
            release(stage(static_cast<QMouseEvent *>(event)->position()));
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->points().isEmpty())
            break;
        const QEventPoint &point = touch->points().first();
        const QPointF pos = stage(point.position());
        if (point.state() == QEventPoint::Pressed)
            press(pos);
        else if (point.state() == QEventPoint::Released && m_pressed)
            release(pos);
        else if (point.state() == QEventPoint::Updated && m_pressed)
            move(pos);
        break;
    }
    default:
        break;
    }
    return false; // observe only
}

} // namespace tarvelo
