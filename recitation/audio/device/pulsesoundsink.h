#pragma once

#include "recitation/audio/soundsink.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace tarvelo {

// Plays through the sound server's default output with libpulse.
//
// Each sink has a connection of its own to the server: when the server goes
// away the sink fails, and a sink opened later connects afresh, so sound
// comes back with the server. (A library that keeps one connection for the
// whole process and gives up on it after one try leaves the app silent.)
//
// The sink is fed by this class from the app's thread: a start fills the
// stream's buffer at once, so the first sample sounds as soon as the server
// takes it, and a loop jump costs no more than the stream's own start. The
// buffer is kept short: a stop or a jump drops what it holds anyway, and the
// server sets the output's latency from this request.
class PulseSoundSink : public QObject, public SoundSink
{
    Q_OBJECT
public:
    // What the stream is asked for: about this much audio waits in its buffer.
    static constexpr int kBufferMs = 80;

    // A sink on a new connection to the sound server; nullptr, and why not in
    // found (or the output's name when it opened).
    static std::unique_ptr<PulseSoundSink> open(QString &found);
    ~PulseSoundSink() override;

    void start(PcmSource *source) override;
    void stop() override;
    bool isActive() const override { return m_source != nullptr; }
    qint64 playedSamples() const override;
    qint64 bufferSamples() const override;

private:
    PulseSoundSink(pa_threaded_mainloop *loop, pa_context *context);
    void feed();
    void fail(const QString &reason);

    pa_threaded_mainloop *m_loop;
    pa_context *m_context;
    pa_stream *m_stream = nullptr;
    PcmSource *m_source = nullptr;
    bool m_sourceDone = false;
    qint64 m_given = 0; // samples the source gave in this run
    QTimer m_feedTimer;
    std::vector<qint16> m_chunk;
};

} // namespace tarvelo
