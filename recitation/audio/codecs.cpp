/*
 * Passes requests to open a recording or change its speed on to the sound codecs plugin. Each
 * entry point goes through loaded(), whose first call looks for the plugin and whose result, good
 * or bad, stands for the rest of the process. If the plugin is lacking, the openers still return
 * an object, an UndecodedRecording carrying the reason, while changeSpeed() returns nullptr.
 */
#include "codecs.h"

#include "appplugins.h"
#include "recitationlog.h"

#include <QFileInfo>

namespace tarvelo::Codecs {

namespace {

struct Loaded
{
    SoundCodecs *codecs = nullptr;
    QString missing; // why there are none
};

const Loaded &loaded()
{
    // Loaded once, by whichever thread asks first; the others wait for it.
    static const Loaded once = [] {
        Loaded result;
        result.codecs = loadAppPlugin<SoundCodecs>(QStringLiteral("tarvelo_soundcodecs.so"),
                                                   QStringLiteral("sound codecs plugin"), &result.missing);
        if (!result.codecs)
            qCWarning(lcRecitation).noquote() << result.missing + QStringLiteral(": recordings cannot be decoded");
        return result;
    }();
    return once;
}

// What stands for a recording when there is nothing to decode it with.
class UndecodedRecording : public Recording
{
public:
    // completeBaseName() cuts just the last suffix, so a path ending in 002.a.opus gets the id
    // 002.a.
    UndecodedRecording(const QString &path, const QString &why)
        : m_path(path)
        , m_id(QFileInfo(path).completeBaseName())
        , m_error(QStringLiteral("%1: %2").arg(path, why))
    {
    }
    // AudioEngine::play() checks this and ends the run at once, logging errorString() as the
    // reason.
    bool isOpen() const override { return false; }
    QString errorString() const override { return m_error; }
    QString id() const override { return m_id; }
    QString fileAt(qint64) const override { return m_path; }
    qint64 lengthSamples() const override { return 0; }
    qint64 position() const override { return 0; }
    bool seek(qint64) override { return false; }
    qint64 read(qint16 *, qint64) override { return 0; }

private:
    QString m_path;
    QString m_id;
    QString m_error;
};

// how points to a member of SoundCodecs, so both openers share one check for the plugin and one
// fallback.
template <typename Open>
std::unique_ptr<Recording> open(const QString &path, Open how)
{
    const Loaded &codecs = loaded();
    if (!codecs.codecs)
        return std::make_unique<UndecodedRecording>(path, codecs.missing);
    return (codecs.codecs->*how)(path);
}

} // namespace

std::unique_ptr<Recording> openOpus(const QString &path)
{
    return open(path, &SoundCodecs::openOpus);
}

std::unique_ptr<Recording> openSoundFile(const QString &path)
{
    return open(path, &SoundCodecs::openSoundFile);
}

std::unique_ptr<SpeedChange> changeSpeed(PcmSource &source, double speed)
{
    SoundCodecs *codecs = loaded().codecs;
    return codecs ? codecs->changeSpeed(source, speed) : nullptr;
}

} // namespace tarvelo::Codecs
