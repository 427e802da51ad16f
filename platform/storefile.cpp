#include "storefile.h"

#include "platform/boundedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::StoreFile {

namespace {

bool isDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

SaveOutcome systemFailure(int error)
{
    return {isDiskFull(error) ? SaveResult::DiskFull : SaveResult::Failed,
            QString::fromLocal8Bit(std::strerror(error))};
}

// Only names of the app's own temporary step: a state file's name, the
// marker and mkostemp's six characters. Whatever else the user keeps here,
// however it is named, stays. A plain check, not a pattern: it runs at every
// start, where a regular expression would be compiled for this one use.
bool isTemporaryName(QStringView name)
{
    constexpr qsizetype kUnique = 6;
    const QStringView json = u".json";
    const qsizetype markerAt = name.size() - kUnique - kTemporaryMarker.size();
    const qsizetype jsonAt = markerAt - json.size();
    if (jsonAt < 1 || name.sliced(markerAt, kTemporaryMarker.size()) != kTemporaryMarker
        || name.sliced(jsonAt, json.size()) != json || name.first(jsonAt).contains(u'\n'))
        return false;
    const auto unique = name.last(kUnique);
    return std::all_of(unique.begin(), unique.end(), [](QChar c) {
        return c.unicode() < 128 && std::isalnum(c.unicode());
    });
}

} // namespace

ReadResult read(const QString &path, qint64 maxBytes, QByteArray *bytes)
{
    switch (BoundedFile::read(path, maxBytes, bytes)) {
    case BoundedFile::Result::Ok: return ReadResult::Ok;
    case BoundedFile::Result::Absent: return ReadResult::Absent;
    case BoundedFile::Result::NotAFile: return ReadResult::NotAFile;
    case BoundedFile::Result::NoFolder: return ReadResult::NoFolder;
    case BoundedFile::Result::TooLarge:
    case BoundedFile::Result::Unreadable: return ReadResult::Unreadable;
    }
    return ReadResult::Unreadable;
}

SaveOutcome save(const QString &path, const QByteArray &bytes)
{
    // The new bytes go to a temporary of the app's own beside the target and
    // are renamed over it; a rename over a device or a FIFO would replace the
    // node itself, so only a regular file (or nothing) is replaced.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return {SaveResult::Failed, QStringLiteral("the folder cannot be made")};
    // A link stays a link: the file it names is the one replaced, in its own
    // folder (a dangling link's missing folder fails the save).
    QString resolved = path;
    for (int hops = 0; QFileInfo(resolved).isSymLink(); ++hops) {
        if (hops == 40)
            return systemFailure(ELOOP);
        resolved = QFileInfo(resolved).symLinkTarget();
    }
    const QFileInfo target(resolved);
    if (target.exists() && !target.isFile())
        return {SaveResult::Failed, QStringLiteral("not a regular file")};
    QByteArray temporary = QFile::encodeName(resolved + kTemporaryMarker + QStringLiteral("XXXXXX"));
    // mkostemp creates the name exclusively (never through a link) and 0600.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return systemFailure(errno);
    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return systemFailure(error);
    };
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return abandon(wrote < 0 ? errno : ENOSPC);
        done += wrote;
    }
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return systemFailure(error);
    }
    if (::rename(temporary.constData(), QFile::encodeName(resolved).constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return systemFailure(error);
    }
    // The rename itself reaches the disk with the folder's entry.
    const int folder = ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

int removeStaleTemporaries(const QString &folder)
{
    const QByteArray folderName = QFile::encodeName(folder);
    int removed = 0;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (!isTemporaryName(name))
            continue;
        const QByteArray path = folderName + '/' + QFile::encodeName(name);
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
            && ::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace tarvelo::StoreFile
