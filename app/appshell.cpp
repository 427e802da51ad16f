#include "appshell.h"

#include "about/creditsscreen.h"
#include "app/keys/keylist.h"
#include "core/captions.h"
#include "core/clock.h"
#include "core/constants.h"
#include "core/engineappstate.h"
#include "core/engineobjects.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "reader/pagebook.h"
#include "reader/pagedialog.h"
#include "reader/place/readingresume.h"
#include "reader/readernavigation.h"
#include "reader/touchtool.h"

#include <QJsonValue>
#include <QQmlEngine>

namespace tarvelo {

namespace {
constexpr int kScreenWiringDelayMs = 500;
// The engine property that carries the shell to QML.
constexpr char kEngineShell[] = "tarveloAppShell";
const QString kPlay = QStringLiteral("play");
const QString kMain = QStringLiteral("main");
} // namespace

AppShell *AppShell::create(QQmlEngine *engine, QJSEngine *)
{
    return qobject_cast<AppShell *>(lentToEngine(engine, kEngineShell));
}

void AppShell::setUpEngine(QQmlEngine &engine)
{
    lendToEngine(engine, kEngineShell, this);
    setEngineAppState(engine, &m_state);
}

AppShell::AppShell(ShellServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_startTicks(*m_services.clock)
    , m_navigation(std::make_unique<ReaderNavigation>())
    , m_keyList(std::make_unique<KeyList>([this] { return m_state.lang; }))
{
    QQmlEngine::setObjectOwnership(m_keyList.get(), QQmlEngine::CppOwnership);
    m_startTicks.set(true);
    connect(m_navigation.get(), &ReaderNavigation::pageBookChanged, this, &AppShell::pageBookChanged);
    // 1. The configuration comes first: the store's name depends on the platform.
    Constants::create(m_services.core->platformName());
    // 2. The persisted language and loop switch.
    loadSettings();
    // 3. The core native service; a failure changes nothing.
    if (m_services.core->isSupported()) {
        try {
            m_services.core->initialise();
        } catch (const PlatformError &) {
        }
    }
    // 4. The store-rating set-up counts this launch.
    if (m_services.setUpRating)
        m_services.setUpRating();
    // The diagnostic panel follows the trace as it is written.
    connect(m_services.trace, &DebugTrace::written, this, &AppShell::statusLinesChanged);
    // The exit button hides itself on iOS.
    m_exitVisible = m_services.core->platformName() != QLatin1String("iOS");
}

AppShell::~AppShell()
{
    m_navigation->close();
}

PageBook *AppShell::pageBook() const
{
    return m_navigation->pageBook();
}

void AppShell::loadSettings()
{
    SettingsStore *store = m_services.openStore(Constants::SHARED_OBJ_NAME);
    if (!store)
        return;
    const QJsonValue storedLang = store->read(SettingsKeys::lang);
    if (storedLang.isString() && !storedLang.toString().isEmpty())
        m_state.lang = storedLang.toString();
    if (store->read(SettingsKeys::LOOPING) == QJsonValue(true))
        m_state.LOOPING = true;
}

void AppShell::onFrameTick()
{
    switch (m_stage) {
    case Stage::Constructed:
        m_stage = Stage::Initialising;
        initialisationState();
        // The start screen need not wait a frame for its tick.
        m_services.clock->tickSoon();
        break;
    case Stage::Initialising:
        m_stage = Stage::Running;
        m_startTicks.set(false);
        enterStartScreen();
        break;
    case Stage::Running:
        break;
    }
}

void AppShell::initialisationState()
{
    m_navigation->forgetSwipe();
    initTouchMode();
    m_services.device->useSingleTouchPoints();
    m_services.device->keepAwake();
}

void AppShell::initTouchMode()
{
    m_touchTool = std::make_unique<TouchTool>(this);
    connect(m_touchTool.get(), &TouchTool::touchDown, m_navigation.get(),
            [this](const TouchToolEvent &e) { m_navigation->touchDown(e.params.x, e.params.y); });
    connect(m_touchTool.get(), &TouchTool::touchUp, m_navigation.get(),
            [this](const TouchToolEvent &e) { m_navigation->touchUp(e.params.x, e.params.y); });
    m_navigation->setTouchTool(m_touchTool.get());
    if (m_services.attachPointerSource)
        m_services.attachPointerSource(*m_touchTool);
    else
        m_touchTool->InitTouchMode();
    emit touchToolChanged();
}

void AppShell::setScreen(const QString &screen)
{
    if (m_screen == screen)
        return;
    m_screen = screen;
    emit screenChanged();
}

void AppShell::enterStartScreen()
{
    m_navigation->close();
    // The diagnostic panel goes before the screen shows, so that it is not
    // made only to be hidden.
    if (m_statusVisible) {
        m_statusVisible = false;
        emit statusVisibleChanged();
    }
    setScreen(kPlay);
    stopAllSound();
    m_services.clock->singleShot(kScreenWiringDelayMs, this, [this] { wireStartScreen(); });
    m_wiring.wire(QStringLiteral("btnBlank"), [this] { showTraceHandler(); });
    m_wiring.wire(QStringLiteral("btnExit"), [this] { exitHandler(); });
}

void AppShell::wireStartScreen()
{
    m_wiring.wire(QStringLiteral("btnPlay"), [this] { playHandler(); });
    m_wiring.wire(QStringLiteral("btnContinue"), [this] { continueHandler(); });
    m_wiring.wire(QStringLiteral("btnEnglish"), [this] { changeLanguageHandler(QStringLiteral("en")); });
    m_wiring.wire(QStringLiteral("btnHindi"), [this] { changeLanguageHandler(QStringLiteral("hi")); });
    m_wiring.wire(QStringLiteral("btnUrdu"), [this] { changeLanguageHandler(QStringLiteral("ur")); });
    m_titleLabel.show(m_state.lang);
}

void AppShell::playHandler()
{
    if (m_screen == kPlay)
        enterReader();
}

void AppShell::continueHandler()
{
    const int page = m_services.resume ? m_services.resume->continuePage() : 0;
    if (m_screen != kPlay || page == 0)
        return;
    enterReader();
    pageBook()->showPage(page);
    m_navigation->manageNP();
}

void AppShell::showTraceHandler()
{
    m_statusVisible = !m_statusVisible;
    emit statusVisibleChanged();
}

QStringList AppShell::statusLines() const
{
    // The diagnostic panel shows the latest trace lines.
    const QStringList &lines = m_services.trace->lines();
    return lines.mid(std::max<qsizetype>(0, lines.size() - 12));
}

void AppShell::changeLanguageHandler(const QString &newLang)
{
    m_state.lang = newLang;
    if (SettingsStore *store = m_services.openStore(Constants::SHARED_OBJ_NAME)) {
        store->write(SettingsKeys::lang, m_state.lang);
        store->flush();
    }
    m_titleLabel.show(m_state.lang);
}

void AppShell::enterReader()
{
    // The bars speak the language chosen from their first frame; only their
    // taps wait for the wiring.
    m_nextLabel.show(m_state.lang);
    m_prevLabel.show(m_state.lang);
    setScreen(kMain);
    if (m_services.makePageDialog)
        m_navigation->setPageDialog(m_services.makePageDialog(*this));
    m_navigation->setPageBook(m_services.makePageBook(*this));
    m_navigation->pageBook()->start();
    m_services.clock->singleShot(kScreenWiringDelayMs, this, [this] { wireReader(); });
}

void AppShell::wireReader()
{
    if (!pageBook())
        return; // the reader was left before its wiring fell due
    m_wiring.wire(QStringLiteral("btnBack"), [this] { backHandler(); });
    m_navigation->hidePrevOnContents();
    m_wiring.wire(QStringLiteral("btnPrev"), [this] { m_navigation->prevHandler(); });
    m_wiring.wire(QStringLiteral("btnNext"), [this] { m_navigation->nextHandler(); });
    m_navigation->refreshPageText();
    m_wiring.wire(QStringLiteral("btnPage"), [this] { m_navigation->openPagePopup(); });
    m_wiring.wire(QStringLiteral("btnHelp"), [this] { gotoCreditsHandler(); });
}

void AppShell::tap(const QString &control)
{
    // Reader controls act only while the reader is shown, start-screen ones
    // only on the start screen; the exit button and btnBlank are on the shell.
    static const QStringList readerControls = {
        QStringLiteral("btnBack"), QStringLiteral("btnPrev"), QStringLiteral("btnNext"),
        QStringLiteral("btnPage"), QStringLiteral("btnHelp"), QStringLiteral("btnPause")};
    static const QStringList startControls = {
        QStringLiteral("btnPlay"), QStringLiteral("btnContinue"), QStringLiteral("btnEnglish"), QStringLiteral("btnHindi"),
        QStringLiteral("btnUrdu"), QStringLiteral("btnBlank")};
    if (readerControls.contains(control) && m_screen != kMain)
        return;
    if (startControls.contains(control) && m_screen != kPlay)
        return;
    if (control == QLatin1String("btnPause")) {
        if (PageBook *book = pageBook())
            book->stopAllHandler();
        return;
    }
    if (control == QLatin1String("btnExit") && !m_exitVisible)
        return;
    m_wiring.tap(control);
}

void AppShell::stopAllSound()
{
    if (m_services.stopAllAudio)
        m_services.stopAllAudio();
}

void AppShell::backHandler()
{
    stopAllSound();
    if (PageBook *book = pageBook(); book && book->page() > 1)
        book->showPage(1);
    else
        enterStartScreen();
}

void AppShell::gotoCreditsHandler()
{
    if (m_creditWindow) {
        m_services.trace->write(QStringLiteral("window is not nulls"));
        return;
    }
    m_creditWindow = m_services.makeCreditsScreen(*this, [this] { creditsScreenGone(); });
    emit creditWindowChanged();
    m_creditWindow->showHandler();
    stopAllSound();
}

void AppShell::creditsScreenGone()
{
    m_creditWindow = nullptr;
    emit creditWindowChanged();
}

void AppShell::exitHandler()
{
    m_services.device->exitApplication();
}

void AppShell::setKeyboardInUse(bool inUse)
{
    if (m_keyboardInUse == inUse)
        return;
    m_keyboardInUse = inUse;
    emit keyboardInUseChanged();
}

} // namespace tarvelo
