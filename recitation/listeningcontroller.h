#pragma once

#include "recitation/chapterverses.h"
#include "recitation/cuepolicy.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

Q_MOC_INCLUDE("recitation/listeningsettings.h")

namespace tarvelo {

class AppClock;
class ListeningSettings;
class PageBook;
struct AppState;
class RecitationTrack;

// What the listening settings do to a recitation: the loop target heard a
// set number of times, a range of verses run across pages and repeated, a
// pause before every repeat, and holding the recitation on its sample and
// going on from there. It also carries the listening panel's state and taps.
//
// With the settings at their defaults every cue runs by the track's own
// rules: the loop switch repeats the verse endlessly, with no pause.
class ListeningController : public QObject, public CuePolicy
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one for the app")
    Q_PROPERTY(tarvelo::ListeningSettings *settings READ settings CONSTANT)
    Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY panelOpenChanged)
    // The interface language when the panel was opened.
    Q_PROPERTY(QString lang READ lang NOTIFY panelOpenChanged)
    Q_PROPERTY(bool paused READ isPaused NOTIFY stateChanged)
    Q_PROPERTY(bool reciting READ isReciting NOTIFY stateChanged)
    Q_PROPERTY(int heard READ heard NOTIFY stateChanged)
    // The chapter of the page in view and what the panel offers for its range.
    Q_PROPERTY(int pageSurah READ pageSurah NOTIFY pageChanged)
    Q_PROPERTY(int pageFirstVerse READ pageFirstVerse NOTIFY pageChanged)
    Q_PROPERTY(int pageLastVerse READ pageLastVerse NOTIFY pageChanged)
    Q_PROPERTY(int chapterVerseCount READ chapterVerseCount NOTIFY pageChanged)
    // The stored range holds for the chapter in view.
    Q_PROPERTY(bool rangeHere READ rangeHere NOTIFY pageChanged)
    // The stored range is the verses of the page in view.
    Q_PROPERTY(bool rangeIsPage READ rangeIsPage NOTIFY pageChanged)
    // Something repeats, so the repeat count counts: the loop switch is on
    // or a range holds here.
    Q_PROPERTY(bool repeatApplies READ repeatApplies NOTIFY stateChanged)

public:
    ListeningController(ListeningSettings &settings, const ContentPack &pack, AppClock &clock, AppState &appState,
                        QObject *parent = nullptr);
    ~ListeningController() override;

    // Each new page book of the reader: its page entries and its elements.
    void attach(PageBook &book);
    // Every recitation track as it is made.
    void adopt(RecitationTrack *track);
    // The reader's book while one is open.
    PageBook *book() const;

    // A tap on verse k of page, or play-whole (k = 1), after the silence:
    // the verse to start on this page, or 0 when the start lies on another
    // page, which is then being entered.
    int startFor(int page, int k);
    // On the entry of page: the verse a range asks to start there, or 0.
    int takeStart(int page);
    // The stop control was used.
    void stopped();
    // Goes on from the page in view to the next page's first segment through
    // the book's entry, as a recitation that runs over its page's end does;
    // false (and nothing changes) on the book's last text page.
    bool goOnToNextPage();

    Action atCue(RecitationTrack &track, int verse) override;
    // Something that takes each verse's end first while it is set (the
    // memoriser's test); what it leaves AsUsual goes by the settings.
    // nullptr gives the ends back.
    void setCueTaker(CuePolicy *taker) { m_taker = taker; }
    // A silence of ms, then `then`: held and resumed by the pause control as
    // the pause before a repeat is, and ended by the stop control.
    void keepSilence(int ms, std::function<void()> then) { wait(ms, std::move(then)); }

    // Holds the recitation (or the pause before a repeat) and goes on.
    void pause();
    void resume();
    void pauseHandler();

    ListeningSettings *settings() const { return &m_settings; }
    const ChapterVerses &verses() const { return m_verses; }
    bool panelOpen() const { return m_panelOpen; }
    QString lang() const { return m_lang; }
    bool isPaused() const;
    bool isReciting() const;
    int heard() const { return m_heard; }
    int pageSurah() const;
    int pageFirstVerse() const;
    int pageLastVerse() const;
    int chapterVerseCount() const;
    bool rangeHere() const;
    bool rangeIsPage() const;
    bool repeatApplies() const;
    // The page's track, when the page in view has one.
    RecitationTrack *currentTrack() const;

    // A control of the panel or its opener, by instance name.
    Q_INVOKABLE void tap(const QString &control);
    // A range typed in the panel, in verses of the page's chapter; false
    // (and nothing changes) when the chapter lacks them or from > to.
    Q_INVOKABLE bool setRangeVerses(int from, int to);

    // The settings and the repeats heard of the current target.
    QJsonObject report() const;

signals:
    void panelOpenChanged();
    void stateChanged();
    void pageChanged();

private:
    struct RangePlaces
    {
        ChapterVerses::Place start;
        ChapterVerses::Place end;
    };

    std::optional<RangePlaces> rangePlaces() const;
    Action atRangeCue(RecitationTrack &track, int verse, const RangePlaces &places);
    void repeatRange(RecitationTrack &track, const ChapterVerses::Place &start);
    void noteEnd(const RecitationTrack &track, int verse);
    void onPageEntered();
    // Back to a fresh target: nothing counted, nothing waiting.
    void reset();
    void setHeard(int heard);
    void setPanelOpen(bool open);
    void stepRange(int fromStep, int toStep);

    // The pause before a repeat: what then runs, when, and whether it is held.
    void wait(int ms, std::function<void()> then);
    void armWait(double ms);
    void cancelWait();

    ListeningSettings &m_settings;
    ChapterVerses m_verses;
    AppClock &m_clock;
    QPointer<PageBook> m_book;
    AppState &m_appState;
    bool m_panelOpen = false;
    QString m_lang = QStringLiteral("en");
    int m_heard = 0;
    bool m_countDone = false;  // the count ran out: on as if the loop were off
    bool m_rangeRun = false;   // the recitation runs in the range
    bool m_handingOver = false;
    bool m_ownEntry = false;
    std::optional<ChapterVerses::Place> m_pending;
    CuePolicy *m_taker = nullptr;

    bool m_waiting = false;
    bool m_waitHeld = false;
    double m_waitDueMs = 0.0;
    double m_waitLeftMs = 0.0;
    quint64 m_waitSeq = 0;
    std::function<void()> m_afterWait;
};

} // namespace tarvelo
