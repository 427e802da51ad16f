#pragma once

#include <QList>
#include <QString>
#include <QtPlugin>

#include <array>

namespace tarvelo {

// What an SQLite timing table held: its rows as read, each sura, ayah and
// time, -1 where a value is not a whole number.
struct TimingRows
{
    QList<std::array<qint64, 3>> rows;
    bool tooMany = false; // more rows than asked for; none are read then
    QString error;        // why the table cannot be read; empty when it was
};

// What the timing database plugin offers: a reciter's SQLite timing table
// read through Qt Sql, which the app loads only when a reciter comes with
// one. The plugin shares no code with the app but this header.
class TimingDatabase
{
public:
    virtual ~TimingDatabase() = default;

    // The rows of the table timings(sura, ayah, time) of the database file
    // at path, opened read-only; at most maxRows + 1 are read.
    virtual TimingRows readTimings(const QString &path, qint64 maxRows) = 0;
};

} // namespace tarvelo

#define TarveloTimingDatabase_iid "org.tarvelo.Tarvelo.TimingDatabase/1"
Q_DECLARE_INTERFACE(tarvelo::TimingDatabase, TarveloTimingDatabase_iid)
