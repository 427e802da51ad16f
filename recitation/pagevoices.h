#pragma once

#include "content/contentpack.h"
#include "recitation/tracksound.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tarvelo {

// Which voice a page's recitation track is heard in. The built-in voice is
// the content pack's recording with its cue table; another voice brings its
// own cues and sound for the page.
class PageVoices : public QObject
{
    Q_OBJECT
public:
    struct Voice
    {
        TrackCues cues;
        std::unique_ptr<TrackSound> sound;
        // The page's segments the voice cannot recite, by hotspot number.
        QList<int> missing;
    };

    using QObject::QObject;

    // The page's voice, or nothing for the built-in one; builtIn is the
    // built-in voice's cue row of the page.
    virtual std::optional<Voice> voiceFor(const PageContent &page, const TrackCues &builtIn) = 0;
    // The voice's name as listeners see it, empty for the built-in one.
    virtual QString voiceName() const = 0;
    // Track verse k of page was reached, a segment the voice lacks: the
    // listener is told it is skipped.
    virtual void skipped(int page, int k) = 0;

signals:
    // Another voice was chosen: every track takes its new voice.
    void changed();
    // Verses of the chosen voice came in (a download): a track whose page
    // holds them takes its voice again, unless it is reciting a verse it had.
    void versesArrived(const QList<int> &codes);
};

} // namespace tarvelo
