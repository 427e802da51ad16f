#pragma once

#include "recitation/audio/audiooutput.h"

#include <functional>
#include <memory>

namespace tarvelo {

// Makes the real output only when something is first played: finding and
// opening the sound device costs start-up time that a reader who never taps a
// verse should not pay.
class DeferredAudioOutput : public AudioOutput
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<AudioOutput>()>;

    explicit DeferredAudioOutput(Factory factory, QObject *parent = nullptr);

    void start(PcmSource *source) override;
    void stop() override;
    bool isActive() const override { return m_real && m_real->isActive(); }
    qint64 playedSamples() const override { return m_real ? m_real->playedSamples() : 0; }

private:
    Factory m_factory;
    std::unique_ptr<AudioOutput> m_real;
};

} // namespace tarvelo
