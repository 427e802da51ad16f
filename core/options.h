#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvelo {

// The command-line options of the app.
struct Options
{
    QString settingsDir;   // where the named settings stores live
    QString platformName;  // overrides the reported platform name
    QString scriptFile;    // the automation driver's script
    QString contentRoot = QStringLiteral(":/content");
    bool virtualTime = false;
    // Addresses are recorded but not handed to the system (scripted runs).
    bool noOpen = false;
    // The settings folder's lock from another computer is taken over.
    bool takeOver = false;
    // Takes a reciter in and exits: from a folder, or from an address pattern.
    QString importReciter;
    QString downloadReciter;
    QString reciterTimings; // the timing table's address for a per-chapter download
    QString reciterName;
    // The date the review schedule takes for today; invalid for the real one.
    QDate today;
    // Writes the backup file, or takes one in, and exits.
    QString exportFile;
    QString importFile;
    // Not an option: set for a run that will show its window, whose QML is
    // then read and compiled while the rest of the app is made.
    bool windowAhead = false;

    // Parses the app's own options (Qt's own, such as -platform, are taken
    // out by QGuiApplication first). --help, --help-all and --version print
    // what every Qt app prints and end the process with status 0. Returns
    // nothing and sets error when an option is unknown or lacks its value.
    static std::optional<Options> parse(const QStringList &arguments, QString *error);

    // Whether the command line asks only for help or the version, read before
    // the application object exists.
    static bool answersWithText(int argc, char **argv);
};

} // namespace tarvelo
