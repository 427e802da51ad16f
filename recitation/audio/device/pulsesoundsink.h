#pragma once

#include "recitation/audio/soundsink.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

struct pa_context;
struct pa_glib_mainloop;
struct pa_stream;

namespace tarvelo {

// Plays through a PulseAudio sound server (or one that speaks its protocol)
// with libpulse, on the app's own event loop: it has no thread of its own, and
// the server asks for samples whenever its buffer has room for a request's
// worth, so the process wakes a few times a second to feed it instead of at a
// feed timer's pace.
//
// The buffer is long: the played position comes from the server's own timing
// reports (what the device has read, less its latency, run on by the clock
// between reports), so its length does not make frame ticks stray from the
// sound, and a stop or a jump ends the stream, which drops what it holds.
class PulseSoundSink : public QObject, public SoundSink
{
    Q_OBJECT
public:
    // About this much audio waits for the device; the server asks again each
    // time a request's worth of it has been played.
    static constexpr int kBufferMs = 400;
    static constexpr int kRequestMs = 100;

    // Whether a sound server answers and which device it plays to (its
    // description in found), asked without the app's event loop; then a sink
    // whose own connection is made on that loop. nullptr and why not in found
    // when no server answers, or when the app's event loop is not one libpulse
    // can run on.
    static std::unique_ptr<PulseSoundSink> open(QString &found);

    ~PulseSoundSink() override;

    void start(PcmSource *source) override;
    void stop() override;
    bool isActive() const override { return m_source != nullptr; }
    qint64 playedSamples() const override;
    qint64 bufferSamples() const override;

private:
    PulseSoundSink();

    void connectContext();
    void onContextState();
    void openStream();
    void onStreamState();
    void onWriteRequest(size_t bytes);
    void checkEnd();
    void closeStream();
    void fail(const QString &reason);

    pa_glib_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    PcmSource *m_source = nullptr;
    bool m_sourceDone = false;
    qint64 m_given = 0; // samples the source gave in this run
    mutable qint64 m_heard = 0; // the played position last told
    quint64 m_playingSince = 0; // when the device last started playing, or 0
    QTimer m_endTimer;
    std::vector<qint16> m_chunk;
};

} // namespace tarvelo
