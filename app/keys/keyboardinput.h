#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QQuickItem;
class QQuickWindow;

namespace tarvelo {

class ReaderKeys;

// The window's side of the keyboard: hands every key and wheel turn to the
// reader's keys before the window delivers it, moves the focus through the
// controls of the screen in reading order, presses the focused control
// through its accessible press action (as a screen reader would), and lets
// an overlay that opens take the focus and give it back when it closes.
// Controls join the Tab order with activeFocusOnTab; an item with the
// property tabGroup keeps its controls in their own order (the verses of a
// page) as one block.
class KeyboardInput : public QObject
{
    Q_OBJECT
public:
    // rightToLeft: whether the interface language reads right to left now;
    // keyboardInUse: told true at every key and false at every tap, for the
    // focus ring, which shows only while the keyboard is in use.
    KeyboardInput(QQuickWindow &window, ReaderKeys &keys, std::function<bool()> rightToLeft,
                  std::function<void(bool)> keyboardInUse = {}, QObject *parent = nullptr);
    ~KeyboardInput() override;

    // The controls that Tab visits now, in order.
    QList<QQuickItem *> tabOrder() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QQuickItem *scope() const;
    void moveFocus(int step);
    void followOverlays();

    QQuickWindow &m_window;
    ReaderKeys &m_keys;
    std::function<bool()> m_rightToLeft;
    std::function<void(bool)> m_keyboardInUse;
    QString m_overlay;
    // What had the focus before the open overlay took it.
    QPointer<QQuickItem> m_focusBefore;
    // The focus now and before its last move: a field that takes the focus
    // as its dialog shows moves it before the dialog is seen to be open.
    QPointer<QQuickItem> m_focusNow;
    QPointer<QQuickItem> m_focusEarlier;
};

// Presses an item through its accessible press action; false when it has none.
bool pressAccessibly(QQuickItem *item);

} // namespace tarvelo
