#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>

namespace tarvelo {

// Draws the application root into a picture of the given size in stage
// units. The picture may come later (a renderer draws it on its next frame);
// done is not called once context is gone.
class SnapshotSource
{
public:
    virtual ~SnapshotSource() = default;
    virtual void capture(QSize size, QObject *context, std::function<void(const QImage &)> done) = 0;
};

} // namespace tarvelo
