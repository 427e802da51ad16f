#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

namespace tarvelo {

// The local socket over which a later launch on a settings folder asks the
// running app to come to the front. It lives only where no other user can
// make names: the settings folder itself, the user's runtime folder, or a
// folder of the user's own in the temporary folder; and each side checks that
// the other is this user before it trusts a word.
namespace HandOver {

// Where the socket may be, best first, for one settings folder: both sides
// reckon the same list.
QStringList places(const QString &settingsDir);

enum class Answer {
    Raised,   // a run of this user's heard and answered
    NoAnswer, // nothing listening of this user's, or no answer in time
};

// The later launch's side: asks whoever of this user's listens at one of the
// places to come to the front and waits for its answer. detail tells, for the
// developer log, of sockets passed over.
Answer askToRaise(const QStringList &places, int timeoutMs, QString *detail);

} // namespace HandOver

// The running app's side. It holds at most a few connections at once, each
// for a short time, so that a flood of local connections can neither run the
// app out of file descriptors nor stop it listening; a failed accept keeps it
// listening.
class HandOverServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxOpen = 8;
    static constexpr int kTimeoutMs = 2000;

    explicit HandOverServer(QObject *parent = nullptr);
    ~HandOverServer() override;

    // Listens at the first place that takes; detail tells of places passed
    // over (a name taken by something not this run's own).
    bool listen(const QStringList &places, QString *detail);
    QString path() const { return m_path; }

signals:
    void raiseAsked();

private:
    bool listenAt(const QString &path, QString *why);
    void acceptWaiting();
    void serve(int fd);
    void pauseAccepting();

    int m_fd = -1;
    int m_reserve = -1; // a descriptor kept back to turn away a connection when none are left
    QSocketNotifier *m_notifier = nullptr;
    QString m_path;
    int m_open = 0;
    bool m_toldOfShortage = false;
};

} // namespace tarvelo
