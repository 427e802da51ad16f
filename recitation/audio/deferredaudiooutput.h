#pragma once

#include "recitation/audio/audiooutput.h"

#include <QString>

#include <functional>
#include <memory>

namespace tarvelo {

class AppClock;

// Makes the real output only when something is first played: finding and
// opening the sound device costs start-up time that a reader who never taps a
// verse should not pay.
//
// Without a sound output (none at all, or the device went away) recitation
// goes on silently, on the app clock, and the device is tried again: every
// few seconds while a recording runs, and at the next start. When it answers
// again, the run goes on through it (replaced()). soundOutputChanged() tells
// each change, for the notice to the user.
class DeferredAudioOutput : public AudioOutput
{
    Q_OBJECT
public:
    // What opening found: an output, and why there is no sound output (it then
    // plays silently), or nothing when it is one that sounds or that is
    // silent by design (virtual time).
    struct Opened
    {
        std::unique_ptr<AudioOutput> output;
        QString missing;
    };
    using Opener = std::function<Opened()>;

    static constexpr int kRetryMs = 2000;

    DeferredAudioOutput(AppClock &clock, Opener open, QObject *parent = nullptr);
    ~DeferredAudioOutput() override;

    void start(PcmSource *source) override;
    void stop() override;
    bool isActive() const override { return m_real && m_real->isActive(); }
    // What the output in use heard; once it failed, what it had heard when
    // last asked, until the run starts again.
    qint64 playedSamples() const override;

signals:
    void soundOutputChanged(bool available, const QString &why);

private:
    void use(std::unique_ptr<AudioOutput> output);
    void open();
    // Starts the output in use; false, and why, when it fails at once.
    bool startReal(PcmSource *source, QString *why);
    void goSilent(const QString &why);
    void onRealFailed(const QString &reason);
    void scheduleRetry();
    void retry();
    // Tells a change of whether there is sound (a device that failed as a
    // warning, one not found as information).
    void setMissing(bool missing, const QString &why, bool failed = false);

    AppClock &m_clock;
    Opener m_open;
    std::unique_ptr<AudioOutput> m_real;
    PcmSource *m_source = nullptr;
    mutable qint64 m_played = 0;
    bool m_stale = false;     // the output in use failed while idle
    bool m_missing = false;   // the output in use is a silent stand-in for a missing device
    bool m_told = false;      // the last change told was that there is no sound
    double m_lastTryMs = -1e9;
    bool m_retryArmed = false;
    bool m_starting = false;
    QString m_failedWhileStarting;
};

} // namespace tarvelo
