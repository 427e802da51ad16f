#include "statereport.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace tarvelo {

namespace {

QList<QQuickItem *> paintOrderChildren(QQuickItem *item)
{
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    return children;
}

bool showsOnScreen(QQuickItem *item, QQuickWindow *window)
{
    if (!item->isVisible() || item->opacity() <= 0.0)
        return false;
    const QRectF onWindow = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return onWindow.intersects(QRectF(QPointF(0, 0), window->size())) || item->width() == 0;
}

// Visits every item that shows on screen, in paint order, with the names of
// its named ancestors.
template<typename Visit>
void walk(QQuickItem *item, QQuickWindow *window, QStringList &ancestors, Visit &&visit)
{
    if (!item->isVisible() || item->opacity() <= 0.0)
        return;
    const bool named = !item->objectName().isEmpty();
    if (named && showsOnScreen(item, window))
        visit(item, ancestors);
    if (named)
        ancestors.append(item->objectName());
    for (QQuickItem *child : paintOrderChildren(item))
        walk(child, window, ancestors, visit);
    if (named)
        ancestors.removeLast();
}

} // namespace

QJsonArray visibleElements(QQuickWindow *window)
{
    QJsonArray names;
    QStringList ancestors;
    walk(window->contentItem(), window, ancestors,
         [&names](QQuickItem *item, const QStringList &) { names.append(item->objectName()); });
    return names;
}

QJsonArray chosenElements(QQuickWindow *window)
{
    QJsonArray names;
    QStringList ancestors;
    walk(window->contentItem(), window, ancestors, [&names](QQuickItem *item, const QStringList &) {
        if (item->property("chosen").toBool())
            names.append(item->objectName());
    });
    return names;
}

QQuickItem *findVisibleElement(QQuickWindow *window, const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    QQuickItem *found = nullptr;
    QStringList ancestors;
    walk(window->contentItem(), window, ancestors, [&](QQuickItem *item, const QStringList &above) {
        if (item->objectName() != parts.last())
            return;
        // Every earlier part of the path must be a named ancestor, in order.
        qsizetype from = 0;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            from = above.indexOf(parts[i], from);
            if (from < 0)
                return;
            ++from;
        }
        found = item; // later in paint order is on top
    });
    return found;
}

} // namespace tarvelo
