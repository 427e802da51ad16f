#pragma once

#include "app/keys/keymap.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace tarvelo {

class AppShell;

// Something laid over a screen that Escape closes: the go-to-page dialog,
// the bookmark list, the legend, the credits screen, the donation popup, the
// rating dialog. While a modal one is open nothing under it can be pressed,
// so the page keys do nothing either.
struct KeyOverlay
{
    QString view; // the instance name of its view
    bool modal = true;
    std::function<bool()> isOpen;
    // The handler of its own close control.
    std::function<void()> close;
};

// What the composition root tells the keys about the other subsystems.
struct ReaderKeyHooks
{
    // Topmost first.
    QList<KeyOverlay> overlays;
    // A recitation of the page in view is running.
    std::function<bool()> reciting;
    // A recitation runs, is paused or waits before a repeat: the keys that
    // pause it do that then instead of their own command.
    std::function<bool()> pausable;
    // The pause control's handler: holds the recitation on the sample heard,
    // or goes on from it.
    std::function<void()> pauseOrResume;
    // Opens the search window over the page in view.
    std::function<void()> search;
    // Runs a reading-comfort command: CycleTheme, ToggleFullScreen,
    // ToggleVerseView or a text size; false when it does nothing now.
    std::function<bool(KeyCommand)> comfort;
    // The window fills the screen: Escape leaves that before anything else.
    std::function<bool()> fullScreen;
    // The verse view is shown: the wheel scrolls it instead of turning pages.
    std::function<bool()> verseView;
    // The page in view is in hide mode.
    std::function<bool()> hiding;
    // Runs a command of hide mode: ToggleHide, RevealWord, RevealVerse or
    // HideWord.
    std::function<void(KeyCommand)> hide;
};

// Decides what a key or a wheel turn does on the screen in view, and does it
// through the handlers the buttons have, so a key obeys every rule a press
// does: nothing before its control is wired, the navigation refresh after a
// page turn, the stop control's handler to stop.
class ReaderKeys : public QObject
{
    Q_OBJECT
public:
    // What has the keyboard focus when the key comes.
    enum class Focus { None, Control, Field };
    // What the window has left to do.
    enum class Outcome { Ignored, Handled, FocusNext, FocusPrevious, PressFocused };

    // A notch of an ordinary wheel, in eighths of a degree; and how far a
    // touchpad scroll travels for one page turn.
    static constexpr int kNotch = 120;
    static constexpr int kPixelsPerTurn = 100;

    ReaderKeys(AppShell &shell, ReaderKeyHooks hooks, QObject *parent = nullptr);

    Outcome press(int key, Qt::KeyboardModifiers modifiers, Focus focus = Focus::None);
    // A wheel or touchpad scroll; y > 0 scrolls up (towards the previous
    // page). pixelY is what a touchpad reports, 0 for a wheel. True when it
    // was taken for page turns.
    bool wheel(int angleY, int pixelY);

    // The topmost open overlay's view name, or empty.
    QString topOverlay() const;

private:
    bool runOnReader(const KeyBinding &binding, int key);
    bool closeTopmost();
    const KeyOverlay *openOverlay() const;
    void turn(int steps);
    void lastPage();
    void typeDigit(int digit);
    void playOrStop();

    AppShell &m_shell;
    ReaderKeyHooks m_hooks;
    int m_angle = 0;
    int m_pixels = 0;
};

} // namespace tarvelo
