/*
 * Turns a folder of recordings into a reciter saved in the library. run() has scan() sort the
 * files into maps by verse code or chapter number, picks one layout from them, and lets
 * takeVerses() or takeChapters() check, copy and record each file in one shared Reciter. A file
 * that fails its check goes on the rejected list and the work continues, while a failed copy ends
 * the loop through the error string. The index is saved last, once the files it names are in
 * place.
 */
#include "reciterimport.h"

#include "recitation/chapterverses.h"
#include "recitation/reciters/reciterchecks.h"
#include "recitation/reciters/reciterlibrary.h"
#include "recitation/reciters/reciterfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

namespace tarvelo {

// The library and the verse counts are held by reference and must outlive the import.
ReciterImport::ReciterImport(ReciterLibrary &library, const ChapterVerses &verses, QList<int> surahs)
    : m_library(library)
    , m_verses(verses)
    , m_surahs(std::move(surahs))
{
}

// Goes by the last suffix alone, in either case; the content is tested later by checkFile().
bool ReciterImport::isAudioFile(const QString &fileName)
{
    static const QStringList suffixes{QStringLiteral("mp3"), QStringLiteral("opus"), QStringLiteral("ogg"),
                                      QStringLiteral("oga"), QStringLiteral("flac"), QStringLiteral("wav")};
    return suffixes.contains(QFileInfo(fileName).suffix().toLower());
}

ReciterImport::Found ReciterImport::scan(const QString &folder) const
{
    // Six digits name a verse and three a chapter, so no name fits both: "002005.mp3" is chapter
    // 2, verse 5, and "002.mp3" is chapter 2.
    static const QRegularExpression verseName(QStringLiteral("^(\\d{3})(\\d{3})\\.[A-Za-z0-9]+$"));
    static const QRegularExpression chapterName(QStringLiteral("^(\\d{3})\\.[A-Za-z0-9]+$"));
    Found found;
    QList<QFileInfo> entries;
    const QDir top(folder);
    for (const QFileInfo &entry : top.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Files from a subfolder skip the table test, so a timing table counts only when it lies
        // in the top folder.
        if (entry.isDir()) {
            // One folder per chapter, one level down.
            entries += QDir(entry.filePath()).entryInfoList(QDir::Files, QDir::Name);
        } else if (TimingTable::isTableFile(entry.fileName())) {
            found.tables.append(entry.filePath());
        } else {
            entries.append(entry);
        }
    }
    for (const QFileInfo &entry : std::as_const(entries)) {
        // Files such as covers or notes are passed over without adding to the ignored count.
        if (!isAudioFile(entry.fileName()))
            continue;
        const auto verse = verseName.match(entry.fileName());
        const auto chapter = chapterName.match(entry.fileName());
        // When neither pattern fits, the capture is empty and this gives 0; the test just below
        // catches that case.
        const int surah = verse.hasMatch() ? verse.captured(1).toInt() : chapter.captured(1).toInt();
        if (!verse.hasMatch() && !chapter.hasMatch()) {
            ++found.ignored;
        } else if (!m_surahs.contains(surah)) {
            ++found.ignored;
        } else if (verse.hasMatch()) {
            const int ayah = verse.captured(2).toInt();
            const int code = VerseKey{surah, ayah}.code();
            // Verse 0 and numbers past the chapter's end are refused. For a verse found twice the
            // first in listing order stays: of 002005.mp3 and 002005.ogg in one folder, the mp3 is
            // kept.
            if (ayah < 1 || ayah > m_verses.verseCount(surah) || found.verseFiles.contains(code))
                ++found.ignored;
            else
                found.verseFiles.insert(code, entry.filePath());
        } else if (found.chapterFiles.contains(surah)) {
            ++found.ignored;
        } else {
            found.chapterFiles.insert(surah, entry.filePath());
        }
    }
    return found;
}

// The reciter's folder must exist already, since the copy does not create it; run() makes it
// beforehand.
QString ReciterImport::copyIn(const QString &from, const Reciter &reciter, const QString &name)
{
    return ReciterFiles::copy(from, m_library.folderOf(reciter.id) + QLatin1Char('/') + name);
}

// Walks the map in order of verse code. When a copy fails it returns with the earlier entries
// intact, so run() can still save them.
void ReciterImport::takeVerses(const Found &found, Reciter &reciter, const Progress &progress, QString *error)
{
    int n = 0;
    for (auto it = found.verseFiles.cbegin(); it != found.verseFiles.cend(); ++it) {
        const VerseKey verse = VerseKey::fromCode(it.key());
        const QString name = Reciter::verseFileName(verse, QFileInfo(*it).suffix().toLower());
        if (progress)
            progress(QStringLiteral("checking %1 (%2 of %3)").arg(QFileInfo(*it).fileName()).arg(++n).arg(found.verseFiles.size()));
        // The source is checked before copying, so a bad file never takes up room in the library.
        const ReciterChecks::FileCheck check = ReciterChecks::checkFile(*it, ReciterChecks::kMinVerseMs);
        if (!check.problem.isEmpty()) {
            reciter.rejected.append({verse.surah, verse.ayah, QFileInfo(*it).fileName(), check.problem});
            continue;
        }
        if (const QString why = copyIn(*it, reciter, name); !why.isEmpty()) {
            *error = why;
            return;
        }
        // Recorded only after the copy succeeded, so the index never names a file that did not
        // arrive whole.
        reciter.files.insert(it.key(), name);
        reciter.lengthsMs.insert(it.key(), check.lengthMs);
        reciter.bytes += QFileInfo(*it).size();
    }
}

void ReciterImport::takeChapters(const Found &found, Reciter &reciter, const Progress &progress, QString *error)
{
    std::optional<QList<TimingRow>> rows;
    QStringList tableProblems;
    // The first table that can be read serves every chapter; tables are not merged. The reasons
    // for those that failed are gathered and reported only if none works.
    for (const QString &table : found.tables) {
        QString why;
        rows = TimingTable::read(table, &why);
        if (rows)
            break;
        tableProblems.append(QStringLiteral("%1: %2").arg(QFileInfo(table).fileName(), why));
    }
    if (!rows) {
        *error = found.tables.isEmpty() ? QStringLiteral("chapter files need a timing table (CSV, JSON or SQLite) beside them")
                                        : QStringLiteral("no timing table could be used: %1").arg(tableProblems.join(QStringLiteral("; ")));
        return;
    }
    int n = 0;
    for (auto it = found.chapterFiles.cbegin(); it != found.chapterFiles.cend(); ++it) {
        const int surah = it.key();
        const QString fileName = QFileInfo(*it).fileName();
        if (progress)
            progress(QStringLiteral("checking %1 (%2 of %3)").arg(fileName).arg(++n).arg(found.chapterFiles.size()));
        const ReciterChecks::FileCheck check = ReciterChecks::checkFile(*it, ReciterChecks::kMinVerseMs);
        if (!check.problem.isEmpty()) {
            // Verse 0 marks a rejection of the whole chapter file; summarise() then leaves out the
            // verse number.
            reciter.rejected.append({surah, 0, fileName, check.problem});
            continue;
        }
        // Needs the length measured by checkFile() just above, so the two checks cannot change
        // places.
        const ReciterChecks::ChapterTimings timings =
            ReciterChecks::checkTimings(surah, *rows, m_verses.verseCount(surah), check.lengthMs);
        if (!timings.problem.isEmpty()) {
            reciter.rejected.append({surah, 0, fileName, timings.problem});
            continue;
        }
        const QString name = Reciter::chapterFileName(surah, QFileInfo(*it).suffix().toLower());
        if (const QString why = copyIn(*it, reciter, name); !why.isEmpty()) {
            *error = why;
            return;
        }
        // The key here is the chapter number, whereas takeVerses() uses the verse code;
        // reciter.layout tells which one applies.
        reciter.files.insert(surah, name);
        reciter.timings.insert(surah, timings.starts);
        reciter.lengthsMs.insert(surah, check.lengthMs);
        reciter.bytes += QFileInfo(*it).size();
    }
}

ReciterImport::Result ReciterImport::run(const QString &folder, const QString &name, const Progress &progress)
{
    Result result;
    if (name.trimmed().isEmpty()) {
        result.error = QStringLiteral("the reciter needs a name");
        return result;
    }
    if (!QFileInfo(folder).isDir()) {
        result.error = QStringLiteral("%1 is not a folder").arg(folder);
        return result;
    }
    const Found found = scan(folder);
    result.ignored = found.ignored;
    Reciter &reciter = result.reciter;
    reciter.id = m_library.newId(name);
    reciter.name = name.trimmed();
    reciter.source = QFileInfo(folder).absoluteFilePath();
    reciter.addedMs = QDateTime::currentMSecsSinceEpoch();
    // Tested before the folder is made, so a source with nothing to take leaves no empty reciter
    // folder behind.
    if (found.verseFiles.isEmpty() && found.chapterFiles.isEmpty()) {
        result.error = QStringLiteral("%1 holds no files of the book's chapters named SSSAAA.ext (one a verse) or SSS.ext "
                                      "(one a chapter), in MP3, Opus, Ogg Vorbis, FLAC or WAV")
                           .arg(folder);
        return result;
    }
    // A single verse file is enough to choose the per-verse layout; chapter files found beside it
    // are then not taken.
    reciter.layout = found.verseFiles.isEmpty() ? Reciter::Layout::PerChapter : Reciter::Layout::PerVerse;
    if (!QDir().mkpath(m_library.folderOf(reciter.id))) {
        result.error = QStringLiteral("the folder %1 cannot be made").arg(m_library.folderOf(reciter.id));
        return result;
    }
    QString stop;
    if (reciter.layout == Reciter::Layout::PerVerse)
        takeVerses(found, reciter, progress, &stop);
    else
        takeChapters(found, reciter, progress, &stop);
    // Built before the checks below, so an import that yields nothing still lists why its files
    // were rejected.
    result.summary = summarise(reciter, m_verses, m_surahs, found.ignored);
    // With no verse held, the folder made above is removed; a copy error, if there was one, is the
    // reason given.
    if (reciter.versesHeld() == 0) {
        QDir(m_library.folderOf(reciter.id)).removeRecursively();
        result.error = stop.isEmpty() ? QStringLiteral("no verse could be used") : stop;
        return result;
    }
    // What was copied before a stop (a full disk) is kept and usable.
    if (!stop.isEmpty())
        result.summary.append(QStringLiteral("stopped early: %1").arg(stop));
    // If the index cannot be saved, the copied audio is deleted again and the result stays
    // unusable.
    if (const QString why = m_library.save(reciter); !why.isEmpty()) {
        QDir(m_library.folderOf(reciter.id)).removeRecursively();
        result.error = QStringLiteral("the reciter's index cannot be saved: %1").arg(why);
        return result;
    }
    result.usable = true;
    return result;
}

// Writes one line of totals, then for each chapter its held count, its gaps as ranges and its
// rejected files.
QStringList ReciterImport::summarise(const Reciter &reciter, const ChapterVerses &verses, const QList<int> &surahs,
                                     int ignored)
{
    int total = 0;
    for (int surah : surahs)
        total += verses.verseCount(surah);
    QStringList lines;
    // Bytes are shown in units of 1024 × 1024 with one decimal: 1572864 prints as 1.5.
    lines.append(QStringLiteral("%1 (%2): %3 of %4 verses, %5 rejected, %6 ignored, %7 MB")
                     .arg(reciter.name, Reciter::layoutName(reciter.layout))
                     .arg(reciter.versesHeld())
                     .arg(total)
                     .arg(reciter.rejected.size())
                     .arg(ignored)
                     .arg(double(reciter.bytes) / (1024.0 * 1024.0), 0, 'f', 1));
    for (int surah : surahs) {
        const int count = verses.verseCount(surah);
        int held = 0;
        QStringList missing;
        int runStart = 0;
        // Ends a gap at the given verse; runStart 0 means that no gap is open, which works because
        // verses count from 1. A gap of one verse prints as "3", a longer one as "3-4".
        const auto closeRun = [&](int last) {
            if (runStart)
                missing.append(runStart == last ? QString::number(runStart) : QStringLiteral("%1-%2").arg(runStart).arg(last));
            runStart = 0;
        };
        for (int ayah = 1; ayah <= count; ++ayah) {
            if (reciter.has({surah, ayah})) {
                ++held;
                closeRun(ayah - 1);
            } else if (!runStart) {
                runStart = ayah;
            }
        }
        // Closes a gap that reaches the chapter's end. With 7 verses and 1, 2 and 5 held, verse 5
        // closes "3-4" inside the loop, and this call adds "6-7".
        closeRun(count);
        QString line = QStringLiteral("  chapter %1: %2 of %3 verses").arg(surah).arg(held).arg(count);
        if (!missing.isEmpty())
            line += QStringLiteral("; missing %1").arg(missing.join(QStringLiteral(", ")));
        lines.append(line);
        for (const Rejection &r : reciter.rejected) {
            if (r.surah == surah)
                lines.append(QStringLiteral("    rejected %1%2: %3")
                                 .arg(r.file, r.ayah ? QStringLiteral(" (verse %1)").arg(r.ayah) : QString(), r.reason));
        }
    }
    return lines;
}

} // namespace tarvelo
