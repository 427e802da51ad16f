#pragma once

#include "content/contentpack.h"
#include "recitation/audio/splicerecording.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarvelo {

struct Reciter;
class VerseShares;

// A page recited by a reciter: its track's cue row and the stretches of the
// reciter's files its recording is made of, laid end to end with nothing
// between them. Each segment runs from the frame boundary nearest its first
// sample to the one nearest its last, so a cue falls within half a frame of
// the verse's end; a segment the reciter lacks is two silent frames, passed
// over with a word to the listener.
struct ReciterPagePlan
{
    TrackCues cues;
    QList<SpliceRecording::Stretch> stretches;
    QList<int> missing; // segments with nothing to recite

    // Nothing when the built-in cue row does not match the page's segments.
    static std::optional<ReciterPagePlan> make(const Reciter &reciter, const QString &folder, const PageContent &page,
                                               const TrackCues &builtIn, const VerseShares &shares);
};

} // namespace tarvelo
