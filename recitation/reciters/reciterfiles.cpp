/*
 * Copies a file in chunks of 256 KiB into a side file that gets its final name by a rename, and
 * words write errors for the reader; copy() returns an empty string on success.
 */
#include "reciterfiles.h"

#include <QFile>

#include <cerrno>

namespace tarvelo::ReciterFiles {

QString writeProblem(int error, const QString &systemText)
{
    // A spent quota counts as a full disk too; other codes keep the system's text.
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("the disk is full");
    return systemText;
}

QString copy(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read: %2").arg(from, in.errorString());
    const QString part = to + QStringLiteral(".part");
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("%1 cannot be written: %2").arg(part, out.errorString());
    QByteArray chunk;
    while (!in.atEnd()) {
        chunk = in.read(256 * 1024);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            break;
        // Cleared so that no stale code reaches writeProblem(); flushing each chunk brings a write
        // error out here, not at close().
        errno = 0;
        if (out.write(chunk) != chunk.size() || !out.flush()) {
            const QString why = writeProblem(errno, out.errorString());
            out.close();
            out.remove();
            return why;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.close();
        out.remove();
        return QStringLiteral("%1 cannot be read: %2").arg(from, in.errorString());
    }
    out.close();
    // QFile::rename() does not overwrite, so an older file at the target has to go first.
    QFile::remove(to);
    if (!QFile::rename(part, to)) {
        QFile::remove(part);
        return QStringLiteral("%1 cannot be put in place").arg(to);
    }
    return {};
}

} // namespace tarvelo::ReciterFiles
