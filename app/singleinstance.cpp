#include "singleinstance.h"

#include "app/shelllog.h"
#include "platform/storefile.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace tarvelo {

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");
// A copy that has just taken the lock may not be listening yet.
constexpr int kHandOverMs = 3000;

QString serverNameFor(const QString &folder)
{
    const QString path = QFileInfo(folder).canonicalFilePath();
    return QStringLiteral("tarvelo-")
           + QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace

SingleInstance::SingleInstance(QString settingsDir, QObject *parent)
    : QObject(parent)
    , m_settingsDir(std::move(settingsDir))
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim()
{
    if (!QDir().mkpath(m_settingsDir)) {
        m_detail = QStringLiteral("the settings folder %1 cannot be made; running without the one-run lock")
                       .arg(m_settingsDir);
        qCWarning(lcInstance).noquote() << m_detail;
        return Claim::Unguarded;
    }
    m_serverName = serverNameFor(m_settingsDir);
    m_lock = std::make_unique<QLockFile>(QDir(m_settingsDir).filePath(lockFileName()));
    // Only a lock whose run is gone is stale, however long a run lasts.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        const int removed = StoreFile::removeStaleTemporaries(m_settingsDir);
        listen();
        m_detail = QStringLiteral("holding %1").arg(m_lock->fileName());
        if (removed > 0)
            m_detail += QStringLiteral("; removed %1 temporary file(s) of an interrupted save").arg(removed);
        qCDebug(lcInstance).noquote() << m_detail;
        return Claim::First;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_detail = QStringLiteral("no lock can be made in %1; running without the one-run lock").arg(m_settingsDir);
        qCWarning(lcInstance).noquote() << m_detail;
        m_lock.reset();
        return Claim::Unguarded;
    }
    qint64 pid = 0;
    QString host, app;
    m_lock->getLockInfo(&pid, &host, &app);
    m_lock.reset();
    if (handOver()) {
        m_detail = QStringLiteral("Tarvelo is already running on %1 (process %2); its window was brought to the front")
                       .arg(QDir::toNativeSeparators(m_settingsDir))
                       .arg(pid);
    } else {
        m_detail = QStringLiteral("Tarvelo is already running on %1 (process %2) and did not answer")
                       .arg(QDir::toNativeSeparators(m_settingsDir))
                       .arg(pid);
    }
    return Claim::HandedOver;
}

bool SingleInstance::handOver()
{
    const QDeadlineTimer deadline(kHandOverMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.write(kRaise);
            const bool sent = socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())));
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a killed run would block the name; the lock says none runs.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
        m_server.reset();
        return;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(kRaise.trimmed())) {
                    qCInfo(lcInstance) << "a later launch on this settings folder handed over";
                    emit activationRequested();
                }
            });
        }
    });
}

} // namespace tarvelo
