#include "readingcomfort.h"

#include "comfort/paperthemes.h"
#include "comfort/verseview.h"
#include "core/engineobjects.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"

namespace tarvelo {

namespace {
const char *const kEngineComfort = "tarvelo.comfort";
} // namespace

ReadingComfort::ReadingComfort(PaperThemes &themes, VerseView &verseView, Spread &spread,
                               std::function<SettingsStore *()> openStore, QObject *parent)
    : QObject(parent)
    , m_themes(themes)
    , m_verseView(verseView)
    , m_spread(spread)
    , m_openStore(std::move(openStore))
{
}

void ReadingComfort::setUpEngine(QQmlEngine &engine)
{
    lendToEngine(engine, kEngineComfort, this);
}

ReadingComfort *ReadingComfortForQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qobject_cast<ReadingComfort *>(lentToEngine(engine, kEngineComfort));
}

void ReadingComfort::load()
{
    m_themes.load();
    m_verseView.load();
    SettingsStore *store = m_openStore ? m_openStore() : nullptr;
    setFullScreen(store && store->read(SettingsKeys::fullScreen).toBool(false));
}

void ReadingComfort::setFullScreen(bool on)
{
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    if (SettingsStore *store = m_openStore ? m_openStore() : nullptr) {
        store->write(SettingsKeys::fullScreen, on);
        store->flush();
    }
    emit fullScreenChanged();
}

void ReadingComfort::tap(const QString &control)
{
    if (control == QLatin1String("btnTheme"))
        m_themes.cycle();
    else if (control == QLatin1String("btnFullScreen"))
        setFullScreen(!m_fullScreen);
    else
        m_verseView.tap(control);
}

} // namespace tarvelo
