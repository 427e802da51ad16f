#include "app/application.h"
#include "backup/backupkeeper.h"
#include "app/elsewherenotice.h"
#include "app/singleinstance.h"
#include "core/options.h"
#include "driver/scriptdriver.h"
#include "recitation/reciters/recitercommand.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(TarveloPlugin)

int main(int argc, char *argv[])
{
    // Help and version need no window, so they also answer where no display is.
    if (tarvelo::Options::answersWithText(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The names also make the settings folder's path, so they stay as they are.
    QGuiApplication::setApplicationName(QStringLiteral("tarvelo"));
    QGuiApplication::setOrganizationName(QStringLiteral("tarvelo"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarvelo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(TARVELO_VERSION));
    // The text fields' carets blink on the app clock for a while after each
    // key and then stay drawn (CaretBlink); Qt's own blink would wake the app
    // twice a second for as long as a field has the focus.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    // The window's app id, matching the launcher entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TARVELO_APP_ID));

    QString error;
    auto options = tarvelo::Options::parse(QGuiApplication::arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

    // Taking a reciter in needs no window and no running app.
    const tarvelo::ReciterCommand reciterCommand{options->importReciter, options->downloadReciter,
                                                 options->reciterTimings, options->reciterName,
                                                 options->settingsDir, options->contentRoot};
    if (reciterCommand.wanted())
        return reciterCommand.run();

    // One run per settings folder: a second launch brings the first to the front.
    auto instance = std::make_unique<tarvelo::SingleInstance>(options->settingsDir, options->takeOver);
    const auto claim = instance->claim();
    if (claim == tarvelo::SingleInstance::Claim::HandedOver) {
        std::fprintf(stderr, "%s\n", qPrintable(instance->detail()));
        return 0;
    }
    if (claim == tarvelo::SingleInstance::Claim::ElsewhereInUse) {
        std::fprintf(stderr, "%s\n", qPrintable(instance->detail()));
        // Started from the launcher, nobody reads stderr: the user is asked in
        // a window. Where no window can be seen, the line above is all.
        const bool seen = QGuiApplication::platformName() != QLatin1String("offscreen")
            && QGuiApplication::platformName() != QLatin1String("minimal");
        if (!seen
            || tarvelo::ElsewhereNotice::ask(options->settingsDir, options->contentRoot, instance->holderHost())
                != tarvelo::ElsewhereNotice::Choice::OpenHere)
            return 1;
        instance = std::make_unique<tarvelo::SingleInstance>(options->settingsDir, true);
        if (instance->claim() == tarvelo::SingleInstance::Claim::HandedOver) {
            std::fprintf(stderr, "%s\n", qPrintable(instance->detail()));
            return 0;
        }
    }
    // Only a run that shows its window reads the window's QML ahead.
    options->windowAhead = options->exportFile.isEmpty() && options->importFile.isEmpty();
    tarvelo::Application tarveloApp(*options, tarvelo::PlatformServices::desktop(*options));
    // A backup is written or taken in with no window, on the folder this run holds.
    if (!options->exportFile.isEmpty() || !options->importFile.isEmpty()) {
        const auto outcome = options->exportFile.isEmpty() ? tarveloApp.backup().importFrom(options->importFile)
                                                           : tarveloApp.backup().exportTo(options->exportFile);
        std::fprintf(outcome.ok ? stdout : stderr, "%s\n", qPrintable(outcome.message));
        return outcome.ok ? 0 : 1;
    }
    QObject::connect(instance.get(), &tarvelo::SingleInstance::activationRequested, &tarveloApp,
                     &tarvelo::Application::bringToFront);
    if (!tarveloApp.start()) {
        if (const QString why = tarveloApp.contentError(); !why.isEmpty())
            std::fprintf(stderr, "content pack %s: %s\n", qPrintable(options->contentRoot), qPrintable(why));
        std::fprintf(stderr, "the content pack or the window could not be loaded\n");
        return 1;
    }
    if (!options->scriptFile.isEmpty()) {
        auto *driver = tarvelo::ScriptDriver::fromFile(tarveloApp, options->scriptFile, &error);
        if (!driver) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        driver->setParent(&tarveloApp);
        driver->start();
    }
    return QGuiApplication::exec();
}
