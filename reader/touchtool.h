#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QWindow;

namespace tarvelo {

// One pointer event of the adapter: its kind and its position in stage units
// with the press counter.
struct TouchToolEvent
{
    enum Type { TOUCH_DOWN = 1, TOUCH_MOVE = 2, TOUCH_UP = 3 };
    struct Params
    {
        double x = 0;
        double y = 0;
        int z = 0; // the press counter of the latest press
    };

    Type type = TOUCH_DOWN;
    Params params;
};

// Observes every pointer press, move and release over the whole window and
// passes each on with the press counter. It never consumes an event: the
// controls under the pointer receive it as well.
class TouchTool : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    // Live debug blobs for drawing: {x, y, colour} maps, in order of creation.
    Q_PROPERTY(QVariantList blobs READ blobs NOTIFY blobsChanged)
public:
    using ToStage = std::function<QPointF(QPointF windowPos)>;

    explicit TouchTool(QObject *owner);
    ~TouchTool() override;

    // Starts listening to the window's pointer events; toStage maps window
    // coordinates to stage units. Without a window (model tests), pointer
    // events are fed through press/move/release.
    void InitTouchMode(QWindow *window = nullptr, ToStage toStage = {});

    void press(QPointF stagePos);
    void move(QPointF stagePos);
    void release(QPointF stagePos);

    int pressCount() const { return m_pressCount; }
    QVariantList blobs() const;
    static QColor blobColour(int pressNumber);

signals:
    void touchDown(const tarvelo::TouchToolEvent &event);
    void touchMove(const tarvelo::TouchToolEvent &event);
    void touchUp(const tarvelo::TouchToolEvent &event);
    void blobsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Blob
    {
        int press;
        QPointF pos;
    };
    TouchToolEvent makeEvent(TouchToolEvent::Type type, QPointF pos) const;

    QObject *m_owner;
    QPointer<QWindow> m_window;
    ToStage m_toStage;
    int m_pressCount = 0;
    bool m_pressed = false;
    QList<Blob> m_blobs;
};

} // namespace tarvelo
