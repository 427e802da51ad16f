#include "timingtable.h"

#include "platform/storefile.h"
#include "recitation/audio/appplugins.h"
#include "recitation/reciters/timingdatabase.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
    // Qt Sql comes with the plugin, loaded the first time a reciter brings
    // a database.
    static const auto database = [] {
        std::pair<TimingDatabase *, QString> loaded;
        loaded.first = loadAppPlugin<TimingDatabase>(QStringLiteral("tarvelo_timingdb.so"),
                                                     QStringLiteral("timing database plugin"), &loaded.second);
        return loaded;
    }();
    if (!database.first) {
        *error = QStringLiteral("SQLite tables cannot be read: %1").arg(database.second);
        return std::nullopt;
    }
    const TimingRows read = database.first->readTimings(path, kMaxRows);
    if (!read.error.isEmpty()) {
        *error = read.error;
        return std::nullopt;
    }
    if (read.tooMany) {
        *error = tooManyRows();
        return std::nullopt;
    }
    QList<TimingRow> rows;
    const int order[3] = {0, 1, 2};
    for (const std::array<qint64, 3> &numbers : read.rows) {
        const std::optional<TimingRow> row = rowOf({numbers[0], numbers[1], numbers[2]}, order);
        if (!row) {
            *error = QStringLiteral("row %1 holds no verse and time").arg(rows.size() + 1);
            return std::nullopt;
        }
        rows.append(*row);
    }
    if (rows.size() > kMaxRows) {
        *error = tooManyRows();
        return std::nullopt;
    }
    return rows;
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
