#pragma once

#include "app/appshell.h"
#include "reader/pagebook.h"
#include "recitation/audio/audioengine.h"
#include "recitation/audio/recording.h"
#include "recitation/recitationaudio.h"
#include "recitation/recitationtrack.h"
#include "recitation/versehotspotlayer.h"
#include "shellharness.h"

#include <QTest>

#include <functional>

namespace tarvelo {

// The whole app in the reader, on virtual time, on a content pack: by default
// the recitation fixture with recordings, played by the real audio engine
// through its null output.
class ReaderRig : public ShellHarness
{
public:
    static constexpr double kFrameMs = 1000.0 / 24;

    explicit ReaderRig(QString pack = QStringLiteral(TARVELO_RECITATION_PACK),
                       std::shared_ptr<MemoryStoreBackend> store = std::make_shared<MemoryStoreBackend>())
        : ShellHarness(Setup{QStringLiteral("Android"), std::move(pack)}, std::move(store))
    {
    }

    VerseHotspotLayer *layer()
    {
        for (PageParts *part : book()->currentParts())
            if (auto *found = qobject_cast<VerseHotspotLayer *>(part))
                return found;
        return nullptr;
    }
    RecitationTrack *track()
    {
        VerseHotspotLayer *found = layer();
        return found ? found->track() : nullptr;
    }
    AudioEngine &engine() { return app().recitation().engine(); }
    const QList<RecitationEvents::Event> &events() { return app().recitation().events().events(); }

    void toPage(int page)
    {
        book()->showPage(page);
        QCOMPARE(book()->page(), page);
    }
    // A tap on a control of the page book or of the page (hotspots, play-whole,
    // the loop switch), as the page's view sends it.
    void tapPage(const QString &control) { book()->tap(control); }

    // Lets app time pass a frame at a time until done() holds; false when it
    // does not within limitMs.
    bool advanceUntil(const std::function<bool()> &done, double limitMs = 60000)
    {
        for (double spent = 0; spent <= limitMs; spent += kFrameMs / 2) {
            if (done())
                return true;
            advance(kFrameMs / 2);
        }
        return done();
    }
    bool advanceToFrame(int frame)
    {
        return advanceUntil([this, frame] { return track() && track()->frame() == frame; });
    }
    bool advanceToPage(int page)
    {
        return advanceUntil([this, page] { return book()->page() == page; });
    }
};

} // namespace tarvelo
