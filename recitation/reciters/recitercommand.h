#pragma once

#include <QString>

namespace tarvelo {

class ChapterVerses;
class ReciterLibrary;

// The command-line forms that take a reciter in without opening a window:
// --import-reciter DIR and --download-reciter PATTERN, each with
// --reciter-name NAME. They print their progress and a summary.
struct ReciterCommand
{
    QString importFolder;
    QString downloadPattern;
    QString timingsAddress; // a per-chapter download's timing table
    QString name;
    QString settingsDir;
    QString contentRoot;

    bool wanted() const { return !importFolder.isEmpty() || !downloadPattern.isEmpty(); }
    // 0 when the reciter can be used, 1 when it cannot, 2 for a wrong command.
    int run() const;

private:
    int download(ReciterLibrary &library, const ChapterVerses &verses) const;
};

} // namespace tarvelo
