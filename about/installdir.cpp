#include "installdir.h"

namespace tarvelo {

QString installPath(const QString &installDir, const QString &relativePath)
{
    QString dir = installDir;
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir + QLatin1Char('/') + relativePath;
}

} // namespace tarvelo
