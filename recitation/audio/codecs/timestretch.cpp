#include "timestretch.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {
constexpr qint64 kFeedSamples = 1024;
constexpr float kScale = 32768.0f;
} // namespace

TimeStretch::TimeStretch(PcmSource &source, double speed)
    : m_source(source)
    , m_speed(speed)
    , m_touch(std::make_unique<soundtouch::SoundTouch>())
{
    m_touch->setSampleRate(Recording::kSampleRate);
    m_touch->setChannels(1);
    m_touch->setTempo(speed);
    // Inside one processing sequence the sound runs at 1×, so a sound can come
    // early by up to the sequence's length × (1 / speed − 1): short sequences
    // keep every cue within a frame of its sound, also at half speed.
    m_touch->setSetting(SETTING_SEQUENCE_MS, 20);
    m_touch->setSetting(SETTING_SEEKWINDOW_MS, 10);
    m_touch->setSetting(SETTING_OVERLAP_MS, 6);
}

TimeStretch::~TimeStretch() = default;

qint64 TimeStretch::sourceHeard(qint64 outputHeard) const
{
    return static_cast<qint64>(std::floor(double(outputHeard) * m_speed + 1e-9));
}

qint64 TimeStretch::read(qint16 *out, qint64 maxSamples)
{
    qint64 got = 0;
    m_floats.resize(static_cast<size_t>(std::max<qint64>(maxSamples, kFeedSamples)));
    while (got < maxSamples) {
        const qint64 ready = m_touch->receiveSamples(m_floats.data(), uint(maxSamples - got));
        for (qint64 i = 0; i < ready; ++i)
            out[got + i] = qint16(std::clamp(m_floats[size_t(i)] * kScale, -32768.0f, 32767.0f));
        got += ready;
        if (got >= maxSamples)
            break;
        if (m_sourceDone) {
            if (m_touch->numSamples() == 0)
                break;
            continue;
        }
        m_in.resize(kFeedSamples);
        const qint64 in = m_source.read(m_in.data(), kFeedSamples);
        for (qint64 i = 0; i < in; ++i)
            m_floats[size_t(i)] = float(m_in[size_t(i)]) / kScale;
        if (in > 0)
            m_touch->putSamples(m_floats.data(), uint(in));
        if (in < kFeedSamples) {
            m_sourceDone = true;
            m_touch->flush(); // what is still inside comes out
        }
    }
    m_given += got;
    return got;
}

qint64 TimeStretch::skip(qint64 maxSamples)
{
    const qint64 wanted = sourceHeard(m_given + maxSamples) - m_skipped;
    const qint64 skipped = m_source.skip(wanted);
    m_skipped += skipped;
    if (skipped < wanted) {
        // The source ended inside the stretch: only its share was "heard".
        const auto share = static_cast<qint64>(std::ceil(double(m_skipped) / m_speed)) - m_given;
        m_given += std::clamp<qint64>(share, 0, maxSamples);
        return std::clamp<qint64>(share, 0, maxSamples);
    }
    m_given += maxSamples;
    return maxSamples;
}

} // namespace tarvelo
