/*
 * Lets a later launch find the running app through a Unix socket and ask it to come forward. Both
 * sides compute the same candidate paths with HandOver::places; the server binds the first one
 * that works, and the client tries them in turn until its deadline. The exchange is one line each
 * way, "raise" answered by "raised", after a check of the peer's user id. On the server a notifier
 * wakes acceptWaiting, which hands each connection to serve, and that emits raiseAsked.
 */
#include "handover.h"

#include "app/shelllog.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarvelo {

namespace {

// The newline is part of each word, so a word counts only once it has fully arrived, and "raised"
// is not mistaken for "raise".
const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kRaised = QByteArrayLiteral("raised\n");
// More than a hand-over ever says: a peer that sends more is dropped.
constexpr qsizetype kMaxRequestBytes = 64;

// The comparison is strict to leave room for the closing zero byte, and it counts encoded bytes,
// not characters. With the 108 bytes Linux has for sun_path, 107 is the longest name. The memcpy
// in listenAt relies on this check.
bool fitsSocketAddress(const QString &path)
{
    return QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un{}.sun_path));
}

// A folder of this user's that nobody else can write in.
bool onlyMine(const QString &folder, mode_t othersMask)
{
    // lstat does not follow links, so a symbolic link is refused even if it leads to a folder of
    // this user's.
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == ::geteuid() && (info.st_mode & othersMask) == 0;
}

bool peerIsThisUser(int fd)
{
    ucred peer {};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid();
}

// What stands at path: nothing, a socket of this user's, or something else.
enum class Standing { Nothing, MySocket, Other };

// Fills what only for Other, with a text for the log. A failing lstat counts as Nothing, whatever
// the reason.
Standing standingAt(const QString &path, QString *what)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return Standing::Nothing;
    if (S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid())
        return Standing::MySocket;
    *what = QStringLiteral("%1 is taken by %2 of user %3; left alone")
                .arg(path, S_ISSOCK(info.st_mode) ? QStringLiteral("a socket") : QStringLiteral("a file"))
                .arg(info.st_uid);
    return Standing::Other;
}

} // namespace

// Gives up to three paths, and leaves out any whose folder fails its check or whose name is too
// long. The tag is 16 hex digits of a hash of the canonical path, so a folder reached through a
// link gets the same tag, while two settings folders do not share a name in the runtime folder.
QStringList HandOver::places(const QString &settingsDir)
{
    const QString folder = QFileInfo(settingsDir).canonicalFilePath();
    const QString tag = QString::fromLatin1(
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    QStringList places;
    const auto add = [&places](const QString &path) {
        if (fitsSocketAddress(path))
            places.append(path);
    };
    // Here others may read but not write, so mode 0755 passes; the two folders below must give
    // others no rights at all. The name needs no tag, as the folder itself tells the sockets
    // apart.
    if (!folder.isEmpty() && onlyMine(folder, S_IWGRP | S_IWOTH))
        add(folder + QStringLiteral("/tarvelo.socket"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && onlyMine(runtime, S_IRWXG | S_IRWXO))
        add(QStringLiteral("%1/tarvelo-%2.socket").arg(runtime, tag));
    // A folder of the user's own in the temporary folder, made private; one
    // that someone else made first is passed over.
    const QString own = QStringLiteral("%1/tarvelo-%2").arg(QDir::tempPath()).arg(::geteuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    if (onlyMine(own, S_IRWXG | S_IRWXO))
        add(QStringLiteral("%1/%2.socket").arg(own, tag));
    return places;
}

// Goes round all the places until one answers or the time is up, resting 50 ms between rounds. A
// timeout of 0 has expired at once and asks nobody. As each round meets the same obstacles again,
// a message is added to passedOver only once.
HandOver::Answer HandOver::askToRaise(const QStringList &places, int timeoutMs, QString *detail)
{
    QStringList passedOver;
    const QDeadlineTimer deadline(timeoutMs);
    // A run that has just taken the lock may not be listening yet.
    while (!deadline.hasExpired()) {
        for (const QString &path : places) {
            QString what;
            if (standingAt(path, &what) != Standing::MySocket) {
                if (!what.isEmpty() && !passedOver.contains(what))
                    passedOver.append(what);
                continue;
            }
            QLocalSocket socket;
            socket.connectToServer(path);
            // At least 1 ms is given, so a deadline that runs out in mid-round still means a brief
            // wait.
            if (!socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime()))))
                continue;
            if (!peerIsThisUser(int(socket.socketDescriptor()))) {
                const QString foreign = QStringLiteral("%1 is served by another user; not asked").arg(path);
                if (!passedOver.contains(foreign))
                    passedOver.append(foreign);
                socket.abort();
                continue;
            }
            socket.write(kRaise);
            QByteArray answer;
            // The answer may come in pieces and is collected until the whole word is there, the
            // size passes 64 bytes, or a wait fails or runs out.
            while (!answer.contains(kRaised) && answer.size() <= kMaxRequestBytes
                   && socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                answer += socket.readAll();
            socket.abort();
            if (answer.contains(kRaised)) {
                *detail = passedOver.join(QStringLiteral("; "));
                return Answer::Raised;
            }
        }
        QThread::msleep(50);
    }
    *detail = passedOver.join(QStringLiteral("; "));
    return Answer::NoAnswer;
}

HandOverServer::HandOverServer(QObject *parent)
    : QObject(parent)
{
}

HandOverServer::~HandOverServer()
{
    // m_fd and m_path are set together after a successful listen, so the name removed is the one
    // this server bound.
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(QFile::encodeName(m_path).constData());
    }
    if (m_reserve >= 0)
        ::close(m_reserve);
}

bool HandOverServer::listen(const QStringList &places, QString *detail)
{
    QStringList passedOver;
    for (const QString &path : places) {
        QString why;
        if (listenAt(path, &why)) {
            *detail = passedOver.join(QStringLiteral("; "));
            return true;
        }
        passedOver.append(why);
    }
    *detail = passedOver.join(QStringLiteral("; "));
    return false;
}

bool HandOverServer::listenAt(const QString &path, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    // bind fails on a name that exists, so an old socket has to be unlinked first. That is right
    // only while the caller holds the lock on the settings folder; otherwise a running app would
    // lose its socket name.
    switch (standingAt(path, why)) {
    case Standing::Other: return false;
    case Standing::MySocket: ::unlink(name.constData()); break; // a killed run's: the lock says none runs
    case Standing::Nothing: break;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        *why = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // Not listening until its mode says this user only: a connect before
    // that is refused.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::chmod(name.constData(), 0600) != 0 || ::listen(fd, 16) != 0) {
        *why = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &HandOverServer::acceptWaiting);
    return true;
}

// Accepts until the queue is empty, which EAGAIN reports because the socket does not block. An
// interrupted call or a peer that has already gone is simply tried again. Any other error is
// logged once, and not again until serve takes on a connection and resets the flag.
void HandOverServer::acceptWaiting()
{
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            serve(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        if (!m_toldOfShortage) {
            qCWarning(lcInstance).noquote() << "the hand-over socket cannot take a connection:"
                                            << QString::fromLocal8Bit(std::strerror(errno)) << "; still listening";
            m_toldOfShortage = true;
        }
        // Out of descriptors: the one kept back takes the waiting connection
        // just to close it, so that it neither waits nor wakes this again.
        if ((errno == EMFILE || errno == ENFILE) && m_reserve >= 0) {
            ::close(m_reserve);
            // Closing the reserve has freed one descriptor for this call. If a connection was
            // turned away, the loop goes on; if not, accepting pauses.
            const int turnedAway = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (turnedAway >= 0)
                ::close(turnedAway);
            m_reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (turnedAway >= 0)
                continue;
        }
        pauseAccepting();
        return;
    }
}

void HandOverServer::pauseAccepting()
{
    // Whatever kept the connection from being taken, a moment later it is
    // tried again; the socket keeps listening meanwhile.
    m_notifier->setEnabled(false);
    QTimer::singleShot(100, this, [this] {
        if (m_reserve < 0)
            m_reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        m_notifier->setEnabled(true);
    });
}

// Takes ownership of fd: it is closed here on each early return, and after setSocketDescriptor
// succeeds it belongs to the socket. With 8 connections open, the ninth is closed unheard.
void HandOverServer::serve(int fd)
{
    if (m_open >= kMaxOpen || !peerIsThisUser(fd)) {
        ::close(fd);
        return;
    }
    auto *socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(fd)) {
        ::close(fd);
        delete socket;
        return;
    }
    ++m_open;
    m_toldOfShortage = false;
    // Counts down when the object is destroyed, not when it disconnects, so m_open covers sockets
    // still waiting for deleteLater.
    connect(socket, &QObject::destroyed, this, [this] { --m_open; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The bound is on a peer's real time, whatever clock the app runs on.
    QTimer::singleShot(kTimeoutMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    auto request = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, request] {
        // Reads one byte past the limit at most, so that too long a request shows. With 60 bytes
        // held, 64 + 1 - 60 = 5 more are read; a total of 65 without the word ends the connection.
        request->append(socket->read(kMaxRequestBytes + 1 - request->size()));
        if (request->contains(kRaise)) {
            qCInfo(lcInstance) << "a later launch on this settings folder handed over";
            emit raiseAsked();
            socket->write(kRaised);
            // Unlike abort(), this sends what is still unwritten before closing, so the answer is
            // not lost; the disconnected signal then deletes the socket.
            socket->disconnectFromServer();
        } else if (request->size() > kMaxRequestBytes) {
            socket->abort();
            socket->deleteLater();
        }
    });
}

} // namespace tarvelo
