#include "reciterpageplan.h"

#include "recitation/audio/audioengine.h"
#include "recitation/reciters/reciter.h"
#include "recitation/reciters/verseshares.h"

#include <cmath>

namespace tarvelo {

namespace {
constexpr qint64 kFrame = AudioEngine::kSamplesPerFrame;
constexpr qint64 kSamplesPerMs = Recording::kSampleRate / 1000;

qint64 nearestBoundary(qint64 sample)
{
    return (sample + kFrame / 2) / kFrame;
}
} // namespace

std::optional<ReciterPagePlan> ReciterPagePlan::make(const Reciter &reciter, const QString &folder,
                                                     const PageContent &page, const TrackCues &builtIn,
                                                     const VerseShares &shares)
{
    if (builtIn.verseCount() != page.segments.size())
        return std::nullopt;
    ReciterPagePlan plan;
    plan.cues.track = builtIn.track;
    plan.cues.page = builtIn.page;
    plan.cues.endKind = builtIn.endKind;
    // Frame 1 is the rest position: one silent frame before the first verse.
    plan.stretches.append({QString(), 0, kFrame});
    qint64 at = kFrame;
    for (qsizetype i = 0; i < page.segments.size(); ++i) {
        const int k = page.segments.at(i).k;
        if (k != i + 1)
            return std::nullopt;
        const qint64 first = nearestBoundary(at);
        bool any = false;
        for (const VerseShares::Part &part : shares.partsOf(page.page, k)) {
            const VerseKey verse{part.surah, part.ayah};
            const auto file = reciter.fileOf(verse);
            const auto span = reciter.spanOf(verse);
            if (!file || !span || span->second <= span->first)
                continue;
            const qint64 start = span->first * kSamplesPerMs;
            const qint64 length = (span->second - span->first) * kSamplesPerMs;
            const qint64 from = start + std::llround(double(length) * part.from);
            const qint64 to = start + std::llround(double(length) * part.to);
            if (to <= from)
                continue;
            plan.stretches.append({folder + QLatin1Char('/') + *file, from, to - from});
            at += to - from;
            any = true;
        }
        if (!any)
            plan.missing.append(k);
        qint64 last = nearestBoundary(at);
        if (last - first < 2) {
            // A cue needs a frame of its own after the verse's start.
            const qint64 pad = (first + 2) * kFrame - at;
            plan.stretches.append({QString(), 0, pad});
            at += pad;
            last = first + 2;
        }
        plan.cues.starts.append(int(first) + 1);
        plan.cues.cues.append(int(last));
    }
    // Two frames of silence after the last cue, so the track's end is heard to come.
    plan.cues.frames = plan.cues.cues.last() + 2;
    plan.stretches.append({QString(), 0, qint64(plan.cues.frames) * kFrame - at});
    return plan;
}

} // namespace tarvelo
