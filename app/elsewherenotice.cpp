/*
 * Asks one question in a QML window of its own and blocks until it is answered. The language is
 * read straight from the settings file, the captions are loaded for it, and the texts are handed
 * to the window as initial properties. A local event loop then runs until the window hides, and
 * its `chosen` property becomes the result.
 */
#include "elsewherenotice.h"

#include "core/captions.h"
#include "core/constants.h"
#include "platform/storefile.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QWindow>

namespace tarvelo::ElsewhereNotice {

namespace {

// The store holds little more than a few choices; a larger one is not read
// here, and English is shown.
constexpr qint64 kStoreBytes = 1 << 20;

// Falls back to English at every step: when the file cannot be read, when it is not valid JSON,
// which yields an empty object, and when the language is anything but "hi" or "ur". A stored "fr"
// therefore gives "en".
QString storedLanguage(const QString &settingsDir)
{
    QByteArray bytes;
    const QString path = QDir(settingsDir).filePath(Constants::SHARED_OBJ_NAME + QStringLiteral(".json"));
    if (StoreFile::read(path, kStoreBytes, &bytes) != StoreFile::ReadResult::Ok)
        return QStringLiteral("en");
    const QString lang = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("lang")).toString();
    return lang == QLatin1String("hi") || lang == QLatin1String("ur") ? lang : QStringLiteral("en");
}

} // namespace

Choice ask(const QString &settingsDir, const QString &contentRoot, const QString &host)
{
    const QString lang = storedLanguage(settingsDir);
    Captions captions;
    captions.load(contentRoot + QLatin1Char('/') + Captions::fileIn(contentRoot));
    QQmlApplicationEngine engine;
    // Must come before load(), as initial properties are applied while the root object is being
    // created.
    engine.setInitialProperties({
        {QStringLiteral("title"), captions.text(QStringLiteral("lockElsewhereTitle"), lang)},
        {QStringLiteral("message"), captions.text(QStringLiteral("lockElsewhereText"), lang).arg(host)},
        {QStringLiteral("openHereText"), captions.text(QStringLiteral("lockOpenHere"), lang)},
        {QStringLiteral("quitText"), captions.text(QStringLiteral("lockQuit"), lang)},
        {QStringLiteral("family"), Captions::fontFamily(lang)},
        {QStringLiteral("rightToLeft"), Captions::isRightToLeft(lang)},
    });
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tarvelo/qml/ElsewhereWindow.qml")));
    // With no window there is nobody to ask, and waiting would never end.
    if (engine.rootObjects().isEmpty())
        return Choice::Quit;
    // The window says what was chosen in `chosen` and closes; closing it
    // any other way chooses nothing, which is quitting.
    QObject *window = engine.rootObjects().constFirst();
    QEventLoop loop;
    QObject::connect(qobject_cast<QWindow *>(window), &QWindow::visibleChanged, &loop, [&loop](bool visible) {
        if (!visible)
            loop.quit();
    });
    // The engine owns the window and lives until this function returns, so `chosen` can still be
    // read after the window has closed.
    loop.exec();
    return window->property("chosen").toString() == QLatin1String("openHere") ? Choice::OpenHere : Choice::Quit;
}

} // namespace tarvelo::ElsewhereNotice
