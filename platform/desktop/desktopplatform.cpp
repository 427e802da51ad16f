#include "desktopplatform.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QStyleHints>
#include <QSysInfo>

namespace tarvelo {

DesktopCoreServices::DesktopCoreServices(const QString &platformNameOverride)
    : m_name(platformNameOverride.isEmpty() ? QSysInfo::productType() : platformNameOverride)
{
}

DesktopDeviceServices::~DesktopDeviceServices()
{
    if (m_inhibitCookie == 0)
        return;
    QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"),
                         QStringLiteral("/org/freedesktop/ScreenSaver"),
                         QStringLiteral("org.freedesktop.ScreenSaver"));
    saver.call(QStringLiteral("UnInhibit"), m_inhibitCookie);
}

void DesktopDeviceServices::keepAwake()
{
    // Desktop sessions that offer the freedesktop screensaver service honour an
    // inhibition; elsewhere there is nothing to do. Without a session bus,
    // asking for one would start a bus launcher: don't.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"),
                         QStringLiteral("/org/freedesktop/ScreenSaver"),
                         QStringLiteral("org.freedesktop.ScreenSaver"), bus);
    if (!saver.isValid())
        return;
    QDBusReply<uint> reply = saver.call(QStringLiteral("Inhibit"),
                                        QCoreApplication::applicationName(),
                                        QStringLiteral("Reading and recitation"));
    if (reply.isValid())
        m_inhibitCookie = reply.value();
}

void DesktopDeviceServices::useSingleTouchPoints()
{
    // Qt delivers the primary touch point as the mouse too; the pointer adapter
    // follows that one point, so there is nothing to switch on a desktop.
    QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, true);
}

void DesktopDeviceServices::exitApplication()
{
    QCoreApplication::exit(0);
}

bool DesktopDeviceServices::prefersDarkColours() const
{
    // Qt tells the desktop's colour scheme from 6.5 on; before that the app
    // cannot know and takes the light paper.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return app->styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#endif
    return false;
}

void DesktopUrlOpener::open(const QUrl &url, const QString &)
{
    // A desktop browser has no named windows to aim at: every target opens the
    // address in the user's default handler.
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        throw PlatformError("no handler for " + url.toString().toStdString());
}

} // namespace tarvelo
