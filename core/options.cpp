#include "options.h"

#include <QCommandLineParser>
#include <QStandardPaths>

#include <cstring>

namespace tarvelo {

bool Options::answersWithText(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char *asked : {"-h", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], asked) == 0)
                return true;
        }
    }
    return false;
}

std::optional<Options> Options::parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tarvelo: ten surahs with offline recitation.\n"
                       "Qt's own options are taken too, such as -platform offscreen (see --help-all)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settingsDir(QStringLiteral("settings-dir"),
                                         QStringLiteral("Folder of the settings stores."), QStringLiteral("DIR"));
    const QCommandLineOption platformName(QStringLiteral("platform-name"),
                                          QStringLiteral("Platform name to report (Android, iOS, ...)."),
                                          QStringLiteral("NAME"));
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Automation script to run."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption virtualTime(QStringLiteral("virtual-time"),
                                         QStringLiteral("Run the app's clock on virtual time (with --script)."));
    const QCommandLineOption content(QStringLiteral("content"),
                                     QStringLiteral("Content pack folder (default: the built-in pack)."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption noOpen(QStringLiteral("no-open"),
                                    QStringLiteral("Record addresses without opening them in the browser."));
    const QCommandLineOption takeOver(
        QStringLiteral("take-over"),
        QStringLiteral("Use the settings folder even though another computer's Tarvelo holds it "
                       "(when that Tarvelo is no longer open)."));
    const QCommandLineOption importReciter(QStringLiteral("import-reciter"),
                                           QStringLiteral("Take a reciter in from a folder of recordings, then exit."),
                                           QStringLiteral("DIR"));
    const QCommandLineOption downloadReciter(
        QStringLiteral("download-reciter"),
        QStringLiteral("Download a reciter from an address pattern with {sss} and {aaa}, then exit."),
        QStringLiteral("PATTERN"));
    const QCommandLineOption reciterTimings(QStringLiteral("reciter-timings"),
                                            QStringLiteral("Address of a per-chapter download's timing table."),
                                            QStringLiteral("URL"));
    const QCommandLineOption reciterName(QStringLiteral("reciter-name"),
                                         QStringLiteral("The name of the reciter taken in."), QStringLiteral("NAME"));
    const QCommandLineOption today(QStringLiteral("today"),
                                   QStringLiteral("Run as if the date were DATE (YYYY-MM-DD) for the review schedule."),
                                   QStringLiteral("DATE"));
    const QCommandLineOption exportFile(QStringLiteral("export"),
                                        QStringLiteral("Write the bookmarks, notes and other things kept to FILE, then exit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption importFile(QStringLiteral("import"),
                                        QStringLiteral("Take a backup FILE in beside what is kept, then exit."),
                                        QStringLiteral("FILE"));
    parser.addOptions({settingsDir, platformName, script, virtualTime, content, noOpen, importReciter, downloadReciter,
                       reciterTimings, reciterName, takeOver, today, exportFile, importFile});
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))
        || parser.isSet(QStringLiteral("version")))
        parser.process(arguments); // prints the text and exits
    Options options;
    options.settingsDir = parser.isSet(settingsDir)
        ? parser.value(settingsDir)
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    options.platformName = parser.value(platformName);
    options.scriptFile = parser.value(script);
    options.virtualTime = parser.isSet(virtualTime);
    options.noOpen = parser.isSet(noOpen);
    options.takeOver = parser.isSet(takeOver);
    options.importReciter = parser.value(importReciter);
    options.downloadReciter = parser.value(downloadReciter);
    options.reciterTimings = parser.value(reciterTimings);
    options.reciterName = parser.value(reciterName);
    options.exportFile = parser.value(exportFile);
    options.importFile = parser.value(importFile);
    if (!options.exportFile.isEmpty() && !options.importFile.isEmpty()) {
        *error = QStringLiteral("--export and --import are asked one at a time");
        return std::nullopt;
    }
    if (parser.isSet(content))
        options.contentRoot = parser.value(content);
    if (parser.isSet(today)) {
        options.today = QDate::fromString(parser.value(today), Qt::ISODate);
        if (!options.today.isValid()) {
            *error = QStringLiteral("--today takes a date as YYYY-MM-DD, not %1").arg(parser.value(today));
            return std::nullopt;
        }
    }
    return options;
}

} // namespace tarvelo
