#pragma once

#include "recitation/audio/audiooutput.h"

#include <QList>

#include <vector>

namespace tarvelo {

// An output the test plays by hand: nothing is heard until play() says so.
// It decodes what it plays and can keep it, so a test sees the very samples a
// listener would have heard.
class FakeAudioOutput : public AudioOutput
{
    Q_OBJECT
public:
    using AudioOutput::AudioOutput;

    void start(PcmSource *source) override;
    void stop() override;
    bool isActive() const override { return m_source != nullptr; }
    qint64 playedSamples() const override { return m_played; }

    // Hears up to count more samples of the current source; returns how many
    // there were. When the source runs dry, finished() follows at once.
    qint64 play(qint64 count);
    // The device gives up now.
    void fail(const QString &reason);

    // Keep every sample heard from now on (across starts), in heard().
    void keepHeard(bool keep) { m_keep = keep; }
    const std::vector<qint16> &heard() const { return m_heard; }

    int startCount() const { return m_starts; }
    int stopCount() const { return m_stops; }

private:
    PcmSource *m_source = nullptr;
    qint64 m_played = 0;
    bool m_keep = false;
    std::vector<qint16> m_heard;
    std::vector<qint16> m_chunk;
    int m_starts = 0;
    int m_stops = 0;
};

} // namespace tarvelo
