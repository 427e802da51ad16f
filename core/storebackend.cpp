#include "storebackend.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace tarvelo {

namespace {
// A store bigger than this is not one the app wrote; reading it whole could
// exhaust a small phone's memory.
constexpr qint64 kMaxStoreBytes = 4 * 1024 * 1024;

// What the copies kept aside of one store may take together. The newest copy
// always stays, however large; older ones go first.
constexpr int kMaxCopies = 5;
constexpr qint64 kMaxCopyBytes = 16 * 1024 * 1024;

std::optional<QByteArray> digestOf(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return std::nullopt;
    return hash.result();
}

} // namespace

FileStoreBackend::FileStoreBackend(QString folder)
    : m_folder(std::move(folder))
{
}

QString FileStoreBackend::pathOf(const QString &name) const
{
    return QDir(m_folder).filePath(name + QStringLiteral(".json"));
}

StoreBackend::ReadResult FileStoreBackend::read(const QString &name, QByteArray *bytes)
{
    return StoreFile::read(pathOf(name), kMaxStoreBytes, bytes);
}

StoreFile::SaveOutcome FileStoreBackend::write(const QString &name, const QByteArray &bytes)
{
    return StoreFile::save(pathOf(name), bytes);
}

QFileInfoList FileStoreBackend::copiesOf(const QString &name) const
{
    // "<name>.<reason>-yyyyMMdd-hhmmss-zzz.json": the stamp sorts them by age.
    const QRegularExpression copy(QStringLiteral("^%1\\.[A-Za-z-]+-(\\d{8}-\\d{6}-\\d{3})\\.json$")
                                      .arg(QRegularExpression::escape(name)));
    QList<std::pair<QString, QFileInfo>> stamped;
    for (const QFileInfo &entry : QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (const auto match = copy.match(entry.fileName()); match.hasMatch())
            stamped.append({match.captured(1), entry});
    }
    std::sort(stamped.begin(), stamped.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second.fileName() < b.second.fileName();
    });
    QFileInfoList copies;
    for (const auto &entry : stamped)
        copies.append(entry.second);
    return copies;
}

std::optional<QString> FileStoreBackend::keepAside(const QString &name, const QString &reason)
{
    const QFileInfo source(pathOf(name));
    // Only a regular file is copied: a FIFO or a device would block the copy
    // or feed it without end.
    if (!source.isFile())
        return std::nullopt;
    // The same damaged bytes found at every launch are kept once.
    const QFileInfoList copies = copiesOf(name);
    std::optional<QByteArray> digest;
    for (const QFileInfo &copy : copies) {
        if (copy.size() != source.size())
            continue;
        if (!digest && !(digest = digestOf(source.filePath())))
            return std::nullopt;
        if (digestOf(copy.filePath()) == digest)
            return copy.filePath();
    }
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    const QString aside = QDir(m_folder).filePath(QStringLiteral("%1.%2-%3.json").arg(name, reason, stamp));
    if (!QFile::copy(source.filePath(), aside))
        return std::nullopt;
    dropOldCopies(name, aside);
    return aside;
}

void FileStoreBackend::dropOldCopies(const QString &name, const QString &newest) const
{
    QFileInfoList copies = copiesOf(name);
    qint64 bytes = 0;
    for (const QFileInfo &copy : copies)
        bytes += copy.size();
    while (!copies.isEmpty() && (copies.size() > kMaxCopies || bytes > kMaxCopyBytes)
           && copies.first().filePath() != newest) {
        bytes -= copies.first().size();
        QFile::remove(copies.first().filePath());
        copies.removeFirst();
    }
}

} // namespace tarvelo
