#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace tarvelo {

// Where the app looks for its plugins: where they are installed beside the
// executable, the executable's own folder, and, for a program of the build
// tree (a test, a benchmark), the build tree's top folder, where they are
// built.
QStringList appPluginFolders();

// The root object of the plugin fileName (what: its name in messages) from
// the first of folders that holds it; it stays loaded, since what it makes
// runs its code. nullptr, and why in why, when no folder holds it or it does
// not load.
QObject *loadAppPlugin(const QString &fileName, const QString &what, const QStringList &folders, QString *why);

// The same from appPluginFolders(), as the interface it must offer.
template <typename Interface>
Interface *loadAppPlugin(const QString &fileName, const QString &what, QString *why)
{
    QObject *plugin = loadAppPlugin(fileName, what, appPluginFolders(), why);
    auto *offered = qobject_cast<Interface *>(plugin);
    if (plugin && !offered)
        *why = QStringLiteral("%1 is not the %2").arg(fileName, what);
    return offered;
}

} // namespace tarvelo
