#pragma once

#include "recitation/reciters/reciter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tarvelo {

class ChapterVerses;
class ReciterLibrary;

// Takes a reciter in from a folder: per-verse files "SSSAAA.ext" (in the
// folder or one folder per chapter), or per-chapter files "SSS.ext" with a
// timing table beside them. Only the book's chapters are taken; every file
// is checked, then copied (the source is only read, and may be a removable
// disk) under a name made from its numbers.
class ReciterImport
{
public:
    struct Result
    {
        bool usable = false;    // the reciter holds at least one verse and was saved
        QString error;          // why nothing came in, when nothing did
        Reciter reciter;
        int ignored = 0;        // files of other chapters or verses, or of no known form
        QStringList summary;    // the lines the command line prints at the end
    };
    using Progress = std::function<void(const QString &line)>;

    ReciterImport(ReciterLibrary &library, const ChapterVerses &verses, QList<int> surahs);

    Result run(const QString &folder, const QString &name, const Progress &progress = {});

    // The audio formats taken, by suffix.
    static bool isAudioFile(const QString &fileName);
    // The lines that sum a reciter up: verses held and missing, and every
    // rejected file with its reason, chapter by chapter.
    static QStringList summarise(const Reciter &reciter, const ChapterVerses &verses, const QList<int> &surahs,
                                 int ignored);

private:
    struct Found
    {
        QMap<int, QString> verseFiles;   // verse code → source path
        QMap<int, QString> chapterFiles; // chapter → source path
        QStringList tables;
        int ignored = 0;
    };

    Found scan(const QString &folder) const;
    void takeVerses(const Found &found, Reciter &reciter, const Progress &progress, QString *error);
    void takeChapters(const Found &found, Reciter &reciter, const Progress &progress, QString *error);
    // Copies into the reciter's folder under name; the reason on failure.
    QString copyIn(const QString &from, const Reciter &reciter, const QString &name);

    ReciterLibrary &m_library;
    const ChapterVerses &m_verses;
    QList<int> m_surahs;
};

} // namespace tarvelo
