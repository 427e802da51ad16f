/*
 * Answers which file, and which stretch of it, holds a verse for one reciter, and turns the
 * reciter into its JSON index and back. has(), spanOf() and versesMissing() all rest on fileOf(),
 * so one rule decides whether a verse is held. The maps are keyed by verse code in the per-verse
 * layout and by chapter number in the per-chapter one, so a key means nothing without the layout.
 * fromJson() reads the names toJson() writes; a name changed in one must change in the other.
 */
#include "reciter.h"

#include "recitation/chapterverses.h"

#include <QJsonArray>

namespace tarvelo {

std::optional<QString> Reciter::fileOf(VerseKey verse) const
{
    if (layout == Layout::PerVerse) {
        if (const auto it = files.constFind(verse.code()); it != files.cend())
            return *it;
        return std::nullopt;
    }
    // A chapter file counts only together with its timings, since without starts nothing tells
    // where a verse lies in it. With seven starts, verses 1 to 7 are held and verse 8 is not.
    const auto file = files.constFind(verse.surah);
    const auto starts = timings.constFind(verse.surah);
    if (file == files.cend() || starts == timings.cend() || verse.ayah < 1 || verse.ayah > starts->size())
        return std::nullopt;
    return *file;
}

std::optional<std::pair<qint64, qint64>> Reciter::spanOf(VerseKey verse) const
{
    // Past this check a per-chapter reciter has starts for the chapter and the verse is within
    // them, so the at() calls below cannot run off the list.
    if (!has(verse))
        return std::nullopt;
    if (layout == Layout::PerVerse)
        return std::pair<qint64, qint64>{0, lengthsMs.value(verse.code(), 0)};
    const QList<qint64> &starts = timings.value(verse.surah);
    // Verses count from 1 and the list from 0, so at(verse.ayah) is the start of the next verse,
    // where this one ends. With starts 0, 4000 and 9000, verse 2 runs from 4000 to 9000. The last
    // verse ends with the file, or at -1 when no length is recorded.
    const qint64 end = verse.ayah < starts.size() ? starts.at(verse.ayah) : lengthsMs.value(verse.surah, -1);
    return std::pair<qint64, qint64>{starts.at(verse.ayah - 1), end};
}

int Reciter::versesHeld() const
{
    if (layout == Layout::PerVerse)
        return int(files.size());
    int held = 0;
    // A chapter file adds one verse for each start; one without timings adds none, in line with
    // fileOf().
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        held += int(timings.value(it.key()).size());
    return held;
}

int Reciter::versesMissing(const ChapterVerses &verses, const QList<int> &surahs) const
{
    int missing = 0;
    for (int surah : surahs) {
        for (int ayah = 1; ayah <= verses.verseCount(surah); ++ayah)
            missing += has({surah, ayah}) ? 0 : 1;
    }
    return missing;
}

QString Reciter::verseFileName(VerseKey verse, const QString &suffix)
{
    // Both numbers are padded with zeros to three digits, so chapter 2, verse 5 with suffix mp3
    // gives 002005.mp3.
    return QStringLiteral("%1%2.%3").arg(verse.surah, 3, 10, QLatin1Char('0')).arg(verse.ayah, 3, 10, QLatin1Char('0')).arg(suffix);
}

QString Reciter::chapterFileName(int surah, const QString &suffix)
{
    return QStringLiteral("%1.%2").arg(surah, 3, 10, QLatin1Char('0')).arg(suffix);
}

QString Reciter::layoutName(Layout layout)
{
    return layout == Layout::PerVerse ? QStringLiteral("per-verse") : QStringLiteral("per-chapter");
}

QJsonObject Reciter::toJson() const
{
    QJsonObject fileMap;
    // JSON object keys are strings, so the numeric keys are written in decimal and parsed again by
    // fromJson().
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        fileMap.insert(QString::number(it.key()), *it);
    QJsonObject timingMap;
    for (auto it = timings.cbegin(); it != timings.cend(); ++it) {
        QJsonArray starts;
        // A JSON number is a double, which holds whole numbers exactly up to 2 to the power of 53,
        // far beyond times in ms.
        for (qint64 ms : *it)
            starts.append(double(ms));
        timingMap.insert(QString::number(it.key()), starts);
    }
    QJsonObject lengths;
    for (auto it = lengthsMs.cbegin(); it != lengthsMs.cend(); ++it)
        lengths.insert(QString::number(it.key()), double(*it));
    QJsonArray rejections;
    for (const Rejection &r : rejected)
        rejections.append(QJsonObject{{QStringLiteral("surah"), r.surah}, {QStringLiteral("ayah"), r.ayah},
                                      {QStringLiteral("file"), r.file}, {QStringLiteral("reason"), r.reason}});
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("source"), source},
            {QStringLiteral("layout"), layoutName(layout)},
            {QStringLiteral("files"), fileMap},
            {QStringLiteral("timings"), timingMap},
            {QStringLiteral("lengthsMs"), lengths},
            {QStringLiteral("rejected"), rejections},
            {QStringLiteral("bytes"), double(bytes)},
            {QStringLiteral("addedMs"), double(addedMs)}};
}

std::optional<Reciter> Reciter::fromJson(const QJsonObject &object)
{
    Reciter reciter;
    reciter.id = object.value(QStringLiteral("id")).toString();
    reciter.name = object.value(QStringLiteral("name")).toString();
    reciter.source = object.value(QStringLiteral("source")).toString();
    const QString layout = object.value(QStringLiteral("layout")).toString();
    // Without an id, a name and a known layout the index is refused as a whole; other missing
    // fields are read as empty or 0.
    if (reciter.id.isEmpty() || reciter.name.isEmpty()
        || (layout != layoutName(Layout::PerVerse) && layout != layoutName(Layout::PerChapter)))
        return std::nullopt;
    reciter.layout = layout == layoutName(Layout::PerVerse) ? Layout::PerVerse : Layout::PerChapter;
    // Only plain names are taken as files: an index cannot point outside its folder.
    const auto plainName = [](const QString &name) {
        return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
            && !name.startsWith(QLatin1Char('.'));
    };
    const QJsonObject fileMap = object.value(QStringLiteral("files")).toObject();
    for (auto it = fileMap.begin(); it != fileMap.end(); ++it) {
        // toInt() also gives 0 for a key that is no number, so ok is what tells a bad key. Such an
        // entry is dropped and the others are kept.
        bool ok = false;
        const int key = it.key().toInt(&ok);
        if (ok && plainName(it.value().toString()))
            reciter.files.insert(key, it.value().toString());
    }
    const QJsonObject timingMap = object.value(QStringLiteral("timings")).toObject();
    for (auto it = timingMap.begin(); it != timingMap.end(); ++it) {
        QList<qint64> starts;
        for (const QJsonValue &ms : it.value().toArray())
            starts.append(qint64(ms.toDouble()));
        reciter.timings.insert(it.key().toInt(), starts);
    }
    const QJsonObject lengths = object.value(QStringLiteral("lengthsMs")).toObject();
    for (auto it = lengths.begin(); it != lengths.end(); ++it)
        reciter.lengthsMs.insert(it.key().toInt(), qint64(it.value().toDouble()));
    for (const QJsonValue &value : object.value(QStringLiteral("rejected")).toArray()) {
        const QJsonObject r = value.toObject();
        reciter.rejected.append({r.value(QStringLiteral("surah")).toInt(), r.value(QStringLiteral("ayah")).toInt(),
                                 r.value(QStringLiteral("file")).toString(), r.value(QStringLiteral("reason")).toString()});
    }
    reciter.bytes = qint64(object.value(QStringLiteral("bytes")).toDouble());
    reciter.addedMs = qint64(object.value(QStringLiteral("addedMs")).toDouble());
    return reciter;
}

} // namespace tarvelo
