/*
 * Decides whether a sound file and a chapter's timing rows can be used, and words the reason when
 * they cannot. checkFile() measures a file and decodes it to its end; checkTimings() needs the
 * length found there, so for a chapter file it comes second. Both report through the problem text,
 * and their other fields may be partly filled when it is set, so callers must look at problem
 * first.
 */
#include "reciterchecks.h"

#include "recitation/audio/codecs.h"

#include <algorithm>
#include <vector>

namespace tarvelo::ReciterChecks {

namespace {
QString seconds(qint64 ms)
{
    return QStringLiteral("%1 s").arg(double(ms) / 1000.0, 0, 'f', 2);
}
} // namespace

FileCheck checkFile(const QString &path, qint64 minMs)
{
    FileCheck check;
    const std::unique_ptr<Recording> opened = Codecs::openSoundFile(path);
    Recording &recording = *opened;
    if (!recording.isOpen()) {
        // section() from part 1 on drops the text before the first colon and space: "a: b: c"
        // becomes "b: c".
        check.problem = QStringLiteral("does not decode: %1").arg(recording.errorString().section(QStringLiteral(": "), 1));
        return check;
    }
    check.lengthMs = recording.lengthSamples() * 1000 / Recording::kSampleRate;
    if (check.lengthMs < minMs) {
        check.problem = QStringLiteral("too short: %1, a verse lasts at least %2").arg(seconds(check.lengthMs), seconds(minMs));
        return check;
    }
    std::vector<qint16> buffer(48000);
    // The samples are thrown away; only reaching the end matters. A read that gives nothing ends
    // the loop, or a decoder stuck before the claimed length would keep it turning for ever.
    while (recording.position() < recording.lengthSamples()) {
        if (recording.read(buffer.data(), qint64(buffer.size())) == 0)
            break;
    }
    if (!recording.errorString().isEmpty() || recording.position() < recording.lengthSamples()) {
        check.problem = QStringLiteral("damaged: decoding stops at %1 of %2")
                            .arg(seconds(recording.position() * 1000 / Recording::kSampleRate), seconds(check.lengthMs));
    } else if (const qint64 shortMs = recording.paddedSamples() * 1000 / Recording::kSampleRate; shortMs > kShortfallMs) {
        check.problem = QStringLiteral("cut short: the data ends %1 before the length the file claims (%2)")
                            .arg(seconds(shortMs), seconds(check.lengthMs));
    }
    return check;
}

ChapterTimings checkTimings(int surah, const QList<TimingRow> &rows, int verseCount, qint64 fileMs)
{
    ChapterTimings result;
    QList<TimingRow> mine;
    for (const TimingRow &row : rows) {
        if (row.surah != surah)
            continue;
        if (row.ayah < 1 || row.ayah > verseCount)
            ++result.ignoredRows; // the opening formula's row 0, or verses the book lacks
        else
            mine.append(row);
    }
    if (mine.isEmpty()) {
        result.problem = QStringLiteral("the timing table has no rows for this chapter");
        return result;
    }
    // The table may list verses in any order. Once sorted, row i must be verse i + 1, which is
    // what the loop tests.
    std::stable_sort(mine.begin(), mine.end(), [](const TimingRow &a, const TimingRow &b) { return a.ayah < b.ayah; });
    for (qsizetype i = 0; i < mine.size(); ++i) {
        const TimingRow &row = mine.at(i);
        if (row.ayah != i + 1) {
            // Verses 1, 2, 2 fail at i = 2, where the verse equals i: timed twice. Verses 1, 3
            // fail at i = 1, and verse 2 is named as skipped.
            result.problem = row.ayah == i ? QStringLiteral("verse %1 is timed twice").arg(row.ayah)
                                           : QStringLiteral("the timing table skips verse %1").arg(i + 1);
            return result;
        }
        if (i > 0 && row.ms <= mine.at(i - 1).ms) {
            result.problem = QStringLiteral("the times fall: verse %1 starts at %2, verse %3 at %4")
                                 .arg(i)
                                 .arg(seconds(mine.at(i - 1).ms))
                                 .arg(row.ayah)
                                 .arg(seconds(row.ms));
            return result;
        }
        result.starts.append(row.ms);
    }
    if (result.starts.first() > kFirstStartMaxMs) {
        result.problem = QStringLiteral("verse 1 starts at %1, not near the file's start").arg(seconds(result.starts.first()));
        return result;
    }
    // The last verse needs time to be recited before the file ends.
    if (result.starts.last() + kMinVerseMs > fileMs) {
        // In a file of 60000 ms a last verse starting at 59700 is refused, because 59700 + 400 is
        // past the end.
        result.problem = QStringLiteral("verse %1 starts at %2, past the file's end (%3)")
                             .arg(result.starts.size())
                             .arg(seconds(result.starts.last()))
                             .arg(seconds(fileMs));
        result.starts.clear();
    }
    return result;
}

} // namespace tarvelo::ReciterChecks
