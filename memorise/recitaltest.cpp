/*
 * Runs the test as a small state machine. begin() takes a snapshot of the page's hidden segments,
 * keepSilent() waits, its callback reveals the segment and starts the track, and the track's cue
 * comes back through atCue(), which goes on to the next segment, the next page or the end. m_phase
 * and m_expected tell which cue belongs to the test, and m_next is the place in m_segments. What
 * begin() sets up on the controller, the memoriser and the page book is undone in finish(), which
 * does nothing when no test runs.
 */
#include "recitaltest.h"

#include "content/contentpack.h"
#include "core/settingsstore.h"
#include "memorise/memoriser.h"
#include "reader/pagebook.h"
#include "reader/readernavigation.h"
#include "recitation/listeningcontroller.h"
#include "recitation/recitationtrack.h"

#include <QQmlEngine>

#include <utility>

namespace tarvelo {

namespace {
const QString kFactorKey = QStringLiteral("testFactor");
const QString kBeforeKey = QStringLiteral("testBefore");
const QString kFactorPrefix = QStringLiteral("factor");
} // namespace

RecitalTest::RecitalTest(Memoriser &memoriser, ListeningController &listening, int frameRate,
                         std::function<double()> speed, std::function<SettingsStore *()> openStore,
                         std::function<QString()> lang, QObject *parent)
    : QObject(parent)
    , m_memoriser(memoriser)
    , m_listening(listening)
    , m_frameRate(frameRate)
    , m_speed(std::move(speed))
    , m_openStore(std::move(openStore))
    , m_langOf(std::move(lang))
{
    // Handed to QML by the page book, never to be collected there.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // The stop control, or a recitation's end by any other way, ends it.
    connect(&m_listening, &ListeningController::stateChanged, this, [this] {
        if (m_running && !m_listening.isReciting())
            finish();
    });
    connect(&m_memoriser, &Memoriser::onChanged, this, [this] {
        if (!m_memoriser.isOn()) {
            stop();
            setPanelOpen(false);
        }
    });
}

RecitalTest::~RecitalTest()
{
    // The controller holds a plain pointer to this object as its cue taker while a test runs, so
    // it must be cleared before the object goes.
    if (m_running)
        m_listening.setCueTaker(nullptr);
}

void RecitalTest::attach(PageBook &book)
{
    // Ends the test while m_book is still the old book, so that the pause control is hidden on the
    // book that showed it.
    finish();
    m_book = &book;
    book.registerElement(QStringLiteral("mcTestMe"), this);
    connect(&book, &PageBook::pageChanged, this, &RecitalTest::onPageChanged);
    if (SettingsStore *store = m_openStore ? m_openStore() : nullptr) {
        const int factor = store->read(kFactorKey).toInt(100);
        // A stored factor that is not one of the choices, say 120, falls back to 100.
        m_factor = factorChoices().contains(factor) ? factor : 100;
        m_playBefore = store->read(kBeforeKey).toBool(false);
    }
    setPanelOpen(false);
    emit settingsChanged();
}

// Segment k lies at index k - 1, from its start frame to its cue frame. With 75 frames at 25 a
// second, speed 1 and factor 1.5, the silence is 3000 × 1.5 = 4500 ms; at speed 0.5 it doubles to
// 9000 ms. A k outside the track, or a rate or speed that is not positive, gives 0, which also
// keeps the division sound.
double RecitalTest::silenceMs(const TrackCues &cues, int k, int frameRate, double speed, double factor)
{
    if (k < 1 || k > cues.verseCount() || frameRate <= 0 || speed <= 0)
        return 0;
    const int frames = cues.cues[k - 1] - cues.starts[k - 1];
    return frames * 1000.0 / (frameRate * speed) * factor;
}

bool RecitalTest::start()
{
    // A page turn still pending from an earlier test must not start a second one when it arrives.
    m_goingOnAt = 0;
    return begin(true);
}

bool RecitalTest::begin(bool leadIn)
{
    RecitationTrack *track = m_listening.currentTrack();
    if (!track || !m_memoriser.isOn())
        return false;
    // The refusals come before finish(), so a start that cannot go ahead tears down no running
    // test.
    const QList<int> segments = m_memoriser.hiddenSegments();
    if (segments.isEmpty())
        return false;
    finish();
    // Whatever sounds or waits now gives way first.
    track->halt();
    // Called before m_running is set: a state change it sets off must not end the test that is
    // about to begin.
    m_listening.stopped();
    m_track = track;
    m_segments = segments;
    m_next = 0;
    m_running = true;
    m_listening.setCueTaker(this);
    m_memoriser.setTesting(true);
    // The stop control stands while the test runs, as over a recitation.
    if (m_book)
        m_book->navigation().setPauseVisible(true);
    emit runningChanged();
    const int first = m_segments.first();
    // With segment 4 hidden first, segment 3 leads in; segment 1 has none before it on the page.
    // After a page turn leadIn is false, as the recitation has just come from there.
    if (leadIn && m_playBefore && first > 1)
        lead(first - 1);
    else
        keepSilent(first);
    return true;
}

void RecitalTest::stop()
{
    m_goingOnAt = 0;
    if (!m_running)
        return;
    if (m_track)
        m_track->halt();
    // Before stopped(), so that a state change it causes finds the test already over.
    finish();
    // The silence left waiting is cut off with it.
    m_listening.stopped();
}

void RecitalTest::lead(int k)
{
    // Phase and expected segment are set before the track starts, so that atCue() knows the cue as
    // its own. m_next stays at 0, as the lead-in is not one of the tested segments.
    m_phase = Phase::LeadIn;
    m_expected = k;
    m_track->startAtVerse(k);
}

void RecitalTest::keepSilent(int k)
{
    m_phase = Phase::Silence;
    m_expected = k;
    const double factor = m_factor / 100.0;
    // Factor and speed are read anew for each silence, so a change made during the test counts
    // from the next segment on.
    const int ms = int(std::lround(silenceMs(m_track->cues(), k, m_frameRate, m_speed(), factor)));
    m_listening.keepSilence(ms, [this, k] {
        // The test may have ended, or the track gone, while the silence ran.
        if (!m_running || !m_track)
            return;
        m_memoriser.revealSegment(k);
        m_phase = Phase::Tested;
        m_track->startAtVerse(k);
    });
}

CuePolicy::Action RecitalTest::atCue(RecitationTrack &track, int verse)
{
    if (!m_running)
        return Action::AsUsual;
    // A verse tapped meanwhile ends the test and recites as usual.
    if (&track != m_track || verse != m_expected || m_phase == Phase::Silence) {
        finish();
        return Action::AsUsual;
    }
    // Only a tested segment moves the test on; after the lead-in the first segment is still to
    // come. With segments 2 and 5, the cue of 2 leads to the silence for 5, and the cue of 5 makes
    // m_next 2, which is the page's end.
    if (m_phase == Phase::Tested)
        ++m_next;
    if (m_next >= m_segments.size()) {
        track.halt();
        // When the page does turn, m_running stays set here and onPageChanged() calls finish().
        if (!turnToNextPage())
            finish();
        return Action::Taken;
    }
    // The silence first, so that the recitation never stands idle between.
    keepSilent(m_segments[m_next]);
    track.halt();
    return Action::Taken;
}

bool RecitalTest::turnToNextPage()
{
    if (!m_book || !m_track)
        return false;
    // Counted from the page of the track, not from the page the book shows.
    const int page = m_track->cues().page;
    const int next = page + 1;
    if (next > m_book->pageCount())
        return false;
    const PageContent &content = m_book->pack().page(next);
    if (content.kind != QLatin1String("text") || content.segments.isEmpty()
        || content.surah != m_book->pack().page(page).surah)
        return false;
    // Turned on the next frame, as a recitation plays on; the test starts
    // over there once the new page is hidden.
    m_goingOnAt = next;
    // m_goingOnAt has to be set before this call, since onPageChanged() reads it to tell this turn
    // from the reader's own.
    m_book->playOn();
    return true;
}

void RecitalTest::onPageChanged()
{
    // Read and cleared in one step, so the mark serves a single page change. A turn to another
    // page just ends the test.
    const int goingOn = std::exchange(m_goingOnAt, 0);
    finish();
    if (goingOn == 0 || !m_book || m_book->page() != goingOn)
        return;
    // After the page's own parts have taken it in (hide mode hides it).
    QPointer<PageBook> book = m_book;
    m_book->clock().singleShot(0, this, [this, book, goingOn] {
        // By the time this runs the book may be gone or replaced, the page turned again or a new
        // test started; each of these drops the continuation.
        if (book && book == m_book && book->page() == goingOn && !m_running)
            begin(false);
    });
}

void RecitalTest::finish()
{
    if (!m_running)
        return;
    // Cleared first, so that a signal set off by the calls below finds nothing left to finish.
    m_running = false;
    m_listening.setCueTaker(nullptr);
    m_memoriser.setTesting(false);
    if (m_book)
        m_book->navigation().setPauseVisible(false);
    emit runningChanged();
}

void RecitalTest::setPanelOpen(bool open)
{
    // Taken before panelOpenChanged is emitted, because lang is announced by that same signal.
    if (open && m_langOf)
        m_lang = m_langOf();
    if (m_panelOpen == open)
        return;
    m_panelOpen = open;
    emit panelOpenChanged();
}

void RecitalTest::save()
{
    if (SettingsStore *store = m_openStore ? m_openStore() : nullptr) {
        store->write(kFactorKey, m_factor);
        store->write(kBeforeKey, m_playBefore);
        store->flush();
    }
    emit settingsChanged();
}

void RecitalTest::tap(const QString &control)
{
    if (control == QLatin1String("btnTestMe")) {
        // Opens only in hide mode; a tap while the panel is open closes it in either case.
        setPanelOpen(!m_panelOpen && m_memoriser.isOn());
        return;
    }
    if (!m_panelOpen)
        return;
    if (control == QLatin1String("testClose") || control == QLatin1String("testOutside")) {
        setPanelOpen(false);
    } else if (control == QLatin1String("testStart")) {
        // The same control starts and stops. If start() finds no track or nothing hidden, the
        // panel stays open.
        if (m_running) {
            stop();
        } else if (start()) {
            setPanelOpen(false);
        }
    } else if (control == QLatin1String("testBefore")) {
        m_playBefore = !m_playBefore;
        save();
    } else if (control.startsWith(kFactorPrefix)) {
        // "factor150" gives 150. A rest that is no number gives 0, which is not among the choices
        // and is ignored.
        const int factor = control.mid(kFactorPrefix.size()).toInt();
        if (factorChoices().contains(factor)) {
            m_factor = factor;
            save();
        }
    }
}

} // namespace tarvelo
