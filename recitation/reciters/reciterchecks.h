#pragma once

#include "recitation/reciters/timingtable.h"

#include <QList>
#include <QString>

namespace tarvelo {

// What a reciter's files must pass before they count: a file that does not
// decode to its end, a verse too short to be one, or timings that cannot
// belong to the file are refused with the reason.
namespace ReciterChecks {

// A verse shorter than this is not a recitation of it.
constexpr qint64 kMinVerseMs = 400;
// Verse 1 of a chapter file starts within this of the file's start (after
// the opening formula at most).
constexpr qint64 kFirstStartMaxMs = 15000;
// Missing data a file may end with, as decoders see it.
constexpr qint64 kShortfallMs = 250;

struct FileCheck
{
    QString problem; // empty: the file is good
    qint64 lengthMs = 0;
};

// Decodes the whole file. minMs: the shortest it may be.
FileCheck checkFile(const QString &path, qint64 minMs);

struct ChapterTimings
{
    QString problem;       // empty: the timings can be used
    QList<qint64> starts;  // verse 1 first
    int ignoredRows = 0;   // rows for verses the chapter does not have
};

// The rows of one chapter against its file's length: verses 1, 2, … with no
// gap or repeat, starts strictly rising, the first near the file's start
// and the last before its end.
ChapterTimings checkTimings(int surah, const QList<TimingRow> &rows, int verseCount, qint64 fileMs);

} // namespace ReciterChecks

} // namespace tarvelo
