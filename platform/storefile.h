#pragma once

#include <QByteArray>
#include <QString>

namespace tarvelo {

// Small files the app keeps its state in (the settings stores, the rating
// prompt's counts): read with a hard limit, replaced atomically.
namespace StoreFile {

enum class ReadResult {
    Absent,     // nothing there (a dangling link counts as nothing)
    Ok,
    Unreadable, // a regular file that could not be read, or larger than the limit
    NotAFile,   // a folder, FIFO, socket or device: never opened for reading
    NoFolder,   // the state file's folder is a regular file
};

// Reads at most maxBytes from path through BoundedFile: anything but a
// regular file is refused before it is opened; a file over the limit is
// Unreadable.
ReadResult read(const QString &path, qint64 maxBytes, QByteArray *bytes);

enum class SaveResult { Saved, DiskFull, Failed };

struct SaveOutcome
{
    SaveResult result = SaveResult::Saved;
    QString reason; // the system's word for a failure
    bool saved() const { return result == SaveResult::Saved; }
};

// What the app's temporary files carry between the state file's name and six
// random characters: "lumqen_android_free.json.~tarvelo-save-Ab12Cd". No user
// names a file so, and only such names are ever removed as leftovers.
inline const QString kTemporaryMarker = QStringLiteral(".~tarvelo-save-");

// Replaces path with bytes, or leaves the old file as it was: the new bytes
// go to a temporary file beside it, are written and synced to the disk, and
// only then renamed over the old one.
SaveOutcome save(const QString &path, const QByteArray &bytes);

// Removes the temporary files an interrupted save left in folder (regular
// files of this user with the marker, nothing else). Only safe while no other
// run of the app can be saving there.
int removeStaleTemporaries(const QString &folder);

} // namespace StoreFile

} // namespace tarvelo
