#include "quicksnapshotsource.h"

#include "about/aboutlog.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

namespace tarvelo {

namespace {

// Items declared in a window hang off its content item visually, though not
// always as QObject children: the search follows the item tree.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

} // namespace

void QuickSnapshotSource::capture(QSize size, QObject *context, std::function<void(const QImage &)> done)
{
    QQuickWindow *window = m_window ? m_window() : nullptr;
    QQuickItem *root = window ? findItem(window->contentItem(), QStringLiteral("ROOT")) : nullptr;
    if (!root) {
        qCWarning(lcAbout) << "no stage to capture";
        return;
    }
    // The grab renders the item's own tree at the requested size, so the
    // letterbox scale of the window plays no part.
    const QSharedPointer<QQuickItemGrabResult> grab = root->grabToImage(size);
    if (!grab) {
        qCWarning(lcAbout) << "the stage cannot be captured now";
        return;
    }
    // The connection keeps the grab alive until it has answered, and lets it
    // go once the event that delivered the picture is over.
    auto holder = std::make_shared<QSharedPointer<QQuickItemGrabResult>>(grab);
    QObject::connect(grab.data(), &QQuickItemGrabResult::ready, context, [holder, done = std::move(done)] {
        if (!*holder)
            return;
        done((*holder)->image());
        QMetaObject::invokeMethod(qApp, [holder] { holder->reset(); }, Qt::QueuedConnection);
    });
}

} // namespace tarvelo
