#include "recitervoices.h"

#include "core/clock.h"
#include "recitation/audio/recitationlog.h"
#include "recitation/audio/codecs.h"
#include "recitation/audio/splicerecording.h"
#include "recitation/recitationaudio.h"
#include "recitation/reciters/reciterlibrary.h"
#include "recitation/reciters/reciterpageplan.h"

namespace tarvelo {

ReciterVoices::ReciterVoices(ReciterLibrary &library, RecitationAudio &audio, const ContentPack &pack,
                             AppClock &clock, std::function<QString(const QString &)> caption, QObject *parent)
    : PageVoices(parent)
    , m_library(library)
    , m_audio(audio)
    , m_pack(pack)
    , m_clock(clock)
    , m_caption(std::move(caption))
    , m_shares(pack)
{
    connect(&m_library, &ReciterLibrary::chosenChanged, this, &PageVoices::changed);
}

std::optional<PageVoices::Voice> ReciterVoices::voiceFor(const PageContent &page, const TrackCues &builtIn)
{
    const Reciter *reciter = m_library.chosen();
    if (!reciter)
        return std::nullopt;
    std::optional<ReciterPagePlan> plan =
        ReciterPagePlan::make(*reciter, m_library.folderOf(reciter->id), page, builtIn, m_shares);
    if (!plan) {
        qCWarning(lcRecitation).noquote() << "page" << page.page << "cannot be laid out for" << reciter->name
                                          << ": the built-in voice recites it";
        return std::nullopt;
    }
    const QString id = QStringLiteral("%1/%2-%3").arg(reciter->id, builtIn.track.group).arg(builtIn.track.number);
    auto sound = m_audio.soundFor(id, [id, stretches = plan->stretches] {
        return std::make_shared<SpliceRecording>(id, stretches, &Codecs::openSoundFile);
    });
    return Voice{plan->cues, std::move(sound), plan->missing};
}

QString ReciterVoices::voiceName() const
{
    const Reciter *reciter = m_library.chosen();
    return reciter ? reciter->name : QString();
}

void ReciterVoices::skipped(int page, int k)
{
    QStringList verses;
    QList<VerseKey> keys;
    for (const VerseShares::Part &part : m_shares.partsOf(page, k)) {
        verses.append(QStringLiteral("%1:%2").arg(part.surah).arg(part.ayah));
        keys.append({part.surah, part.ayah});
    }
    emit lacked(keys);
    m_notice = m_caption(QStringLiteral("reciterSkipped")).replace(QLatin1String("%1"), verses.join(QStringLiteral(", ")));
    emit noticeChanged();
    const quint64 seq = ++m_noticeSeq;
    m_clock.singleShot(int(kNoticeMs), this, [this, seq] {
        if (seq != m_noticeSeq)
            return;
        m_notice.clear();
        emit noticeChanged();
    });
}

} // namespace tarvelo
