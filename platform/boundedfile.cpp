#include "boundedfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::BoundedFile {

namespace {

Result readResource(const QString &path, qint64 maxBytes, QByteArray *bytes)
{
    QFile file(path);
    if (!file.exists())
        return Result::Absent;
    if (!file.open(QIODevice::ReadOnly))
        return Result::Unreadable;
    // A resource's size is known; reading up to the limit would set aside
    // the whole limit for every file.
    if (file.size() > maxBytes)
        return Result::TooLarge;
    *bytes = file.readAll();
    return Result::Ok;
}

} // namespace

Result read(const QString &path, qint64 maxBytes, QByteArray *bytes)
{
    if (path.startsWith(QLatin1Char(':')))
        return readResource(path, maxBytes, bytes);
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOENT)
            return Result::Absent;
        return errno == ENOTDIR ? Result::NoFolder : Result::Unreadable;
    }
    if (!S_ISREG(info.st_mode))
        return Result::NotAFile;
    // Non-blocking, in case the name was swapped for a FIFO since the check.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Result::Unreadable;
    Result result = Result::Ok;
    QByteArray data;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result = Result::NotAFile;
    } else {
        char chunk[16384];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                result = Result::Unreadable;
                break;
            }
            if (got == 0)
                break;
            if (data.size() + got > maxBytes) {
                result = Result::TooLarge;
                break;
            }
            data.append(chunk, got);
        }
    }
    ::close(fd);
    if (result == Result::Ok)
        *bytes = std::move(data);
    return result;
}

QString describe(Result result, qint64 maxBytes)
{
    switch (result) {
    case Result::Ok: return {};
    case Result::Absent: return QStringLiteral("is missing");
    case Result::NotAFile: return QStringLiteral("is not a regular file");
    case Result::TooLarge:
        return maxBytes % (1024 * 1024) == 0
            ? QStringLiteral("is too large (the limit is %1 MB)").arg(maxBytes / (1024 * 1024))
            : QStringLiteral("is too large (the limit is %1 bytes)").arg(maxBytes);
    case Result::NoFolder: return QStringLiteral("is in a folder that is a regular file");
    case Result::Unreadable: return QStringLiteral("cannot be read");
    }
    return {};
}

} // namespace tarvelo::BoundedFile
