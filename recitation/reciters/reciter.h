#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tarvelo {

class ChapterVerses;

// A verse by chapter and number, as reciters' files name it.
struct VerseKey
{
    int surah = 0;
    int ayah = 0;
    int code() const { return surah * 1000 + ayah; }
    static VerseKey fromCode(int code) { return {code / 1000, code % 1000}; }
    auto operator<=>(const VerseKey &) const = default;
};

// A file a reciter could not take, and why.
struct Rejection
{
    int surah = 0;
    int ayah = 0; // 0: the whole chapter
    QString file;
    QString reason;
};

// A voice beside the built-in one, kept in a folder of its own: either one
// file a verse ("067001.mp3"), or one file a chapter ("067.mp3") with the
// time each verse starts at.
struct Reciter
{
    enum class Layout { PerVerse, PerChapter };

    QString id;     // the folder's name
    QString name;   // as the reader gave it
    QString source; // the folder or address pattern it came from
    Layout layout = Layout::PerVerse;
    // Per verse: the verse's code → its file's name. Per chapter: the
    // chapter → its file's name.
    QMap<int, QString> files;
    // Per chapter: each chapter's verse starts in ms, verse 1 first.
    QMap<int, QList<qint64>> timings;
    // Each file's length in ms: by verse code per verse, by chapter per chapter.
    QMap<int, qint64> lengthsMs;
    QList<Rejection> rejected;
    qint64 bytes = 0;
    qint64 addedMs = 0; // the order of the list

    // The file that holds the verse, or nothing when the reciter lacks it.
    std::optional<QString> fileOf(VerseKey verse) const;
    // Where in that file the verse starts and ends, in ms; per verse, the
    // whole file.
    std::optional<std::pair<qint64, qint64>> spanOf(VerseKey verse) const;
    bool has(VerseKey verse) const { return fileOf(verse).has_value(); }
    int versesHeld() const;
    // The verses of the book's chapters the reciter lacks.
    int versesMissing(const ChapterVerses &verses, const QList<int> &surahs) const;

    QJsonObject toJson() const;
    // Nothing when the object is not a reciter's index.
    static std::optional<Reciter> fromJson(const QJsonObject &object);

    // "067001.mp3" or "067.mp3".
    static QString verseFileName(VerseKey verse, const QString &suffix);
    static QString chapterFileName(int surah, const QString &suffix);
    static QString layoutName(Layout layout);
};

} // namespace tarvelo
