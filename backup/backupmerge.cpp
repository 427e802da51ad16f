/*
 * Starts from a copy of the device's data and lays the file's over it, one kind after another,
 * counting what changes. Neither input is altered.
 */
#include "backupmerge.h"

#include <algorithm>

namespace tarvelo {

BackupMerge mergeBackup(const BackupData &device, const BackupData &file, int pageCount)
{
    BackupMerge merge{device};
    BackupData &merged = merge.merged;
    // The test runs against the growing list, so a page repeated in the file counts once. Device
    // {2, 5} and file {3, 5, 9} with a pageCount of 8 give {2, 3, 5}: one added, one left out.
    for (const int page : file.bookmarks) {
        if (page > pageCount) {
            ++merge.pagesLeftOut;
        } else if (!merged.bookmarks.contains(page)) {
            merged.bookmarks.append(page);
            ++merge.bookmarksAdded;
        }
    }
    std::sort(merged.bookmarks.begin(), merged.bookmarks.end());

    for (auto it = file.notes.begin(); it != file.notes.end(); ++it) {
        const auto mine = merged.notes.constFind(it.key());
        if (mine == merged.notes.constEnd()) {
            merged.notes.insert(it.key(), *it);
            ++merge.notesAdded;
        } else if (it->updated > mine->updated) {
            merged.notes.insert(it.key(), *it);
            ++merge.notesUpdated;
        } else if (it->text != mine->text) {
            ++merge.notesKept;
        }
    }

    if (!merged.readingPage && file.readingPage <= pageCount)
        merged.readingPage = file.readingPage;
    if (merged.listening.isEmpty())
        merged.listening = file.listening;

    // A missing or unreadable date gives a null QDate, which compares below every valid one: a
    // dated review beats an undated one, and of two undated the device's stays.
    const auto lastOf = [](const QJsonValue &review) {
        return QDate::fromString(review[QStringLiteral("last")].toString(), Qt::ISODate);
    };
    for (auto it = file.reviews.begin(); it != file.reviews.end(); ++it) {
        const QJsonValue mine = merged.reviews.value(it.key());
        if (mine.isUndefined() || lastOf(it.value()) > lastOf(mine)) {
            merged.reviews.insert(it.key(), it.value());
            ++merge.reviewsTaken;
        }
    }
    return merge;
}

} // namespace tarvelo
