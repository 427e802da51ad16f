#pragma once

#include "about/snapshotsource.h"

#include <functional>

class QQuickWindow;

namespace tarvelo {

// Captures the stage item "ROOT" of the app's window, in its own units
// whatever the window's scale, on the renderer's next frame.
class QuickSnapshotSource : public SnapshotSource
{
public:
    explicit QuickSnapshotSource(std::function<QQuickWindow *()> window) : m_window(std::move(window)) {}
    void capture(QSize size, QObject *context, std::function<void(const QImage &)> done) override;

private:
    std::function<QQuickWindow *()> m_window;
};

} // namespace tarvelo
