#pragma once

#include "recitation/audio/soundcodecs.h"

#include <memory>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

namespace tarvelo {

// Plays a source faster or slower with its pitch kept (SoundTouch's
// time-stretch), and says which sample of the source a count of heard output
// samples has reached, so that frame ticks stay paced by the source: output
// sample j sounds source sample floor(j × speed) of the run.
class TimeStretch : public SpeedChange
{
public:
    // The source must outlive the stretch. speed: source samples per output sample.
    TimeStretch(PcmSource &source, double speed);
    ~TimeStretch() override;

    qint64 read(qint16 *out, qint64 maxSamples) override;
    // Nobody hears it: the source is skipped at the speed, undecoded.
    qint64 skip(qint64 maxSamples) override;

    double speed() const { return m_speed; }
    qint64 sourceHeard(qint64 outputHeard) const override;

private:
    PcmSource &m_source;
    double m_speed;
    std::unique_ptr<soundtouch::SoundTouch> m_touch;
    std::vector<qint16> m_in;
    std::vector<float> m_floats;
    qint64 m_given = 0;      // output samples handed out or skipped
    qint64 m_skipped = 0;    // source samples skipped
    bool m_sourceDone = false;
};

} // namespace tarvelo
