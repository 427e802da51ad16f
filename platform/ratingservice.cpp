#include "ratingservice.h"

namespace tarvelo {

QString installerStoreName(InstallerStore store)
{
    switch (store) {
    case InstallerStore::AppStore:
        return QStringLiteral("appStore");
    case InstallerStore::GooglePlay:
        return QStringLiteral("googlePlay");
    case InstallerStore::Amazon:
        return QStringLiteral("amazon");
    case InstallerStore::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace tarvelo
