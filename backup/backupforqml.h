#pragma once

#include "backup/backupkeeper.h"

#include <QtQml/qqml.h>

namespace tarvelo {

// QML's `Backup` singleton: the keeper the composition root lent the engine
// (lendBackupKeeper), never one of its own.
struct BackupForQml
{
    Q_GADGET
    QML_FOREIGN(tarvelo::BackupKeeper)
    QML_NAMED_ELEMENT(Backup)
    QML_SINGLETON
public:
    static BackupKeeper *create(QQmlEngine *engine, QJSEngine *);
};

void lendBackupKeeper(QQmlEngine &engine, BackupKeeper &keeper);

} // namespace tarvelo
