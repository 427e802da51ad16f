#include "lockplace.h"

#include "platform/storefile.h"

#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::LockPlace {

namespace {

// A lock holds five short lines; a longer one is none of the app's.
constexpr qint64 kMaxLockBytes = 1024;

QString kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("a link");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

} // namespace

std::optional<Holder> read(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    QByteArray bytes;
    if (StoreFile::read(path, kMaxLockBytes, &bytes) != StoreFile::ReadResult::Ok)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.split('\n');
    bool ok = false;
    Holder holder;
    holder.pid = lines.value(0).toLongLong(&ok);
    if (!ok || holder.pid <= 0)
        return std::nullopt;
    holder.app = QString::fromUtf8(lines.value(1));
    holder.host = QString::fromUtf8(lines.value(2));
    holder.machineId = QString::fromLatin1(lines.value(3));
    holder.bootId = QString::fromLatin1(lines.value(4));
    return holder;
}

bool onThisComputer(const Holder &holder)
{
    if (!holder.host.isEmpty() && holder.host != QSysInfo::machineHostName())
        return false;
    return holder.machineId.isEmpty() || holder.machineId == QString::fromLatin1(QSysInfo::machineUniqueId());
}

Cleared clear(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return {};
    if (S_ISDIR(info.st_mode)) {
        if (::rmdir(name.constData()) == 0)
            return {false, QStringLiteral("an empty folder stood in the lock's place; removed")};
        return {true, QStringLiteral("a folder with something in it stands in the lock's place; it is left alone")};
    }
    if (!S_ISREG(info.st_mode)) {
        // Unlinking a link, FIFO or node removes only the name, never what it
        // leads to.
        const QString what = kindOf(info.st_mode);
        if (::unlink(name.constData()) == 0)
            return {false, QStringLiteral("%1 stood in the lock's place; removed").arg(what)};
        return {true, QStringLiteral("%1 stands in the lock's place and cannot be removed").arg(what)};
    }
    std::optional<Holder> holder = read(path);
    if (!holder) {
        // A run that has just made its lock writes it at once: one more look
        // before the lock counts as naming no run.
        QThread::msleep(100);
        holder = read(path);
    }
    QString why;
    if (!holder)
        why = QStringLiteral("the lock names no run (empty or unreadable, %1 bytes)").arg(info.st_size);
    else if (onThisComputer(*holder) && !holder->bootId.isEmpty()
             && holder->bootId != QString::fromLatin1(QSysInfo::bootUniqueId()))
        why = QStringLiteral("the lock is from before this computer last started (process %1)").arg(holder->pid);
    if (why.isEmpty())
        return {};
    if (::unlink(name.constData()) != 0)
        return {true, why + QStringLiteral(" and cannot be removed")};
    return {false, why + QStringLiteral("; taken over")};
}

} // namespace tarvelo::LockPlace
