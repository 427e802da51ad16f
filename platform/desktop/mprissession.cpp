#include "mprissession.h"

#include "platform/trace.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr double kMinimumRate = 0.5;
constexpr double kMaximumRate = 1.5;

const QString kIntrospection = QStringLiteral(R"(  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
    <property name="CanRaise" type="b" access="read"/>
    <property name="HasTrackList" type="b" access="read"/>
    <property name="Identity" type="s" access="read"/>
    <property name="SupportedUriSchemes" type="as" access="read"/>
    <property name="SupportedMimeTypes" type="as" access="read"/>
  </interface>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Next"/>
    <method name="Previous"/>
    <method name="Pause"/>
    <method name="PlayPause"/>
    <method name="Stop"/>
    <method name="Play"/>
    <method name="Seek"><arg name="Offset" type="x" direction="in"/></method>
    <method name="SetPosition"><arg name="TrackId" type="o" direction="in"/><arg name="Position" type="x" direction="in"/></method>
    <method name="OpenUri"><arg name="Uri" type="s" direction="in"/></method>
    <signal name="Seeked"><arg name="Position" type="x"/></signal>
    <property name="PlaybackStatus" type="s" access="read"/>
    <property name="Rate" type="d" access="readwrite"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Volume" type="d" access="read"/>
    <property name="Position" type="x" access="read"/>
    <property name="MinimumRate" type="d" access="read"/>
    <property name="MaximumRate" type="d" access="read"/>
    <property name="CanGoNext" type="b" access="read"/>
    <property name="CanGoPrevious" type="b" access="read"/>
    <property name="CanPlay" type="b" access="read"/>
    <property name="CanPause" type="b" access="read"/>
    <property name="CanSeek" type="b" access="read"/>
    <property name="CanControl" type="b" access="read"/>
  </interface>
)");

} // namespace

// The player's object on the bus. It answers the property calls itself, so
// that a Rate of the wrong type or NaN is refused with InvalidArgs and out of
// range values are clamped, which the bus adaptors of Qt cannot do.
class MprisSession::BusObject : public QDBusVirtualObject
{
public:
    explicit BusObject(MprisSession &session) : m_session(session) {}

    QString introspect(const QString &) const override { return kIntrospection; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString interface = message.interface();
        const QString member = message.member();
        if (interface == kPropertiesInterface)
            return answerProperties(message, connection);
        const bool forUs = interface.isEmpty() || interface == kRootInterface || interface == kPlayerInterface;
        if (!forUs || !call(member, message.arguments()))
            return false;
        connection.send(message.createReply());
        return true;
    }

private:
    QVariantMap properties(const QString &interface) const
    {
        if (interface == kRootInterface) {
            return {{QStringLiteral("Identity"), QStringLiteral("Tarvelo")},
                    {QStringLiteral("CanQuit"), false},
                    {QStringLiteral("CanRaise"), false},
                    {QStringLiteral("HasTrackList"), false},
                    {QStringLiteral("SupportedUriSchemes"), QStringList()},
                    {QStringLiteral("SupportedMimeTypes"), QStringList()}};
        }
        if (interface == kPlayerInterface) {
            return {{QStringLiteral("PlaybackStatus"), m_session.playbackStatus()},
                    {QStringLiteral("Metadata"), m_session.metadata()},
                    {QStringLiteral("Position"), qlonglong(m_session.positionUs())},
                    {QStringLiteral("Rate"), m_session.rate()},
                    {QStringLiteral("MinimumRate"), kMinimumRate},
                    {QStringLiteral("MaximumRate"), kMaximumRate},
                    {QStringLiteral("Volume"), 1.0},
                    {QStringLiteral("CanGoNext"), true},
                    {QStringLiteral("CanGoPrevious"), true},
                    {QStringLiteral("CanPlay"), true},
                    {QStringLiteral("CanPause"), true},
                    {QStringLiteral("CanSeek"), false},
                    {QStringLiteral("CanControl"), true}};
        }
        return {};
    }

    bool answerProperties(const QDBusMessage &message, const QDBusConnection &connection)
    {
        const QVariantList args = message.arguments();
        const QString interface = args.value(0).toString();
        const QString name = args.value(1).toString();
        const QVariantMap all = properties(interface);
        const auto error = [&](const QString &errorName, const QString &text) {
            connection.send(message.createErrorReply(errorName, text));
            return true;
        };
        if (all.isEmpty() && message.member() != QLatin1String("GetAll"))
            return error(QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                         QStringLiteral("no interface %1 here").arg(interface));
        if (message.member() == QLatin1String("GetAll")) {
            connection.send(message.createReply(all));
            return true;
        }
        if (!all.contains(name))
            return error(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                         QStringLiteral("no property %1 on %2").arg(name, interface));
        if (message.member() == QLatin1String("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(all.value(name)))));
            return true;
        }
        if (message.member() != QLatin1String("Set"))
            return false;
        if (interface != kPlayerInterface || name != QLatin1String("Rate"))
            return error(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                         QStringLiteral("%1 cannot be set").arg(name));
        const QVariant value = qvariant_cast<QDBusVariant>(args.value(2)).variant();
        if (value.metaType() != QMetaType::fromType<double>() || std::isnan(value.toDouble()))
            return error(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                         QStringLiteral("Rate is a number (type d) from %1 to %2").arg(kMinimumRate).arg(kMaximumRate));
        setRate(value.toDouble());
        connection.send(message.createReply());
        return true;
    }

    void setRate(double rate)
    {
        // A rate of 0 is a pause; others are held to the rates offered.
        if (rate == 0) {
            emit m_session.pauseRequested();
            return;
        }
        emit m_session.rateRequested(std::clamp(rate, kMinimumRate, kMaximumRate));
    }

    bool call(const QString &member, const QVariantList &)
    {
        if (member == QLatin1String("Play"))
            emit m_session.playRequested();
        else if (member == QLatin1String("Pause"))
            emit m_session.pauseRequested();
        else if (member == QLatin1String("PlayPause"))
            emit m_session.playPauseRequested();
        else if (member == QLatin1String("Stop"))
            emit m_session.stopRequested();
        else if (member == QLatin1String("Next"))
            emit m_session.nextRequested();
        else if (member == QLatin1String("Previous"))
            emit m_session.previousRequested();
        else if (member != QLatin1String("Seek") && member != QLatin1String("SetPosition")
                 && member != QLatin1String("OpenUri") && member != QLatin1String("Raise")
                 && member != QLatin1String("Quit"))
            return false; // unknown: the bus says so
        return true;
    }

    MprisSession &m_session;
};

MprisSession::MprisSession(DebugTrace &trace, QObject *parent)
    : MediaSession(parent)
    , m_trace(trace)
    , m_object(std::make_unique<BusObject>(*this))
{
}

MprisSession::~MprisSession()
{
    if (m_registered) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(kService);
        bus.unregisterObject(kPath);
    }
}

QString MprisSession::playbackStatus() const
{
    switch (m_status) {
    case Status::Playing:
        return QStringLiteral("Playing");
    case Status::Paused:
        return QStringLiteral("Paused");
    case Status::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap MprisSession::metadata() const
{
    QString id = m_track.id;
    id.replace(QLatin1Char('-'), QLatin1Char('_'));
    return {{QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/tarvelo/track/") + (id.isEmpty() ? QStringLiteral("none") : id)))},
            {QStringLiteral("mpris:length"), m_track.lengthUs},
            {QStringLiteral("xesam:title"), m_track.title},
            {QStringLiteral("xesam:album"), m_track.album},
            {QStringLiteral("xesam:artist"), QStringList{m_track.artist}}};
}

void MprisSession::update(Status status, const Track &track, double rate)
{
    // Stopped and not on the bus, there is nothing to tell: the bus is first
    // opened (and its thread started) at the first recitation, not at start-up.
    if (status == Status::Stopped && !m_registered) {
        m_status = status;
        m_track = track;
        m_rate = rate;
        return;
    }
    if (!m_busChecked) {
        m_busChecked = true;
        m_hasBus = QDBusConnection::sessionBus().isConnected();
        if (!m_hasBus)
            m_trace.write(QStringLiteral("media controls: no session bus; the recitation has none"));
    }
    if (!m_hasBus)
        return;
    QVariantMap changes;
    if (status != m_status)
        changes.insert(QStringLiteral("PlaybackStatus"), QVariant());
    if (!(track == m_track))
        changes.insert(QStringLiteral("Metadata"), QVariant());
    if (rate != m_rate)
        changes.insert(QStringLiteral("Rate"), QVariant());
    m_status = status;
    m_track = track;
    m_rate = rate;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (active() && !m_registered) {
        m_registered = bus.registerVirtualObject(kPath, m_object.get()) && bus.registerService(kService);
        if (!m_registered) {
            bus.unregisterObject(kPath);
            m_trace.write(QStringLiteral("media controls: %1 could not be registered").arg(kService));
        }
        return;
    }
    if (!active() && m_registered) {
        bus.unregisterService(kService);
        bus.unregisterObject(kPath);
        m_registered = false;
        return;
    }
    if (m_registered && !changes.isEmpty()) {
        changes[QStringLiteral("PlaybackStatus")] = playbackStatus();
        changes[QStringLiteral("Metadata")] = metadata();
        changes[QStringLiteral("Rate")] = m_rate;
        changed(changes);
    }
}

void MprisSession::changed(const QVariantMap &properties)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << properties << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

} // namespace tarvelo

