#pragma once

#include "core/appstate.h"
#include "core/clock.h"
#include "core/localisedvisual.h"
#include "core/tapwiring.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

Q_MOC_INCLUDE("reader/pagebook.h")
Q_MOC_INCLUDE("reader/readernavigation.h")
Q_MOC_INCLUDE("about/creditsscreen.h")
Q_MOC_INCLUDE("core/captions.h")
Q_MOC_INCLUDE("core/stagefit.h")
Q_MOC_INCLUDE("reader/touchtool.h")
Q_MOC_INCLUDE("reader/place/readingresume.h")
Q_MOC_INCLUDE("app/keys/keylist.h")

class QQmlEngine;
class QJSEngine;

namespace tarvelo {

class AppClock;
class AppShell;
class Captions;
class CoreServices;
class CreditsScreen;
class DebugTrace;
class DeviceServices;
class KeyList;
class PageBook;
class PageDialog;
class ReaderNavigation;
class ReadingResume;
class SettingsStore;
class SettingsStores;
class StageFit;
class TouchTool;
class UrlOpener;

// What the shell is built from; the composition root fills it in.
struct ShellServices
{
    AppClock *clock = nullptr;
    DebugTrace *trace = nullptr;
    CoreServices *core = nullptr;
    DeviceServices *device = nullptr;
    UrlOpener *urls = nullptr;
    Captions *captions = nullptr;
    StageFit *stage = nullptr;
    // Connects the pointer adapter to the window's pointer events.
    std::function<void(TouchTool &)> attachPointerSource;
    // Opens the named settings stores (one object per name).
    std::function<SettingsStore *(const QString &name)> openStore;
    // The audio layer's global stop.
    std::function<void()> stopAllAudio;
    // The store-rating set-up, made once during construction.
    std::function<void()> setUpRating;
    // A fresh page book for each entry of the reader.
    std::function<std::unique_ptr<PageBook>(AppShell &)> makePageBook;
    // A new credits screen for Help, which calls back when it has gone.
    std::function<CreditsScreen *(AppShell &, std::function<void()> gone)> makeCreditsScreen;
    // The go-to-page dialog of the reader screen.
    std::function<std::unique_ptr<PageDialog>(AppShell &)> makePageDialog;
    // Where reading left off; none: the start screen offers only page 1.
    ReadingResume *resume = nullptr;
};

// The root of the app: start-up, the start screen and the reader, the language
// choice, the app-wide state and the credits overlay.
class AppShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(bool statusVisible READ statusVisible NOTIFY statusVisibleChanged)
    Q_PROPERTY(bool exitVisible READ exitVisible NOTIFY exitVisibleChanged)
    Q_PROPERTY(QStringList statusLines READ statusLines NOTIFY statusLinesChanged)
    Q_PROPERTY(tarvelo::PageBook *pageBook READ pageBook NOTIFY pageBookChanged)
    Q_PROPERTY(tarvelo::ReaderNavigation *navigation READ readerNavigation CONSTANT)
    Q_PROPERTY(tarvelo::CreditsScreen *creditsScreen READ creditsScreen NOTIFY creditWindowChanged)
    Q_PROPERTY(tarvelo::LocalisedVisual *titleLabel READ titleLabel CONSTANT)
    Q_PROPERTY(tarvelo::LocalisedVisual *nextLabel READ nextLabel CONSTANT)
    Q_PROPERTY(tarvelo::LocalisedVisual *prevLabel READ prevLabel CONSTANT)
    Q_PROPERTY(tarvelo::Captions *captions READ captions CONSTANT)
    Q_PROPERTY(tarvelo::StageFit *stage READ stage CONSTANT)
    Q_PROPERTY(tarvelo::TouchTool *touchTool READ touchTool NOTIFY touchToolChanged)
    Q_PROPERTY(tarvelo::ReadingResume *resume READ resume CONSTANT)
    // The keyboard is in use (a key came after the last tap): the focus ring shows.
    Q_PROPERTY(bool keyboardInUse READ keyboardInUse NOTIFY keyboardInUseChanged)
    // The list of the keys (F1).
    Q_PROPERTY(tarvelo::KeyList *keyList READ keyList CONSTANT)

public:
    // For QML: the shell the composition root gave the engine (setUpEngine).
    static AppShell *create(QQmlEngine *engine, QJSEngine *);
    // Makes this shell the one `engine`'s QML sees.
    void setUpEngine(QQmlEngine &engine);

    explicit AppShell(ShellServices services, QObject *parent = nullptr);
    ~AppShell() override;

    // The display tick drives start-up: initialisation, then the start screen.
    void onFrameTick();

    QString screen() const { return m_screen; }
    bool statusVisible() const { return m_statusVisible; }
    bool exitVisible() const { return m_exitVisible; }
    QStringList statusLines() const;
    // The app-wide state.
    AppState &state() { return m_state; }
    const AppState &state() const { return m_state; }
    ReaderNavigation &navigation() const { return *m_navigation; }
    ReaderNavigation *readerNavigation() const { return m_navigation.get(); }
    PageBook *pageBook() const;
    // The credits overlay while it is shown.
    CreditsScreen *creditsScreen() const { return m_creditWindow; }
    LocalisedVisual *titleLabel() { return &m_titleLabel; }
    LocalisedVisual *nextLabel() { return &m_nextLabel; }
    LocalisedVisual *prevLabel() { return &m_prevLabel; }
    Captions *captions() const { return m_services.captions; }
    StageFit *stage() const { return m_services.stage; }
    const ShellServices &services() const { return m_services; }
    TouchTool *touchTool() const { return m_touchTool.get(); }
    ReadingResume *resume() const { return m_services.resume; }
    bool keyboardInUse() const { return m_keyboardInUse; }
    KeyList *keyList() const { return m_keyList.get(); }
    void setKeyboardInUse(bool inUse);

    // A tap on one of the shell's controls, by instance name.
    Q_INVOKABLE void tap(const QString &control);
    // Whether a tap on the control would reach its handler yet.
    bool isWired(const QString &control) const { return m_wiring.isWired(control); }

    // Cuts off all audio sounding now; no recitation track moves.
    void stopAllSound();
    void backHandler();

signals:
    void screenChanged();
    void statusVisibleChanged();
    void exitVisibleChanged();
    void statusLinesChanged();
    void pageBookChanged();
    void creditWindowChanged();
    void touchToolChanged();
    void keyboardInUseChanged();

private:
    enum class Stage { Constructed, Initialising, Running };

    void initialisationState();
    void initTouchMode();
    void enterStartScreen();
    void wireStartScreen();
    void enterReader();
    void wireReader();
    void playHandler();
    // Opens the reader at the page where reading left off.
    void continueHandler();
    void showTraceHandler();
    void changeLanguageHandler(const QString &newLang);
    void gotoCreditsHandler();
    void creditsScreenGone();
    void exitHandler();
    void loadSettings();
    void setScreen(const QString &screen);

    ShellServices m_services;
    AppState m_state;
    Stage m_stage = Stage::Constructed;
    // The stages before Running move on frame ticks.
    ClockNeed m_startTicks;
    QString m_screen;
    bool m_statusVisible = true;
    bool m_exitVisible = true;
    bool m_keyboardInUse = false;
    TapWiring m_wiring;
    LocalisedVisual m_titleLabel;
    LocalisedVisual m_nextLabel;
    LocalisedVisual m_prevLabel;
    std::unique_ptr<ReaderNavigation> m_navigation;
    std::unique_ptr<KeyList> m_keyList;
    std::unique_ptr<TouchTool> m_touchTool;
    CreditsScreen *m_creditWindow = nullptr;
};

} // namespace tarvelo
