/*
 * Lends the one keeper to a QML engine under a fixed name, where create looks it up; lending must
 * therefore come first.
 */
#include "backupforqml.h"

#include "core/engineobjects.h"

namespace tarvelo {

namespace {
constexpr char kEngineBackup[] = "tarveloBackup";
} // namespace

void lendBackupKeeper(QQmlEngine &engine, BackupKeeper &keeper)
{
    lendToEngine(engine, kEngineBackup, &keeper);
}

BackupKeeper *BackupForQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qobject_cast<BackupKeeper *>(lentToEngine(engine, kEngineBackup));
}

} // namespace tarvelo
