// The media controls' Rate as a desktop's media applet sets it: through a real
// D-Bus client on a private session bus (its own folder, its own socket, ended
// by its process id), a table of values of every kind.
#include "platform/desktop/mprissession.h"
#include "platform/trace.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace tarvelo;

namespace {

const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

class TestMpris : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rateFromTheBus_data();
    void rateFromTheBus();

private:
    // Sends a call from a client of its own on the bus and waits for the answer.
    QDBusMessage ask(const QDBusMessage &call);

    QTemporaryDir m_dir;
    QProcess m_bus;
    std::unique_ptr<QDBusConnection> m_client;
    DebugTrace m_trace;
    std::unique_ptr<MprisSession> m_session;
};

void TestMpris::initTestCase()
{
    const QString socket = m_dir.filePath(QStringLiteral("bus"));
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1"),
                                                QStringLiteral("--address=unix:path=") + socket});
    QVERIFY(m_bus.waitForStarted());
    QVERIFY(m_bus.waitForReadyRead(10000));
    const QByteArray address = m_bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // The app's own connection is the session bus; the client has another.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    m_client = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QString::fromLatin1(address), QStringLiteral("applet")));
    QVERIFY(m_client->isConnected());

    m_session = std::make_unique<MprisSession>(m_trace);
    MediaSession::Track track;
    track.id = QStringLiteral("rahman-1-1");
    track.title = QStringLiteral("Surah Ar-Rahman 55:1");
    m_session->update(MediaSession::Status::Playing, track, 1.0);
    QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(MprisSession::kService));
}

void TestMpris::cleanupTestCase()
{
    m_session.reset();
    m_client.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("applet"));
    m_bus.kill(); // by its process id
    m_bus.waitForFinished();
}

QDBusMessage TestMpris::ask(const QDBusMessage &call)
{
    QDBusPendingCallWatcher watcher(m_client->asyncCall(call));
    if (!QTest::qWaitFor([&watcher] { return watcher.isFinished(); }, 10000))
        return {};
    return watcher.reply();
}

void TestMpris::rateFromTheBus_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("error");  // the error's name, or empty
    QTest::addColumn<double>("rate");    // the rate asked of the app; 0: none
    QTest::addColumn<bool>("pauses");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("0.75") << QVariant(0.75) << "" << 0.75 << false;
    QTest::newRow("NaN") << QVariant(std::nan("")) << "org.freedesktop.DBus.Error.InvalidArgs" << 0.0 << false;
    QTest::newRow("a text") << QVariant(QStringLiteral("fast")) << "org.freedesktop.DBus.Error.InvalidArgs" << 0.0
                            << false;
    QTest::newRow("a whole number") << QVariant(1) << "org.freedesktop.DBus.Error.InvalidArgs" << 0.0 << false;
    QTest::newRow("a truth value") << QVariant(true) << "org.freedesktop.DBus.Error.InvalidArgs" << 0.0 << false;
    QTest::newRow("+inf") << QVariant(inf) << "" << 1.5 << false;
    QTest::newRow("-inf") << QVariant(-inf) << "" << 0.5 << false;
    QTest::newRow("1e308") << QVariant(1e308) << "" << 1.5 << false;
    QTest::newRow("2") << QVariant(2.0) << "" << 1.5 << false;
    QTest::newRow("0.1") << QVariant(0.1) << "" << 0.5 << false;
    QTest::newRow("-1") << QVariant(-1.0) << "" << 0.5 << false;
    QTest::newRow("0 pauses") << QVariant(0.0) << "" << 0.0 << true;
}

void TestMpris::rateFromTheBus()
{
    QFETCH(QVariant, value);
    QFETCH(QString, error);
    QFETCH(double, rate);
    QFETCH(bool, pauses);

    QSignalSpy rates(m_session.get(), &MediaSession::rateRequested);
    QSignalSpy pauseCalls(m_session.get(), &MediaSession::pauseRequested);
    QDBusMessage set = QDBusMessage::createMethodCall(MprisSession::kService, QStringLiteral("/org/mpris/MediaPlayer2"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Set"));
    set << kPlayer << QStringLiteral("Rate") << QVariant::fromValue(QDBusVariant(value));
    const QDBusMessage answer = ask(set);
    if (error.isEmpty()) {
        QCOMPARE(answer.type(), QDBusMessage::ReplyMessage);
    } else {
        QCOMPARE(answer.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(answer.errorName(), error);
    }
    QCOMPARE(rates.size(), rate > 0 ? 1 : 0);
    if (rate > 0)
        QCOMPARE(rates.first().first().toDouble(), rate);
    QCOMPARE(pauseCalls.size(), pauses ? 1 : 0);

    // Whatever was asked, the player still tells the rate it plays at.
    QDBusMessage get = QDBusMessage::createMethodCall(MprisSession::kService, QStringLiteral("/org/mpris/MediaPlayer2"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kPlayer << QStringLiteral("Rate");
    const QDBusMessage current = ask(get);
    QCOMPARE(current.type(), QDBusMessage::ReplyMessage);
    QCOMPARE(qvariant_cast<QDBusVariant>(current.arguments().value(0)).variant().toDouble(), 1.0);
}

QTEST_GUILESS_MAIN(TestMpris)
#include "tst_mpris.moc"
