#include "mediacontrols.h"

#include "content/contentpack.h"
#include "reader/pagebook.h"
#include "recitation/audio/audioengine.h"
#include "recitation/listeningcontroller.h"
#include "recitation/listeningsettings.h"
#include "recitation/recitationtrack.h"

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {
// Previous within this much of a segment's start goes to the one before.
constexpr qint64 kPreviousWithinUs = 2000000;

qint64 usOfFrames(int frames)
{
    return qint64(frames) * AudioEngine::kSamplesPerFrame * 1000000 / 48000;
}
} // namespace

MediaControls::MediaControls(MediaSession &session, ListeningController &listening, const ContentPack &pack,
                             std::function<QString(int surah)> chapterName, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_listening(listening)
    , m_pack(pack)
    , m_chapterName(std::move(chapterName))
{
    m_session.setPositionSource([this] { return positionUs(); });
    connect(&m_listening, &ListeningController::stateChanged, this, &MediaControls::publish);
    connect(m_listening.settings(), &ListeningSettings::changed, this, &MediaControls::publish);
    connect(&m_session, &MediaSession::playRequested, this, &MediaControls::play);
    connect(&m_session, &MediaSession::pauseRequested, &m_listening, &ListeningController::pause);
    connect(&m_session, &MediaSession::playPauseRequested, this, [this] {
        if (m_listening.isPaused())
            m_listening.resume();
        else
            m_listening.pause();
    });
    connect(&m_session, &MediaSession::stopRequested, this, [this] {
        if (PageBook *book = m_listening.book())
            book->stopAllHandler();
        publish();
    });
    connect(&m_session, &MediaSession::nextRequested, this, &MediaControls::next);
    connect(&m_session, &MediaSession::previousRequested, this, &MediaControls::previous);
    connect(&m_session, &MediaSession::rateRequested, this, &MediaControls::setRate);
}

void MediaControls::setVoiceName(std::function<QString()> voiceName)
{
    m_voiceName = std::move(voiceName);
    publish();
}

MediaSession::Track MediaControls::nowPlaying() const
{
    const RecitationTrack *track = m_listening.currentTrack();
    if (!track)
        return {};
    const int page = track->cues().page;
    const int k = std::max(1, track->verse() > 0 ? track->verse() : m_segment);
    const QList<VerseRef> verses = m_listening.verses().versesOf(page, k);
    MediaSession::Track shown;
    shown.id = QStringLiteral("%1-%2-%3").arg(track->group()).arg(track->number()).arg(k);
    shown.album = QStringLiteral("Tarvelo");
    const QString voice = m_voiceName ? m_voiceName() : QString();
    shown.artist = voice.isEmpty() ? m_pack.voice() : voice;
    shown.lengthUs = usOfFrames(track->cues().frames);
    const int surah = m_listening.verses().surahOfPage(page);
    QString title = m_chapterName(surah);
    if (!verses.isEmpty()) {
        const int first = verses.first().ayah;
        const int last = verses.last().ayah;
        title += first == last ? QStringLiteral(" %1:%2").arg(surah).arg(first)
                               : QStringLiteral(" %1:%2–%3").arg(surah).arg(first).arg(last);
    }
    shown.title = title;
    return shown;
}

qint64 MediaControls::positionUs() const
{
    const RecitationTrack *track = m_listening.currentTrack();
    return track ? usOfFrames(track->frame() - 1) : 0;
}

void MediaControls::publish()
{
    if (const RecitationTrack *track = m_listening.currentTrack();
        track && track->verse() > 0 && (track->verse() != m_segment || track->cues().page != m_segmentPage)) {
        m_segment = track->verse();
        m_segmentPage = track->cues().page;
        m_segmentStartFrame = track->frame();
    }
    const MediaSession::Status status = m_listening.isPaused()    ? MediaSession::Status::Paused
                                        : m_listening.isReciting() ? MediaSession::Status::Playing
                                                                   : MediaSession::Status::Stopped;
    m_session.update(status, nowPlaying(), m_listening.settings()->speed());
}

void MediaControls::play()
{
    if (m_listening.isPaused())
        m_listening.resume();
}

void MediaControls::next()
{
    RecitationTrack *track = m_listening.currentTrack();
    if (!track || m_segment == 0)
        return;
    if (m_segment < track->cues().verseCount())
        track->startAtVerse(m_segment + 1);
    else
        m_listening.goOnToNextPage();
}

void MediaControls::previous()
{
    RecitationTrack *track = m_listening.currentTrack();
    if (!track || m_segment == 0)
        return;
    const bool nearStart = usOfFrames(track->frame() - m_segmentStartFrame) < kPreviousWithinUs;
    const int to = nearStart && m_segment > 1 ? m_segment - 1 : m_segment;
    track->startAtVerse(to);
}

void MediaControls::setRate(double rate)
{
    // The nearest speed the panel offers.
    const QList<double> choices = ListeningSettings::speedChoices();
    const double nearest = *std::min_element(choices.begin(), choices.end(), [rate](double a, double b) {
        return std::abs(a - rate) < std::abs(b - rate);
    });
    m_listening.settings()->setSpeed(nearest);
}

} // namespace tarvelo
