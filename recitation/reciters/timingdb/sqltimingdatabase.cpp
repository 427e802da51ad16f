#include "sqltimingdatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace tarvelo {

namespace {

TimingRows readOpen(QSqlDatabase &db, qint64 maxRows)
{
    TimingRows read;
    QSqlQuery count(db);
    if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM timings")) || !count.next()) {
        read.error = QStringLiteral("no table timings(sura, ayah, time): %1").arg(count.lastError().text());
        return read;
    }
    if (count.value(0).toLongLong() > maxRows) {
        read.tooMany = true;
        return read;
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT sura, ayah, time FROM timings LIMIT ?"));
    query.addBindValue(maxRows + 1);
    if (!query.exec()) {
        read.error = QStringLiteral("the table timings cannot be read: %1").arg(query.lastError().text());
        return read;
    }
    while (query.next()) {
        std::array<qint64, 3> row;
        for (int column = 0; column < 3; ++column) {
            bool ok = false;
            const qint64 value = query.value(column).toLongLong(&ok);
            row[size_t(column)] = ok ? value : -1;
        }
        read.rows.append(row);
    }
    return read;
}

} // namespace

TimingRows SqlTimingDatabase::readTimings(const QString &path, qint64 maxRows)
{
    // A connection of its own, so that tables read at once on two threads
    // never share one.
    const QString connection = QStringLiteral("timings-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    TimingRows read;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // The reader's file is only read, never changed.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.isValid()) {
            read.error = QStringLiteral("no SQLite driver (install libqt6sql6-sqlite)");
        } else if (!db.open()) {
            read.error = QStringLiteral("not an SQLite database: %1").arg(db.lastError().text());
        } else {
            read = readOpen(db, maxRows);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return read;
}

} // namespace tarvelo
