#pragma once

#include "recitation/audio/soundsink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class QAudioSink;
class QIODevice;

namespace tarvelo {

// Plays through a sound device with Qt Multimedia's QAudioSink.
//
// The sink is fed by this class (push mode) rather than left to pull: a start then
// fills the device buffer at once, so the first sample sounds as soon as the device
// takes it, and a loop jump costs no more than the device's own start. The buffer
// is kept short: a stop or a jump closes the stream and drops what it holds
// anyway, but with PulseAudio the sound server sets the device's latency from
// this request too, and the sink reports the played position less the mean of
// its last latency readings, which strays by up to half that latency. Asked for
// 200 ms a frame tick strays 50 ms from its sound, for 500 ms 200 ms (a device
// the stream has to itself; bench_audio, BM_FrameTicksOnSoundDevice).
class QtSoundSink : public QObject, public SoundSink
{
    Q_OBJECT
public:
    // What the device is asked for: about this much audio waits in its buffer.
    static constexpr int kBufferMs = 80;

    explicit QtSoundSink(const QAudioDevice &device, QObject *parent = nullptr);
    ~QtSoundSink() override;

    // Mono, 48 kHz, 16-bit: what recordings decode to.
    static QAudioFormat sampleFormat();

    void start(PcmSource *source) override;
    void stop() override;
    bool isActive() const override { return m_source != nullptr; }
    qint64 playedSamples() const override;

    qint64 bufferSamples() const override;

private:
    void feed();
    void onStateChanged();
    void fail(const QString &reason);

    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_io = nullptr;
    PcmSource *m_source = nullptr;
    bool m_sourceDone = false;
    qint64 m_given = 0;  // samples the source gave in this run
    QTimer m_feedTimer;
    std::vector<qint16> m_chunk;
};

} // namespace tarvelo
