#pragma once

#include "recitation/cuepolicy.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tarvelo {

class ListeningController;
class Memoriser;
class PageBook;
class RecitationTrack;
class SettingsStore;
struct TrackCues;

// "Test me": on a page in hide mode, each recited segment still hidden in
// turn is first left silent for as long as the reciter takes over it (times
// the factor chosen, at the listening speed), so that the reader recites it
// from memory; then it is revealed and played. Optionally the segment before
// the first is played first, to lead in. After the page's last hidden
// segment the test turns to the next page of the same chapter and goes on
// there, hidden as the mode hides it, to the chapter's end. It runs on the
// page's own track through the listening controller: the pause control holds
// the silence as it holds a recitation, and the stop control ends the test.
class RecitalTest : public QObject, public CuePolicy
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one for the app")
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY panelOpenChanged)
    // The silence as a share of the reciter's time, in per cent (100…300).
    Q_PROPERTY(int factor READ factor NOTIFY settingsChanged)
    Q_PROPERTY(bool playBefore READ playBefore NOTIFY settingsChanged)
    Q_PROPERTY(QList<int> factorChoices READ factorChoices CONSTANT)
    // The interface language when the panel was opened.
    Q_PROPERTY(QString lang READ lang NOTIFY panelOpenChanged)

public:
    // frameRate: the cue table's frames per second. speed: the listening
    // speed. lang: the interface language.
    RecitalTest(Memoriser &memoriser, ListeningController &listening, int frameRate, std::function<double()> speed,
                std::function<SettingsStore *()> openStore, std::function<QString()> lang,
                QObject *parent = nullptr);
    ~RecitalTest() override;

    // Each new page book of the reader.
    void attach(PageBook &book);

    // The silence before segment k (1…K) of a track: its frames at the cue
    // table's rate, slowed by the speed, times the factor.
    static double silenceMs(const TrackCues &cues, int k, int frameRate, double speed, double factor);

    bool isRunning() const { return m_running; }
    bool panelOpen() const { return m_panelOpen; }
    int factor() const { return m_factor; }
    bool playBefore() const { return m_playBefore; }
    QList<int> factorChoices() const { return {100, 150, 200, 300}; }
    QString lang() const { return m_lang; }

    // Tests the page's hidden segments from the first; false when the page
    // has no track or nothing hidden.
    bool start();
    void stop();

    // btnTestMe, testStart, testClose, testBefore, factor100…
    Q_INVOKABLE void tap(const QString &control);

    Action atCue(RecitationTrack &track, int verse) override;

signals:
    void runningChanged();
    void panelOpenChanged();
    void settingsChanged();

private:
    enum class Phase { LeadIn, Silence, Tested };

    // Tests the hidden segments of the page in view; leadIn: the segment
    // before the first may be recited first.
    bool begin(bool leadIn);
    void lead(int k);
    void keepSilent(int k);
    // Turns to the next page of the chapter to go on there; false when the
    // chapter ends here.
    bool turnToNextPage();
    void onPageChanged();
    void finish();
    void setPanelOpen(bool open);
    void save();

    Memoriser &m_memoriser;
    ListeningController &m_listening;
    int m_frameRate;
    std::function<double()> m_speed;
    std::function<SettingsStore *()> m_openStore;
    std::function<QString()> m_langOf;
    QPointer<PageBook> m_book;
    QPointer<RecitationTrack> m_track;
    bool m_running = false;
    bool m_panelOpen = false;
    int m_factor = 100;
    bool m_playBefore = false;
    QString m_lang = QStringLiteral("en");
    QList<int> m_segments;
    qsizetype m_next = 0;
    Phase m_phase = Phase::Silence;
    // The segment whose end the track runs to.
    int m_expected = 0;
    // The page the test goes on at, while the book turns to it.
    int m_goingOnAt = 0;
};

} // namespace tarvelo
