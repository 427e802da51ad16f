#include "deferredaudiooutput.h"

#include "core/clock.h"
#include "nullaudiooutput.h"
#include "recitationlog.h"

namespace tarvelo {

DeferredAudioOutput::DeferredAudioOutput(AppClock &clock, Opener open, QObject *parent)
    : AudioOutput(parent)
    , m_clock(clock)
    , m_open(std::move(open))
{
}

DeferredAudioOutput::~DeferredAudioOutput() = default;

void DeferredAudioOutput::use(std::unique_ptr<AudioOutput> output)
{
    if (m_real) {
        // It may be the one telling of its failure right now: it goes once
        // that is done.
        m_real->stop();
        disconnect(m_real.get(), nullptr, this, nullptr);
        m_real.release()->deleteLater();
    }
    m_real = std::move(output);
    connect(m_real.get(), &AudioOutput::finished, this, &AudioOutput::finished);
    connect(m_real.get(), &AudioOutput::failed, this, &DeferredAudioOutput::onRealFailed);
}

void DeferredAudioOutput::open()
{
    m_stale = false;
    m_lastTryMs = m_clock.nowMs();
    Opened opened = m_open();
    use(std::move(opened.output));
    m_missing = !opened.missing.isEmpty();
    if (m_missing)
        setMissing(true, opened.missing);
}

qint64 DeferredAudioOutput::playedSamples() const
{
    if (m_real && m_real->isActive())
        m_played = m_real->playedSamples();
    return m_played;
}

void DeferredAudioOutput::start(PcmSource *source)
{
    m_source = source;
    m_played = 0;
    if (!m_real || m_stale || (m_missing && m_clock.nowMs() - m_lastTryMs >= kRetryMs))
        open();
    // A device that will not start is opened afresh once; if that will not
    // start either, this run goes on without sound.
    QString why;
    if (!startReal(source, &why)) {
        open();
        if (!startReal(source, &why)) {
            goSilent(why);
            m_real->start(source);
        }
    }
    if (m_missing)
        scheduleRetry();
    else
        setMissing(false, {});
}

bool DeferredAudioOutput::startReal(PcmSource *source, QString *why)
{
    m_starting = true;
    m_real->start(source);
    m_starting = false;
    *why = std::exchange(m_failedWhileStarting, QString());
    return why->isEmpty();
}

void DeferredAudioOutput::stop()
{
    m_source = nullptr;
    if (m_real)
        m_real->stop();
}

void DeferredAudioOutput::goSilent(const QString &why)
{
    use(std::make_unique<NullAudioOutput>(m_clock));
    m_missing = true;
    setMissing(true, why, true);
}

void DeferredAudioOutput::onRealFailed(const QString &reason)
{
    if (m_starting) {
        m_failedWhileStarting = reason;
        return;
    }
    if (!m_source) {
        m_stale = true; // the next start opens it again
        return;
    }
    goSilent(reason);
    scheduleRetry();
    emit replaced(reason);
}

void DeferredAudioOutput::scheduleRetry()
{
    if (m_retryArmed)
        return;
    m_retryArmed = true;
    m_clock.singleShot(kRetryMs, this, [this] {
        m_retryArmed = false;
        retry();
    });
}

void DeferredAudioOutput::retry()
{
    if (!m_missing || !m_source)
        return; // the next start tries again
    m_lastTryMs = m_clock.nowMs();
    Opened opened = m_open();
    if (!opened.missing.isEmpty()) {
        scheduleRetry();
        return;
    }
    // The device answers again: the run moves over to it where it is.
    use(std::move(opened.output));
    m_missing = false;
    emit replaced(QStringLiteral("the sound output is back"));
}

void DeferredAudioOutput::setMissing(bool missing, const QString &why, bool failed)
{
    // Told once an outage, however often the device is tried meanwhile.
    if (missing == m_told)
        return;
    m_told = missing;
    const QString silent = why + QStringLiteral(": recordings play silently on the app clock");
    if (missing && failed)
        qCWarning(lcRecitation).noquote() << silent;
    else if (missing)
        qCInfo(lcRecitation).noquote() << silent;
    else
        qCInfo(lcRecitation) << "the sound output is back";
    emit soundOutputChanged(!missing, why);
}

} // namespace tarvelo
