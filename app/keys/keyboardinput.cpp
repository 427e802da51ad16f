#include "keyboardinput.h"

#include "app/keys/readerkeys.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

#include <algorithm>

namespace tarvelo {

namespace {

const QString kStage = QStringLiteral("ROOT");

bool takesPart(const QQuickItem *item)
{
    return item->isVisible() && item->isEnabled() && item->opacity() > 0.0;
}

// The topmost shown item of that name, or nullptr.
QQuickItem *findShown(QQuickItem *item, const QString &name)
{
    if (!item->isVisible() || item->opacity() <= 0.0)
        return nullptr;
    QQuickItem *found = item->objectName() == name ? item : nullptr;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *inChild = findShown(child, name))
            found = inChild;
    return found;
}

// A block of the Tab order: one control, or a tab group's controls in their
// own order, placed by the area it covers.
struct Block
{
    QRectF area;
    QList<QQuickItem *> items;
};

void collectInOrder(QQuickItem *item, QList<QQuickItem *> &out)
{
    for (QQuickItem *child : item->childItems()) {
        if (!takesPart(child))
            continue;
        if (child->activeFocusOnTab())
            out.append(child);
        collectInOrder(child, out);
    }
}

void collectBlocks(QQuickItem *item, QList<Block> &out)
{
    for (QQuickItem *child : item->childItems()) {
        if (!takesPart(child))
            continue;
        const QRectF area = child->mapRectToScene(QRectF(0, 0, child->width(), child->height()));
        if (child->property("tabGroup").toBool()) {
            Block block{area, {}};
            collectInOrder(child, block.items);
            if (!block.items.isEmpty())
                out.append(block);
            continue;
        }
        if (child->activeFocusOnTab())
            out.append(Block{area, {child}});
        collectBlocks(child, out);
    }
}

// Rows from top to bottom; within a row, in the reading direction.
QList<QQuickItem *> inReadingOrder(QList<Block> blocks, bool rightToLeft)
{
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const Block &a, const Block &b) { return a.area.top() < b.area.top(); });
    QList<QQuickItem *> order;
    for (qsizetype first = 0; first < blocks.size();) {
        const double rowBottom = blocks[first].area.bottom();
        qsizetype end = first + 1;
        while (end < blocks.size() && blocks[end].area.center().y() < rowBottom)
            ++end;
        std::stable_sort(blocks.begin() + first, blocks.begin() + end, [rightToLeft](const Block &a, const Block &b) {
            return rightToLeft ? a.area.right() > b.area.right() : a.area.left() < b.area.left();
        });
        for (qsizetype i = first; i < end; ++i)
            order.append(blocks[i].items);
        first = end;
    }
    return order;
}

} // namespace

bool pressAccessibly(QQuickItem *item)
{
    QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
    if (!actions)
        return false;
    const QStringList names = actions->actionNames();
    for (const QString &action : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
        if (names.contains(action)) {
            actions->doAction(action);
            return true;
        }
    }
    return false;
}

KeyboardInput::KeyboardInput(QQuickWindow &window, ReaderKeys &keys, std::function<bool()> rightToLeft,
                             std::function<void(bool)> keyboardInUse, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_keys(keys)
    , m_rightToLeft(std::move(rightToLeft))
    , m_keyboardInUse(std::move(keyboardInUse))
{
    m_window.installEventFilter(this);
    connect(&m_window, &QQuickWindow::afterAnimating, this, &KeyboardInput::followOverlays);
    connect(&m_window, &QQuickWindow::activeFocusItemChanged, this, [this] {
        m_focusEarlier = m_focusNow;
        m_focusNow = m_window.activeFocusItem();
    });
}

KeyboardInput::~KeyboardInput()
{
    m_window.removeEventFilter(this);
}

QQuickItem *KeyboardInput::scope() const
{
    const QString overlay = m_keys.topOverlay();
    QQuickItem *item = overlay.isEmpty() ? nullptr : findShown(m_window.contentItem(), overlay);
    if (!item)
        item = findShown(m_window.contentItem(), kStage);
    return item ? item : m_window.contentItem();
}

QList<QQuickItem *> KeyboardInput::tabOrder() const
{
    QList<Block> blocks;
    collectBlocks(scope(), blocks);
    return inReadingOrder(blocks, m_rightToLeft && m_rightToLeft());
}

void KeyboardInput::moveFocus(int step)
{
    const QList<QQuickItem *> order = tabOrder();
    if (order.isEmpty())
        return;
    const qsizetype at = order.indexOf(m_window.activeFocusItem());
    qsizetype next = 0;
    if (at >= 0)
        next = (at + step + order.size()) % order.size();
    else if (step < 0)
        next = order.size() - 1;
    order[next]->forceActiveFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void KeyboardInput::followOverlays()
{
    const QString overlay = m_keys.topOverlay();
    if (overlay == m_overlay)
        return;
    const bool opened = !overlay.isEmpty();
    if (opened && m_overlay.isEmpty()) {
        QQuickItem *view = findShown(m_window.contentItem(), overlay);
        const bool takenAlready = view && m_focusNow && view->isAncestorOf(m_focusNow);
        m_focusBefore = takenAlready ? m_focusEarlier : m_focusNow;
    }
    m_overlay = overlay;
    if (opened) {
        // A field that took the focus itself keeps it.
        const QList<QQuickItem *> order = tabOrder();
        if (!order.isEmpty() && !order.contains(m_window.activeFocusItem()))
            order.first()->forceActiveFocus(Qt::PopupFocusReason);
        return;
    }
    QQuickItem *before = m_focusBefore;
    m_focusBefore.clear();
    if (before && takesPart(before) && before->activeFocusOnTab())
        before->forceActiveFocus(Qt::PopupFocusReason);
    else if (QQuickItem *focused = m_window.activeFocusItem(); focused && focused != m_window.contentItem())
        focused->setFocus(false);
}

bool KeyboardInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window)
        return false;
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) && m_keyboardInUse)
        m_keyboardInUse(false);
    if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        return m_keys.wheel(wheel->angleDelta().y(), wheel->pixelDelta().y());
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (m_keyboardInUse)
        m_keyboardInUse(true);
    QQuickItem *focused = m_window.activeFocusItem();
    ReaderKeys::Focus focus = ReaderKeys::Focus::None;
    if (focused && focused != m_window.contentItem() && takesPart(focused)) {
        if (focused->flags() & QQuickItem::ItemAcceptsInputMethod)
            focus = ReaderKeys::Focus::Field;
        else if (focused->activeFocusOnTab())
            focus = ReaderKeys::Focus::Control;
    }
    switch (m_keys.press(key->key(), key->modifiers(), focus)) {
    case ReaderKeys::Outcome::Ignored:
        return false;
    case ReaderKeys::Outcome::Handled:
        return true;
    case ReaderKeys::Outcome::FocusNext:
        moveFocus(1);
        return true;
    case ReaderKeys::Outcome::FocusPrevious:
        moveFocus(-1);
        return true;
    case ReaderKeys::Outcome::PressFocused:
        pressAccessibly(focused);
        return true;
    }
    return false;
}

} // namespace tarvelo
