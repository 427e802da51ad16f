#pragma once

#include "backup/backupformat.h"

namespace tarvelo {

// What taking a backup in does to what the device has (docs/backup.md): it
// adds and never takes away. Bookmarks: every page marked on either side;
// notes: a verse's later note wins, the device's on a tie; memorisation: a
// verse's later review wins, the device's on a tie; the reading place and
// the listening choices: the device's, where it has them.
struct BackupMerge
{
    BackupData merged;
    int bookmarksAdded = 0;
    int notesAdded = 0;
    int notesUpdated = 0;
    // Notes of the file that the device's newer notes outweigh.
    int notesKept = 0;
    int reviewsTaken = 0;
    // Pages of the file past this book's end, left out.
    int pagesLeftOut = 0;
};

BackupMerge mergeBackup(const BackupData &device, const BackupData &file, int pageCount);

} // namespace tarvelo
