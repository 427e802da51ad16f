#pragma once

#include "recitation/tracksound.h"

#include <QStringList>

#include <memory>

namespace tarvelo {

// A track's sound that only writes down what the track asked of it:
// "play F" and "stop". cut() stands for the global silence.
class TrackSoundDouble : public TrackSound
{
public:
    struct Calls
    {
        QStringList list;
        bool playing = false;
        bool cut = false;
    };

    explicit TrackSoundDouble(std::shared_ptr<Calls> calls) : m_calls(std::move(calls)) {}

    void play(int frame) override
    {
        m_calls->list.append(QStringLiteral("play %1").arg(frame));
        m_calls->playing = true;
        m_calls->cut = false;
    }
    void stop() override
    {
        m_calls->list.append(QStringLiteral("stop"));
        m_calls->playing = false;
    }
    bool wasCut() const override { return m_calls->playing && m_calls->cut; }
    bool isHeard() const override { return m_calls->playing && !m_calls->cut; }

private:
    std::shared_ptr<Calls> m_calls;
};

} // namespace tarvelo
