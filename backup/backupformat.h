#pragma once

#include "notes/notebook.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelo {

// What a backup file carries from one device to another (docs/backup.md):
// the bookmarked pages, the notes, the reading place, the listening choices
// and the memorisation progress.
struct BackupData
{
    QList<int> bookmarks; // page numbers, ascending
    QHash<QString, VerseNote> notes;
    int readingPage = 0; // 0: none
    // The listening choices as the settings store keeps them; empty: none.
    QJsonObject listening;
    // Each verse's review state, as the memorisation keeps it
    // ({"67:1": {due, last, …}}); empty: none.
    QJsonObject reviews;
};

// The version of the file format this build writes; it reads every version
// up to this one.
inline constexpr int kBackupVersion = 1;
inline const QString kBackupFormat = QStringLiteral("tarvelo-backup");
// A backup of every note at its longest is under 25 MB: nothing larger is read.
inline constexpr qint64 kMaxBackupBytes = 32 * 1024 * 1024;

QByteArray writeBackup(const BackupData &data, const QDateTime &exported);

// Why a file cannot be taken in.
enum class BackupProblem { None, NotAFile, TooLarge, NotJson, NotABackup, NewerVersion, BadValue };

struct BackupRead
{
    std::optional<BackupData> data;
    BackupProblem problem = BackupProblem::None;
    // Which value is wrong, for a BadValue.
    QString detail;
};

// Reads a whole backup, or nothing: any value of the wrong type or out of
// range refuses the file.
BackupRead readBackup(const QByteArray &bytes);

} // namespace tarvelo
