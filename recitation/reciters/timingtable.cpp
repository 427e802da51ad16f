#include "timingtable.h"

#include "platform/storefile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace tarvelo::TimingTable {

namespace {

QString tooManyRows()
{
    return QStringLiteral("the table has more than %1 rows; no reciter's table is that long").arg(kMaxRows);
}

// A CSV row's fields as numbers, or nothing.
std::optional<TimingRow> rowOf(const QList<qint64> &numbers, const int columns[3])
{
    TimingRow row;
    row.surah = int(numbers.value(columns[0], -1));
    row.ayah = int(numbers.value(columns[1], -1));
    row.ms = numbers.value(columns[2], -1);
    if (row.surah < 1 || row.surah > 114 || row.ayah < 0 || row.ayah > 286 || row.ms < 0)
        return std::nullopt;
    return row;
}

std::optional<QList<TimingRow>> parseCsv(const QByteArray &bytes, QString *error)
{
    QList<TimingRow> rows;
    // sura, ayah, time by default; a header may name them in another order.
    int columns[3] = {0, 1, 2};
    int line = 0;
    for (const QByteArray &raw : bytes.split('\n')) {
        ++line;
        const QByteArray text = raw.trimmed();
        if (text.isEmpty() || text.startsWith('#'))
            continue;
        const QList<QByteArray> fields = text.split(text.contains(';') ? ';' : ',');
        QList<qint64> numbers;
        bool numeric = true;
        for (const QByteArray &field : fields) {
            bool ok = false;
            const QByteArray f = field.trimmed();
            numbers.append(f.toLongLong(&ok));
            numeric = numeric && ok;
        }
        if (!numeric) {
            if (!rows.isEmpty() || line > 1) {
                *error = QStringLiteral("line %1 is not three numbers: %2").arg(line).arg(QString::fromUtf8(text.left(60)));
                return std::nullopt;
            }
            // The header.
            for (int i = 0; i < fields.size(); ++i) {
                const QByteArray name = fields[i].trimmed().toLower();
                if (name == "sura" || name == "surah")
                    columns[0] = i;
                else if (name == "ayah" || name == "aya" || name == "verse")
                    columns[1] = i;
                else if (name == "time" || name == "ms" || name == "start")
                    columns[2] = i;
            }
            continue;
        }
        const std::optional<TimingRow> row = rowOf(numbers, columns);
        if (!row) {
            *error = QStringLiteral("line %1 holds no verse and time: %2").arg(line).arg(QString::fromUtf8(text.left(60)));
            return std::nullopt;
        }
        if (rows.size() >= kMaxRows) {
            *error = tooManyRows();
            return std::nullopt;
        }
        rows.append(*row);
    }
    return rows;
}

std::optional<QList<TimingRow>> parseJson(const QByteArray &bytes, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON: %1").arg(parseError.errorString());
        return std::nullopt;
    }
    // A bare array of rows, or an object holding it under "timings".
    const QJsonArray array = document.isArray() ? document.array()
                                                : document.object().value(QStringLiteral("timings")).toArray();
    if (array.size() > kMaxRows) {
        *error = tooManyRows();
        return std::nullopt;
    }
    QList<TimingRow> rows;
    const int order[3] = {0, 1, 2};
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue value = array.at(i);
        QList<qint64> numbers;
        if (value.isArray()) {
            for (const QJsonValue &n : value.toArray())
                numbers.append(n.isDouble() ? qint64(n.toDouble()) : -1);
        } else {
            const QJsonObject o = value.toObject();
            const auto number = [&o](std::initializer_list<const char *> names) -> qint64 {
                for (const char *name : names) {
                    if (const QJsonValue v = o.value(QLatin1String(name)); v.isDouble())
                        return qint64(v.toDouble());
                }
                return -1;
            };
            numbers = {number({"sura", "surah"}), number({"ayah", "aya", "verse"}), number({"time", "ms", "start"})};
        }
        const std::optional<TimingRow> row = rowOf(numbers, order);
        if (!row) {
            *error = QStringLiteral("row %1 holds no verse and time").arg(i + 1);
            return std::nullopt;
        }
        rows.append(*row);
    }
    return rows;
}

std::optional<QList<TimingRow>> readSqlite(const QString &path, QString *error)
{
    const QString connection = QStringLiteral("timings-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::optional<QList<TimingRow>> result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // The reader's file is only read, never changed.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.isValid()) {
            *error = QStringLiteral("no SQLite driver (install libqt6sql6-sqlite)");
        } else if (!db.open()) {
            *error = QStringLiteral("not an SQLite database: %1").arg(db.lastError().text());
        } else {
            QSqlQuery count(db);
            if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM timings")) || !count.next()) {
                *error = QStringLiteral("no table timings(sura, ayah, time): %1").arg(count.lastError().text());
            } else if (count.value(0).toLongLong() > kMaxRows) {
                *error = tooManyRows();
            } else {
                QSqlQuery query(db);
                query.prepare(QStringLiteral("SELECT sura, ayah, time FROM timings LIMIT ?"));
                query.addBindValue(kMaxRows + 1);
                if (!query.exec()) {
                    *error = QStringLiteral("the table timings cannot be read: %1").arg(query.lastError().text());
                } else {
                    QList<TimingRow> rows;
                    const int order[3] = {0, 1, 2};
                    bool bad = false;
                    while (query.next() && !bad) {
                        bool ok[3] = {};
                        const QList<qint64> numbers = {query.value(0).toLongLong(&ok[0]), query.value(1).toLongLong(&ok[1]),
                                                       query.value(2).toLongLong(&ok[2])};
                        const std::optional<TimingRow> row = ok[0] && ok[1] && ok[2] ? rowOf(numbers, order) : std::nullopt;
                        if (!row) {
                            *error = QStringLiteral("row %1 holds no verse and time").arg(rows.size() + 1);
                            bad = true;
                        } else {
                            rows.append(*row);
                        }
                    }
                    if (!bad && rows.size() > kMaxRows)
                        *error = tooManyRows();
                    else if (!bad)
                        result = rows;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

bool isSqlite(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("sqlite") || suffix == QLatin1String("sqlite3") || suffix == QLatin1String("db");
}

} // namespace

bool isTableFile(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("json") || isSqlite(fileName);
}

std::optional<QList<TimingRow>> parse(const QByteArray &bytes, bool json, QString *error)
{
    return json ? parseJson(bytes, error) : parseCsv(bytes, error);
}

std::optional<QList<TimingRow>> read(const QString &path, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("not a file");
        return std::nullopt;
    }
    if (isSqlite(path))
        return readSqlite(path, error);
    QByteArray bytes;
    switch (StoreFile::read(path, kMaxBytes, &bytes)) {
    case StoreFile::ReadResult::Ok:
        break;
    case StoreFile::ReadResult::Unreadable:
        *error = QStringLiteral("unreadable, or larger than %1 MB").arg(kMaxBytes / (1024 * 1024));
        return std::nullopt;
    default:
        *error = QStringLiteral("not a file");
        return std::nullopt;
    }
    return parse(bytes, QFileInfo(path).suffix().toLower() == QLatin1String("json"), error);
}

} // namespace tarvelo::TimingTable
