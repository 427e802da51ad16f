#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

namespace tarvelo {

class HandOverServer;

// One run of the app per settings folder, as on a phone: two runs writing the
// same stores would each overwrite what the other saved. The first run holds
// a lock file in the folder and listens on a local socket (HandOver); a later
// launch on the same folder asks it to come to the front and ends. The lock of a run
// that was killed is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Claim {
        First,      // this run holds the folder
        HandedOver, // a running copy was asked to come to the front: end now
        Unguarded,  // no lock can be made there (a read-only folder, a file): run anyway
        ElsewhereInUse, // the lock is held from another computer (a shared home): end, saying so
    };

    // takeOver: the user says the run another computer's lock names is gone.
    explicit SingleInstance(QString settingsDir, bool takeOver = false, QObject *parent = nullptr);
    ~SingleInstance() override;

    Claim claim();
    // Why the claim came out as it did, for the developer log; for
    // ElsewhereInUse, what the user is told.
    QString detail() const { return m_detail; }
    // For ElsewhereInUse, the computer the lock names.
    QString holderHost() const { return m_holderHost; }

    static QString lockFileName() { return QStringLiteral("tarvelo.lock"); }

signals:
    // A later launch on this folder asked this run to show itself.
    void activationRequested();

private:
    void listen();

    QString m_settingsDir;
    bool m_takeOver = false;
    QStringList m_places; // where the hand-over socket may be
    QString m_detail;
    QString m_holderHost;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<HandOverServer> m_server;
};

} // namespace tarvelo
