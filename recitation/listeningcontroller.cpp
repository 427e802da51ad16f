#include "listeningcontroller.h"

#include "core/appstate.h"
#include "core/clock.h"
#include "reader/pagebook.h"
#include "recitation/listeningsettings.h"
#include "recitation/loopswitch.h"
#include "recitation/recitationtrack.h"
#include "recitation/versehotspotlayer.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvelo {

namespace {

// The panel's choice controls: "repeat3", "gap2000", "speed75" (per cent).
std::optional<int> choiceOf(const QString &control, const QString &prefix)
{
    if (!control.startsWith(prefix))
        return std::nullopt;
    bool ok = false;
    const int value = control.mid(prefix.size()).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

ListeningController::ListeningController(ListeningSettings &settings, const ContentPack &pack, AppClock &clock,
                                         AppState &appState, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_verses(pack)
    , m_clock(clock)
    , m_appState(appState)
{
    // QML finds it through the page book; the app, not the QML engine, owns it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_settings, QQmlEngine::CppOwnership);
    connect(&m_settings, &ListeningSettings::changed, this, [this] {
        // Another range is another target; a changed count counts on.
        if (m_rangeRun && !rangePlaces())
            m_rangeRun = false;
        emit pageChanged();
        emit stateChanged();
    });
    // A held recitation shows on its highlight.
    connect(this, &ListeningController::stateChanged, this, [this] {
        if (m_book)
            m_book->setHighlightHeld(isPaused());
    });
}

ListeningController::~ListeningController() = default;

void ListeningController::attach(PageBook &book)
{
    m_book = &book;
    reset();
    book.registerElement(QStringLiteral("mcListening"), this);
    // The loop switch decides whether the repeat count counts.
    if (auto *loop = qobject_cast<LoopSwitch *>(book.element(QStringLiteral("mcLoop"))))
        connect(loop, &LoopSwitch::stateChanged, this, &ListeningController::stateChanged);
    connect(&book, &PageBook::pageEntered, this, &ListeningController::onPageEntered);
}

PageBook *ListeningController::book() const
{
    return m_book;
}

void ListeningController::adopt(RecitationTrack *track)
{
    track->setCuePolicy(this);
    for (auto signal : {&RecitationTrack::runningChanged, &RecitationTrack::pausedChanged,
                        &RecitationTrack::verseChanged})
        connect(track, signal, this, &ListeningController::stateChanged);
}

std::optional<ListeningController::RangePlaces> ListeningController::rangePlaces() const
{
    if (!m_settings.rangeOn())
        return std::nullopt;
    const ListeningSettings::Range &range = m_settings.range();
    const auto start = m_verses.firstPlace(range.surah, range.from);
    // A range that ends inside a segment ends with that segment.
    const auto end = m_verses.lastPlace(range.surah, range.to);
    if (!start || !end || *end < *start)
        return std::nullopt;
    return RangePlaces{*start, *end};
}

int ListeningController::startFor(int page, int k)
{
    reset();
    const auto places = rangePlaces();
    if (!places || m_verses.surahOfPage(page) != m_settings.range().surah)
        return k;
    m_rangeRun = true;
    const ChapterVerses::Place here{page, k};
    if (places->start <= here && here <= places->end)
        return k;
    if (places->start.page == page)
        return places->start.k;
    m_pending = places->start;
    if (m_book)
        m_book->showPage(places->start.page);
    return 0;
}

int ListeningController::takeStart(int page)
{
    if (!m_pending || m_pending->page != page)
        return 0;
    const int k = m_pending->k;
    m_pending.reset();
    m_ownEntry = true;
    return k;
}

void ListeningController::stopped()
{
    reset();
    emit stateChanged();
}

bool ListeningController::goOnToNextPage()
{
    RecitationTrack *track = currentTrack();
    if (!track || !m_book)
        return false;
    const int next = track->cues().page + 1;
    if (next > m_book->pageCount())
        return false;
    const PageContent &content = m_book->pack().page(next);
    if (content.kind != QLatin1String("text") || content.segments.isEmpty())
        return false;
    cancelWait();
    track->halt();
    m_pending = ChapterVerses::Place{next, 1};
    m_book->playOn();
    return true;
}

CuePolicy::Action ListeningController::atCue(RecitationTrack &track, int verse)
{
    if (m_taker)
        if (const Action taken = m_taker->atCue(track, verse); taken != Action::AsUsual)
            return taken;
    if (m_rangeRun) {
        if (const auto places = rangePlaces(); places && m_verses.surahOfPage(track.cues().page) == m_settings.range().surah)
            return atRangeCue(track, verse, *places);
        m_rangeRun = false;
    }
    if (m_countDone || !m_appState.LOOPING) {
        noteEnd(track, verse);
        return m_countDone ? Action::RunOnUnlooped : Action::AsUsual;
    }
    // A loop target the track lacks is the track's own affair: it runs on.
    const int target = RecitationTrack::verseOfLabel(m_appState.FRAME_STR);
    if (target < 1 || target > track.cues().verseCount())
        return Action::AsUsual;
    setHeard(m_heard + 1);
    const int count = m_settings.repeat();
    if (count != 0 && m_heard >= count) {
        m_countDone = true;
        noteEnd(track, verse);
        return Action::RunOnUnlooped;
    }
    if (m_settings.gapMs() == 0)
        return Action::AsUsual;
    track.halt();
    QPointer<RecitationTrack> held(&track);
    wait(m_settings.gapMs(), [held, label = m_appState.FRAME_STR] {
        if (held)
            held->startAt(label);
    });
    return Action::Taken;
}

CuePolicy::Action ListeningController::atRangeCue(RecitationTrack &track, int verse, const RangePlaces &places)
{
    const int page = track.cues().page;
    if (places.end <= ChapterVerses::Place{page, verse}) {
        setHeard(m_heard + 1);
        const int count = m_settings.repeat();
        if (count == 0 || m_heard < count) {
            repeatRange(track, places.start);
        } else {
            // Heard as often as asked: the recitation ends with the range.
            m_rangeRun = false;
            track.halt();
        }
        return Action::Taken;
    }
    if (verse == track.cues().verseCount()) {
        // The range goes on over the page: the next one starts at its first
        // verse whatever its own rules for going on are.
        if (track.cues().endKind != EndKind::RunOn)
            track.halt();
        m_pending = ChapterVerses::Place{page + 1, 1};
        if (m_book)
            m_book->playOn();
        return Action::Taken;
    }
    return Action::RunOnUnlooped;
}

void ListeningController::repeatRange(RecitationTrack &track, const ChapterVerses::Place &start)
{
    if (start.page == track.cues().page) {
        m_appState.FRAME_STR = RecitationTrack::labelOf(start.k);
        if (m_settings.gapMs() == 0) {
            track.startAtVerse(start.k);
            return;
        }
        track.halt();
        QPointer<RecitationTrack> held(&track);
        wait(m_settings.gapMs(), [held, k = start.k] {
            if (held)
                held->startAtVerse(k);
        });
        return;
    }
    // Back to the range's first page through the page book's own entry.
    track.halt();
    wait(m_settings.gapMs(), [this, start] {
        m_pending = start;
        if (m_book)
            m_book->showPage(start.page);
    });
}

void ListeningController::noteEnd(const RecitationTrack &track, int verse)
{
    const EndKind kind = track.cues().endKind;
    if (verse == track.cues().verseCount() && (kind == EndKind::RunOn || kind == EndKind::HaltAndRunOn))
        m_handingOver = true;
}

void ListeningController::onPageEntered()
{
    // A page the recitation went on to keeps what was counted; any other
    // entry is the listener's own move.
    if (!m_ownEntry && !m_handingOver) {
        reset();
        setPanelOpen(false);
    }
    m_ownEntry = false;
    m_handingOver = false;
    m_pending.reset();
    emit pageChanged();
    emit stateChanged();
}

void ListeningController::reset()
{
    cancelWait();
    setHeard(0);
    m_countDone = false;
    m_rangeRun = false;
    m_handingOver = false;
    m_pending.reset();
}

void ListeningController::setHeard(int heard)
{
    if (m_heard == heard)
        return;
    m_heard = heard;
    emit stateChanged();
}

void ListeningController::wait(int ms, std::function<void()> then)
{
    cancelWait();
    m_waiting = true;
    m_afterWait = std::move(then);
    armWait(ms);
    emit stateChanged();
}

void ListeningController::armWait(double ms)
{
    m_waitDueMs = m_clock.nowMs() + ms;
    const quint64 seq = ++m_waitSeq;
    m_clock.singleShot(int(std::ceil(ms)), this, [this, seq] {
        if (seq != m_waitSeq || !m_waiting || m_waitHeld)
            return;
        m_waiting = false;
        const std::function<void()> then = std::exchange(m_afterWait, {});
        then();
        emit stateChanged();
    });
}

void ListeningController::cancelWait()
{
    ++m_waitSeq;
    m_waiting = false;
    m_waitHeld = false;
    m_afterWait = {};
}

void ListeningController::pause()
{
    if (m_waiting) {
        if (!m_waitHeld) {
            m_waitHeld = true;
            m_waitLeftMs = std::max(0.0, m_waitDueMs - m_clock.nowMs());
            ++m_waitSeq;
            emit stateChanged();
        }
        return;
    }
    if (RecitationTrack *track = currentTrack())
        track->pause();
    // A cue among the frames taken before holding may have begun a pause
    // before a repeat: that pause is held instead.
    if (m_waiting && !m_waitHeld)
        pause();
}

void ListeningController::resume()
{
    if (m_waiting && m_waitHeld) {
        m_waitHeld = false;
        armWait(m_waitLeftMs);
        emit stateChanged();
        return;
    }
    if (RecitationTrack *track = currentTrack())
        track->resume();
}

void ListeningController::pauseHandler()
{
    if (isPaused())
        resume();
    else
        pause();
}

bool ListeningController::isPaused() const
{
    if (m_waiting)
        return m_waitHeld;
    const RecitationTrack *track = currentTrack();
    return track && track->isPaused();
}

bool ListeningController::isReciting() const
{
    const RecitationTrack *track = currentTrack();
    return m_waiting || (track && track->isRunning());
}

RecitationTrack *ListeningController::currentTrack() const
{
    if (!m_book)
        return nullptr;
    for (PageParts *part : m_book->currentParts())
        if (auto *layer = qobject_cast<VerseHotspotLayer *>(part); layer && layer->track())
            return layer->track();
    return nullptr;
}

int ListeningController::pageSurah() const
{
    return m_book ? m_verses.surahOfPage(m_book->page()) : 0;
}

int ListeningController::pageFirstVerse() const
{
    const auto verses = m_book ? m_verses.versesOnPage(m_book->page()) : std::nullopt;
    return verses ? verses->first : 0;
}

int ListeningController::pageLastVerse() const
{
    const auto verses = m_book ? m_verses.versesOnPage(m_book->page()) : std::nullopt;
    return verses ? verses->second : 0;
}

int ListeningController::chapterVerseCount() const
{
    return m_verses.verseCount(pageSurah());
}

bool ListeningController::rangeHere() const
{
    return m_settings.rangeOn() && m_settings.rangeSurah() == pageSurah();
}

bool ListeningController::rangeIsPage() const
{
    return rangeHere() && m_settings.rangeFrom() == pageFirstVerse() && m_settings.rangeTo() == pageLastVerse();
}

bool ListeningController::repeatApplies() const
{
    return m_appState.LOOPING || rangeHere();
}

void ListeningController::setPanelOpen(bool open)
{
    if (open)
        m_lang = m_appState.lang;
    if (m_panelOpen == open)
        return;
    m_panelOpen = open;
    emit panelOpenChanged();
}

bool ListeningController::setRangeVerses(int from, int to)
{
    const int surah = pageSurah();
    const int count = m_verses.verseCount(surah);
    if (surah == 0 || from < 1 || to < from || to > count)
        return false;
    return m_settings.setRange({surah, from, to});
}

void ListeningController::stepRange(int fromStep, int toStep)
{
    const int count = chapterVerseCount();
    if (count == 0)
        return;
    int from = rangeHere() ? m_settings.rangeFrom() : pageFirstVerse();
    int to = rangeHere() ? m_settings.rangeTo() : pageLastVerse();
    from = std::clamp(from + fromStep, 1, count);
    to = std::clamp(to + toStep, 1, count);
    // The other end gives way, so that from ≤ to always holds.
    if (fromStep != 0)
        to = std::max(to, from);
    else
        from = std::min(from, to);
    setRangeVerses(from, to);
}

void ListeningController::tap(const QString &control)
{
    if (control == QLatin1String("btnListening")) {
        setPanelOpen(!m_panelOpen);
        return;
    }
    if (!m_panelOpen)
        return;
    if (control == QLatin1String("listeningClose") || control == QLatin1String("listeningOutside"))
        setPanelOpen(false);
    else if (control == QLatin1String("listeningPause"))
        pauseHandler();
    else if (const auto repeat = choiceOf(control, QStringLiteral("repeat")))
        m_settings.setRepeat(*repeat);
    else if (const auto gap = choiceOf(control, QStringLiteral("gap")))
        m_settings.setGapMs(*gap);
    else if (const auto speed = choiceOf(control, QStringLiteral("speed")))
        m_settings.setSpeed(*speed / 100.0);
    else if (control == QLatin1String("rangeOff"))
        m_settings.clearRange();
    else if (control == QLatin1String("rangePage"))
        setRangeVerses(pageFirstVerse(), pageLastVerse());
    else if (control == QLatin1String("rangeFromDown"))
        stepRange(-1, 0);
    else if (control == QLatin1String("rangeFromUp"))
        stepRange(1, 0);
    else if (control == QLatin1String("rangeToDown"))
        stepRange(0, -1);
    else if (control == QLatin1String("rangeToUp"))
        stepRange(0, 1);
}

QJsonObject ListeningController::report() const
{
    QJsonObject listening = m_settings.toJson();
    listening.insert(QStringLiteral("heard"), m_heard);
    return listening;
}

} // namespace tarvelo
