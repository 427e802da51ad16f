#pragma once

#include <QJsonArray>
#include <QJsonObject>

class QQuickItem;
class QQuickWindow;

namespace tarvelo {

// Instance names of every element visible on screen now, in paint order.
QJsonArray visibleElements(QQuickWindow *window);
// Those of them marked as chosen (a choice of a panel: property `chosen`).
QJsonArray chosenElements(QQuickWindow *window);

// The topmost visible element named `path` ("A/B": B inside A), or nullptr.
QQuickItem *findVisibleElement(QQuickWindow *window, const QString &path);

} // namespace tarvelo
