#pragma once

#include "audiooutput.h"

namespace tarvelo {

class AppClock;

// Plays to nowhere, at the pace of the app clock: the samples that would have been
// heard by now are taken from the source as the clock moves. On a virtual clock the
// recitation so runs on virtual time, and a long wait plays it out at once.
class NullAudioOutput : public AudioOutput
{
    Q_OBJECT
public:
    explicit NullAudioOutput(AppClock &clock, QObject *parent = nullptr);

    void start(PcmSource *source) override;
    void stop() override;
    bool isActive() const override { return m_source != nullptr; }
    qint64 playedSamples() const override { return m_played; }

private:
    void consumeUpTo(double nowMs);

    AppClock &m_clock;
    PcmSource *m_source = nullptr;
    double m_startMs = 0.0;
    qint64 m_played = 0;
};

} // namespace tarvelo
