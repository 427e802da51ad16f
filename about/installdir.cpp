#include "installdir.h"

namespace tarvelo {

QString installPath(const QString &installDir, const QString &relativePath)
{
    QString dir = installDir;
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir + QLatin1Char('/') + relativePath;
}

QUrl installUrl(const QString &installDir, const QString &relativePath)
{
    const QString path = installPath(installDir, relativePath);
    if (path.startsWith(QLatin1Char(':')))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

} // namespace tarvelo
