#pragma once

#include <QByteArray>
#include <QString>

namespace tarvelo {

// The one way the app reads a file whole: the content pack's files, the
// more-apps list, the meanings, the state files. Only a regular file is
// opened (a FIFO would block, a device would feed bytes without end), and
// only up to a limit, counted in the bytes actually read. Paths in the app's
// resources (":/…") are read the same way.
namespace BoundedFile {

enum class Result {
    Ok,
    Absent,       // nothing there (a dangling link counts as nothing)
    NotAFile,     // a folder, FIFO, socket or device: never opened
    TooLarge,     // more bytes than the limit
    NoFolder,     // a file stands where a folder of the path belongs
    Unreadable,   // a regular file that could not be read
};

Result read(const QString &path, qint64 maxBytes, QByteArray *bytes);

// What a failed read means, for a message: "is not a regular file",
// "is larger than the limit of 32 MB", …
QString describe(Result result, qint64 maxBytes);

} // namespace BoundedFile

} // namespace tarvelo
