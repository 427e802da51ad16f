#include "recitationparts.h"

#include "core/clock.h"
#include "content/contentpack.h"
#include "reader/pagebook.h"
#include "recitation/audio/recitationlog.h"
#include "recitation/listeningcontroller.h"
#include "recitation/pagevoices.h"
#include "recitation/recitationaudio.h"
#include "recitation/recitationtrack.h"
#include "recitation/versehotspotlayer.h"

#include <algorithm>

namespace tarvelo {

namespace {

// The page's voice: the chosen one's, or the built-in recording with its cues.
PageVoices::Voice voiceOf(PageBook &book, RecitationAudio &audio, PageVoices *voices, const PageContent &page,
                          const TrackCues &cues)
{
    if (voices) {
        if (std::optional<PageVoices::Voice> voice = voices->voiceFor(page, cues))
            return std::move(*voice);
    }
    return {cues, audio.soundFor(book.pack().recordingPath(cues.track)), {}};
}

RecitationTrack *makeTrack(PageBook &book, RecitationAudio &audio, PageVoices *voices, const PageContent &page,
                           const TrackCues &cues)
{
    PageVoices::Voice voice = voiceOf(book, audio, voices, page, cues);
    auto *track = new RecitationTrack(voice.cues, std::move(voice.sound), book.clock(), book.state(),
                                      [&book] { book.playOn(); });
    if (voices) {
        // A segment the voice lacks is passed over with a word to the listener.
        auto missing = std::make_shared<QList<int>>(voice.missing);
        const int number = page.page;
        QObject::connect(track, &RecitationTrack::verseChanged, track, [track, voices, missing, number] {
            if (track->verse() > 0 && missing->contains(track->verse()))
                voices->skipped(number, track->verse());
        });
        const auto takeVoiceAgain = [&book, &audio, voices, track, missing, page, cues] {
            PageVoices::Voice next = voiceOf(book, audio, voices, page, cues);
            *missing = next.missing;
            track->revoice(next.cues, std::move(next.sound));
        };
        QObject::connect(voices, &PageVoices::changed, track, takeVoiceAgain);
        QList<int> held;
        for (const Segment &segment : page.segments)
            for (const VerseRef &ref : segment.refs)
                held.append(ref.surah * 1000 + ref.ayah);
        QObject::connect(voices, &PageVoices::versesArrived, track,
                         [track, missing, held, takeVoiceAgain](const QList<int> &codes) {
                             const bool mine = std::any_of(codes.cbegin(), codes.cend(),
                                                           [&held](int code) { return held.contains(code); });
                             if (mine && (!track->isRunning() || missing->contains(track->verse())))
                                 takeVoiceAgain();
                         });
    }
    const QString id = QStringLiteral("%1-%2").arg(cues.track.group).arg(cues.track.number);
    RecitationEvents &log = audio.events();
    QObject::connect(track, &RecitationTrack::started, track,
                     [&log, &audio, id](int frame) { log.add(QStringLiteral("start"), id, frame, audio.fileHeard()); });
    QObject::connect(track, &RecitationTrack::resumed, track,
                     [&log, &audio, id](int frame) { log.add(QStringLiteral("resume"), id, frame, audio.fileHeard()); });
    QObject::connect(track, &RecitationTrack::halted, track,
                     [&log, id](int frame) { log.add(QStringLiteral("halt"), id, frame); });
    QObject::connect(track, &RecitationTrack::parked, track,
                     [&log, id] { log.add(QStringLiteral("park"), id); });
    return track;
}

} // namespace

std::function<PageParts *(PageBook &, const PageContent &)> recitationParts(RecitationAudio &audio,
                                                                            ListeningController *listening,
                                                                            PageVoices *voices)
{
    return [&audio, listening, voices](PageBook &book, const PageContent &page) -> PageParts * {
        const TrackCues *cues = page.track ? book.pack().cuesOf(*page.track) : nullptr;
        if (page.track && !cues)
            qCWarning(lcRecitation).noquote() << "page" << page.page << "names track" << page.track->group
                                              << page.track->number << "which has no cues: it stays silent";
        if (!cues && page.variant == 0)
            return nullptr;
        QList<int> verses;
        for (const Segment &segment : page.segments)
            verses.append(segment.k);
        auto *layer = new VerseHotspotLayer(book, page.variant, verses);
        if (cues) {
            RecitationTrack *track = makeTrack(book, audio, voices, page, *cues);
            if (listening)
                listening->adopt(track);
            layer->addTrack(VerseHotspotLayer::trackNames()[0], track);
        }
        layer->setListening(listening);
        return layer;
    };
}

} // namespace tarvelo
