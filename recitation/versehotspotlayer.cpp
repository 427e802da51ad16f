#include "versehotspotlayer.h"

#include "core/appstate.h"
#include "reader/readernavigation.h"
#include "reader/pagebook.h"
#include "recitation/listeningcontroller.h"
#include "recitation/recitationtrack.h"

#include <algorithm>
#include <vector>

namespace tarvelo {

namespace {

enum class TapStep { Start, ParkSecondTrack, SetLoopTarget, ShowStopControl };
enum class AutoStop { Never, Always, WithTrack };

// What each variant of the layer does: reset of the loop target on entry,
// auto-continue and when it shows the stop control, the steps of a tap in
// their order, and whether it holds the play-whole control.
struct VariantRules
{
    bool resetsLoopTarget = false;
    bool autoContinues = false;
    AutoStop autoStop = AutoStop::Never;
    std::vector<TapStep> tapSteps;
    bool holdsPlayWhole = false;
};

const VariantRules &rulesOf(int variant)
{
    using enum TapStep;
    static const std::array<VariantRules, 9> rules = {{
        {}, // 0: tracks without a layer
        {true, false, AutoStop::Never, {Start, SetLoopTarget, ShowStopControl}, false},
        {true, true, AutoStop::WithTrack, {Start, SetLoopTarget, ShowStopControl}, false},
        {true, true, AutoStop::WithTrack, {Start, ParkSecondTrack, SetLoopTarget, ShowStopControl}, false},
        {false, true, AutoStop::Always, {SetLoopTarget, ShowStopControl, Start}, false},
        {false, true, AutoStop::WithTrack, {Start, SetLoopTarget, ShowStopControl}, false},
        {false, true, AutoStop::WithTrack, {Start, ShowStopControl, SetLoopTarget}, false},
        {false, false, AutoStop::Never, {Start, SetLoopTarget, ShowStopControl}, false},
        {false, true, AutoStop::Always, {SetLoopTarget, Start, ShowStopControl}, true},
    }};
    return rules.at(std::clamp(variant, 0, 8));
}

const QString kFirstVerse = QStringLiteral("_1");

QString hotspotName(int verse)
{
    return QStringLiteral("btn%1").arg(verse);
}

} // namespace

const std::array<QString, 3> &VerseHotspotLayer::trackNames()
{
    static const std::array<QString, 3> names = {
        QStringLiteral("mcSound1"), QStringLiteral("mcSound2"), QStringLiteral("mcSound3")};
    return names;
}

VerseHotspotLayer::VerseHotspotLayer(PageBook &book, int variant, QList<int> verses, QObject *parent)
    : PageParts(parent)
    , m_book(book)
    , m_variant(std::clamp(variant, 0, 8))
    , m_verses(std::move(verses))
{
    m_playWholeCaption.show(m_book.state().lang);
}

void VerseHotspotLayer::addTrack(const QString &name, RecitationTrack *track)
{
    const auto &names = trackNames();
    const auto slot = std::find(names.begin(), names.end(), name);
    if (slot == names.end() || !track)
        return;
    track->setParent(this);
    track->setObjectName(name);
    m_tracks.at(std::distance(names.begin(), slot)) = track;
    if (slot == names.begin())
        connect(track, &RecitationTrack::verseChanged, this,
                [this, track] { m_book.setHighlightedSegment(track->verse()); });
}

RecitationTrack *VerseHotspotLayer::track(const QString &name) const
{
    const auto &names = trackNames();
    const auto slot = std::find(names.begin(), names.end(), name);
    return slot == names.end() ? nullptr : m_tracks.at(std::distance(names.begin(), slot)).data();
}

QStringList VerseHotspotLayer::hotspots() const
{
    QStringList names;
    if (m_variant == 0)
        return names;
    for (int verse : m_verses)
        names.append(hotspotName(verse));
    return names;
}

bool VerseHotspotLayer::holdsPlayWhole() const
{
    return rulesOf(m_variant).holdsPlayWhole;
}

void VerseHotspotLayer::enter()
{
    if (m_variant == 0)
        return;
    const VariantRules &rules = rulesOf(m_variant);
    m_book.stopAllSound();
    for (int verse : m_verses)
        m_wiring.wire(hotspotName(verse), [this, verse] { playBtnHandler(verse); });
    if (rules.holdsPlayWhole)
        m_wiring.wire(QStringLiteral("btnPlay"), [this] { wholeHandler(); });
    if (rules.resetsLoopTarget)
        m_book.state().FRAME_STR = kFirstVerse;
    if (startForListening())
        return;
    if (rules.autoContinues)
        autoContinue();
}

bool VerseHotspotLayer::startForListening()
{
    // A verse range that goes on over the page, or turns back to it.
    const int k = m_listening ? m_listening->takeStart(m_book.page()) : 0;
    if (k == 0)
        return false;
    m_book.state().FRAME_STR = RecitationTrack::labelOf(k);
    showStopControl();
    if (RecitationTrack *first = track())
        first->startAtVerse(k);
    return true;
}

void VerseHotspotLayer::autoContinue()
{
    if (!m_book.state().canPlayNext)
        return;
    m_book.state().canPlayNext = false;
    const VariantRules &rules = rulesOf(m_variant);
    if (rules.autoStop == AutoStop::Always)
        showStopControl();
    if (RecitationTrack *first = track()) {
        if (rules.autoStop == AutoStop::WithTrack)
            showStopControl();
        first->startAtVerse(1);
    }
}

bool VerseHotspotLayer::tap(const QString &control)
{
    return m_wiring.tap(control);
}

void VerseHotspotLayer::playBtnHandler(int verse)
{
    m_book.stopAllSound();
    if (m_listening) {
        // A verse range may start elsewhere than the tap.
        verse = m_listening->startFor(m_book.page(), verse);
        if (verse == 0)
            return;
    }
    for (TapStep step : rulesOf(m_variant).tapSteps) {
        switch (step) {
        case TapStep::Start:
            if (RecitationTrack *first = track())
                first->startAtVerse(verse);
            break;
        case TapStep::ParkSecondTrack:
            if (RecitationTrack *second = track(trackNames()[1]))
                second->park();
            break;
        case TapStep::SetLoopTarget:
            m_book.state().FRAME_STR = RecitationTrack::labelOf(verse);
            break;
        case TapStep::ShowStopControl:
            showStopControl();
            break;
        }
    }
}

void VerseHotspotLayer::wholeHandler()
{
    m_book.stopAllSound();
    RecitationTrack *first = track();
    if (!first)
        return;
    // Play-whole is a start from verse 1 like any other: the loop repeats
    // verse 1, and the stop control is there to end it.
    int verse = 1;
    if (m_listening) {
        verse = m_listening->startFor(m_book.page(), 1);
        if (verse == 0)
            return;
    }
    m_book.state().FRAME_STR = RecitationTrack::labelOf(verse);
    first->startAtVerse(verse);
    showStopControl();
}

void VerseHotspotLayer::stopControlTapped()
{
    if (m_listening)
        m_listening->stopped();
    for (const QPointer<RecitationTrack> &each : m_tracks)
        if (each)
            each->park();
}

void VerseHotspotLayer::showStopControl()
{
    m_book.navigation().setPauseVisible(true);
}

} // namespace tarvelo
