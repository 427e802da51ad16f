#pragma once

#include "recitation/reciters/timingdatabase.h"

#include <QObject>

namespace tarvelo {

// The timing database plugin: SQLite through Qt Sql's driver.
class SqlTimingDatabase : public QObject, public TimingDatabase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarveloTimingDatabase_iid)
    Q_INTERFACES(tarvelo::TimingDatabase)
public:
    TimingRows readTimings(const QString &path, qint64 maxRows) override;
};

} // namespace tarvelo
