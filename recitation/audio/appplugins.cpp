#include "appplugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QThread>

namespace tarvelo {

QStringList appPluginFolders()
{
    const QDir app(QCoreApplication::applicationDirPath());
    QStringList folders = {QDir::cleanPath(app.filePath(QStringLiteral(TARVELO_PLUGIN_FROM_BINDIR))), app.path()};
    // Only a program inside the build tree looks there: an installed app
    // never loads a stale build's plugins.
    const QString buildTree = QFileInfo(QStringLiteral(TARVELO_BUILD_TREE)).canonicalFilePath();
    if (!buildTree.isEmpty() && app.path() != buildTree && app.path().startsWith(buildTree + QLatin1Char('/')))
        folders.append(buildTree);
    return folders;
}

QObject *loadAppPlugin(const QString &fileName, const QString &what, const QStringList &folders, QString *why)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFile::exists(path))
            continue;
        QPluginLoader loader(path);
        QObject *plugin = loader.instance();
        if (!plugin) {
            *why = QStringLiteral("%1 did not load (%2)").arg(path, loader.errorString());
            return nullptr;
        }
        // It may be loaded first on a sound thread; it belongs with the app.
        if (QCoreApplication *app = QCoreApplication::instance(); app && plugin->thread() == QThread::currentThread())
            plugin->moveToThread(app->thread());
        return plugin;
    }
    *why = QStringLiteral("no %1 (%2 in %3)").arg(what, fileName, folders.join(QStringLiteral(", ")));
    return nullptr;
}

} // namespace tarvelo
