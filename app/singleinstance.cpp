#include "singleinstance.h"

#include "app/handover.h"
#include "app/lockplace.h"
#include "app/shelllog.h"
#include "platform/storefile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace tarvelo {

namespace {

// A copy that has just taken the lock may not be listening yet.
constexpr int kHandOverMs = 3000;

} // namespace

SingleInstance::SingleInstance(QString settingsDir, bool takeOver, QObject *parent)
    : QObject(parent)
    , m_settingsDir(std::move(settingsDir))
    , m_takeOver(takeOver)
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim()
{
    if (!QDir().mkpath(m_settingsDir)) {
        m_detail = QFileInfo(m_settingsDir).isFile()
            ? QStringLiteral("the settings folder %1 is a regular file, not a folder; running without the one-run "
                             "lock, and nothing is saved")
                  .arg(m_settingsDir)
            : QStringLiteral("the settings folder %1 cannot be made; running without the one-run lock")
                  .arg(m_settingsDir);
        qCWarning(lcInstance).noquote() << m_detail;
        return Claim::Unguarded;
    }
    m_places = HandOver::places(m_settingsDir);
    const QString lockPath = QDir(m_settingsDir).filePath(lockFileName());
    // Only a regular file naming a run can be a lock; QLockFile would block on
    // a FIFO, read a device without end and wait forever on an empty lock.
    const LockPlace::Cleared cleared = LockPlace::clear(lockPath);
    if (!cleared.what.isEmpty())
        qCInfo(lcInstance).noquote() << cleared.what;
    if (cleared.blocked) {
        m_detail = QStringLiteral("%1 in %2; running without the one-run lock").arg(cleared.what, m_settingsDir);
        qCWarning(lcInstance).noquote() << m_detail;
        return Claim::Unguarded;
    }
    // Nothing here can tell whether a run on another computer still lives,
    // so its lock is never taken as stale: the user can tell.
    if (const auto holder = LockPlace::read(lockPath); holder && !LockPlace::onThisComputer(*holder)) {
        if (!m_takeOver) {
            m_holderHost = holder->host;
            m_detail = QStringLiteral("Tarvelo is open with this settings folder (%1) on the computer \"%2\". "
                                      "Close it there and start Tarvelo again. If it is not open there any more, "
                                      "start Tarvelo with --take-over.")
                           .arg(QDir::toNativeSeparators(m_settingsDir), holder->host);
            qCWarning(lcInstance).noquote() << m_detail;
            return Claim::ElsewhereInUse;
        }
        qCInfo(lcInstance).noquote() << "taking over the lock of" << holder->host << "as asked";
        QFile::remove(lockPath);
    }
    m_lock = std::make_unique<QLockFile>(lockPath);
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
    const std::optional<LockPlace::Holder> holder = LockPlace::read(lockPath);
    m_lock.reset();
    const qint64 pid = holder ? holder->pid : 0;
    QString passedOver;
    const bool raised = HandOver::askToRaise(m_places, kHandOverMs, &passedOver) == HandOver::Answer::Raised;
    if (!passedOver.isEmpty())
        qCWarning(lcInstance).noquote() << passedOver;
    if (raised) {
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

void SingleInstance::listen()
{
    m_server = std::make_unique<HandOverServer>();
    QString passedOver;
    if (!m_server->listen(m_places, &passedOver)) {
        qCWarning(lcInstance).noquote() << "no hand-over socket can be made (" << passedOver
                                        << "); a later launch cannot bring this run to the front";
        m_server.reset();
        return;
    }
    if (!passedOver.isEmpty())
        qCWarning(lcInstance).noquote() << passedOver;
    qCDebug(lcInstance).noquote() << "hand-over socket at" << m_server->path();
    connect(m_server.get(), &HandOverServer::raiseAsked, this, &SingleInstance::activationRequested);
}

} // namespace tarvelo
