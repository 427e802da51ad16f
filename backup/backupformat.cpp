#include "backupformat.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

const QString kVersion = QStringLiteral("version");
const QString kExported = QStringLiteral("exported");
const QString kBookmarks = QStringLiteral("bookmarks");
const QString kNotes = QStringLiteral("notes");
const QString kReadingPlace = QStringLiteral("readingPlace");
const QString kListening = QStringLiteral("listening");
const QString kMemorisation = QStringLiteral("memorisation");
// More pages than any book of the app will have.
constexpr int kMaxPage = 10000;

bool isWholeNumber(const QJsonValue &value, int from, int to)
{
    const double number = value.toDouble(std::nan(""));
    return value.isDouble() && number == std::floor(number) && number >= from && number <= to;
}

BackupRead bad(const QString &detail)
{
    return {std::nullopt, BackupProblem::BadValue, detail};
}

} // namespace

QByteArray writeBackup(const BackupData &data, const QDateTime &exported)
{
    QJsonArray bookmarks;
    for (const int page : data.bookmarks)
        bookmarks.append(page);
    QJsonObject notes;
    for (auto it = data.notes.begin(); it != data.notes.end(); ++it)
        notes.insert(it.key(), QJsonObject{{QStringLiteral("text"), it->text},
                                           {QStringLiteral("updated"), it->updated.toUTC().toString(Qt::ISODate)}});
    QJsonObject file{{QStringLiteral("format"), kBackupFormat},
                     {kVersion, kBackupVersion},
                     {kExported, exported.toUTC().toString(Qt::ISODate)},
                     {kBookmarks, bookmarks},
                     {kNotes, notes},
                     {kReadingPlace, data.readingPage ? QJsonValue(QJsonObject{{QStringLiteral("page"), data.readingPage}})
                                                      : QJsonValue()},
                     {kListening, data.listening.isEmpty() ? QJsonValue() : QJsonValue(data.listening)},
                     {kMemorisation, QJsonObject{{QStringLiteral("reviews"), data.reviews}}}};
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

BackupRead readBackup(const QByteArray &bytes)
{
    if (bytes.size() > kMaxBackupBytes)
        return {std::nullopt, BackupProblem::TooLarge, {}};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt, BackupProblem::NotJson, error.errorString()};
    const QJsonObject file = document.object();
    if (!document.isObject() || file.value(QStringLiteral("format")).toString() != kBackupFormat)
        return {std::nullopt, BackupProblem::NotABackup, {}};
    const QJsonValue version = file.value(kVersion);
    if (!isWholeNumber(version, 1, INT_MAX))
        return bad(kVersion);
    if (version.toInt() > kBackupVersion)
        return {std::nullopt, BackupProblem::NewerVersion, QString::number(version.toInt())};

    BackupData data;
    const QJsonValue bookmarks = file.value(kBookmarks);
    if (!bookmarks.isUndefined() && !bookmarks.isArray())
        return bad(kBookmarks);
    for (const QJsonValue page : bookmarks.toArray()) {
        if (!isWholeNumber(page, 1, kMaxPage))
            return bad(kBookmarks);
        if (!data.bookmarks.contains(page.toInt()))
            data.bookmarks.append(page.toInt());
    }
    std::sort(data.bookmarks.begin(), data.bookmarks.end());

    const QJsonValue notes = file.value(kNotes);
    if (!notes.isUndefined() && !notes.isObject())
        return bad(kNotes);
    QString problem;
    data.notes = NoteBook::fromJson(notes.toObject(), &problem);
    if (!problem.isEmpty())
        return bad(kNotes + QStringLiteral(": ") + problem);

    const QJsonValue place = file.value(kReadingPlace);
    if (!place.isUndefined() && !place.isNull()) {
        if (!place.isObject() || !isWholeNumber(place[QStringLiteral("page")], 1, kMaxPage))
            return bad(kReadingPlace);
        data.readingPage = place[QStringLiteral("page")].toInt();
    }

    const QJsonValue listening = file.value(kListening);
    if (!listening.isUndefined() && !listening.isNull() && !listening.isObject())
        return bad(kListening);
    data.listening = listening.toObject();

    const QJsonValue memorisation = file.value(kMemorisation);
    if (!memorisation.isUndefined() && !memorisation.isNull()) {
        const QJsonValue reviews = memorisation[QStringLiteral("reviews")];
        if (!memorisation.isObject() || (!reviews.isUndefined() && !reviews.isObject()))
            return bad(kMemorisation);
        const QJsonObject entries = reviews.toObject();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const QDate last = QDate::fromString(it.value()[QStringLiteral("last")].toString(), Qt::ISODate);
            if (!NoteBook::isVerseRef(it.key()) || !it.value().isObject() || !last.isValid())
                return bad(kMemorisation);
        }
        data.reviews = entries;
    }
    return {data, BackupProblem::None, {}};
}

} // namespace tarvelo
