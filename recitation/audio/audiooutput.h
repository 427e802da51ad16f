#pragma once

#include <QObject>
#include <QString>

namespace tarvelo {

class PcmSource;

// Somewhere samples go to be heard (a sound device, or nowhere at the pace of the
// app clock). An output plays one source at a time and says how much of it has
// actually been heard, which is what recitation frames are paced by.
class AudioOutput : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSampleRate = 48000;

    using QObject::QObject;

    // Drops whatever is still buffered and plays source from now on; the played
    // count starts again from zero. The source must outlive the run (until stop(),
    // the next start(), finished() or failed()).
    virtual void start(PcmSource *source) = 0;
    // Silence at once: buffered audio is dropped and the source is let go.
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // Samples of the current source heard since start(); never more than it gave.
    virtual qint64 playedSamples() const = 0;

signals:
    // The source ran dry and all it gave has been heard; the output has stopped.
    void finished();
    // The device gave up; the output has stopped.
    void failed(const QString &reason);
    // The run's samples now go elsewhere (the sound device went away, or came
    // back): whoever plays starts the run again, from where it was heard.
    void replaced(const QString &why);
};

} // namespace tarvelo
