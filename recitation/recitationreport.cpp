#include "recitationreport.h"

#include "reader/pagebook.h"
#include "recitation/recitationaudio.h"
#include "recitation/recitationtrack.h"
#include "recitation/versehotspotlayer.h"

#include <QJsonValue>

namespace tarvelo {

namespace {

const RecitationTrack *currentTrack(const PageBook *book)
{
    if (!book)
        return nullptr;
    for (PageParts *part : book->currentParts())
        if (auto *layer = qobject_cast<VerseHotspotLayer *>(part); layer && layer->track())
            return layer->track();
    return nullptr;
}

} // namespace

void reportRecitation(const PageBook *book, const RecitationAudio &audio, QJsonObject &state)
{
    QJsonValue track(QJsonValue::Null);
    if (const RecitationTrack *current = currentTrack(book)) {
        track = QJsonObject{
            {QStringLiteral("group"), current->group()},
            {QStringLiteral("number"), current->number()},
            {QStringLiteral("frame"), current->frame()},
            {QStringLiteral("running"), current->isRunning()},
            {QStringLiteral("verse"), current->verse() > 0 ? QJsonValue(current->verse()) : QJsonValue()},
            {QStringLiteral("sounding"), current->isSounding()},
            {QStringLiteral("paused"), current->isPaused()},
        };
    }
    state.insert(QStringLiteral("track"), track);
    state.insert(QStringLiteral("audio"), audio.events().toJson());
    // The file the sound heard now comes from, or null in silence.
    const QString file = audio.fileHeard();
    state.insert(QStringLiteral("soundFile"), file.isEmpty() ? QJsonValue() : QJsonValue(file));
    // The log keeps its last events only; the report says how many went.
    state.insert(QStringLiteral("audioKept"), kLogKept);
    state.insert(QStringLiteral("audioDropped"), audio.events().dropped());
}

} // namespace tarvelo
