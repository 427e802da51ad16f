/*
 * Gathers what the stores hold into one BackupData, writes it to a file, and takes such a file
 * back in. An import runs in a fixed order: the checks that can refuse the file, a fresh gather,
 * the merge, and only then the writes, so a refused file leaves the stores untouched. The stores
 * are asked for through callbacks at each use, and one that is null is passed over. The url
 * methods wrap the path methods and turn their outcome into the notice.
 */
#include "backupkeeper.h"

#include "backup/backupformat.h"
#include "backup/backupmerge.h"
#include "bookmarks/bookmarkflags.h"
#include "core/captions.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "notes/notebook.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tarvelo {

namespace {
const QString kReviews = QStringLiteral("reviews");
} // namespace

BackupKeeper::BackupKeeper(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
{
}

QString BackupKeeper::say(const QString &key, const QStringList &args) const
{
    QString text = m_setup.captions ? m_setup.captions->text(key, m_setup.lang ? m_setup.lang() : QStringLiteral("en"))
                                    : key;
    // QString::arg fills the lowest numbered marker left, so the arguments must come in marker
    // order. A path goes last, since a "%1" inside it would otherwise take the argument after it.
    for (const QString &arg : args)
        text = text.arg(arg);
    return text;
}

BackupData BackupKeeper::gather() const
{
    BackupData data;
    if (SettingsStore *shared = m_setup.shared ? m_setup.shared() : nullptr) {
        // A flag's index is its page number, and index 0 is passed over: with a pageCount of 3,
        // the flags {no, yes, no, yes, yes} give pages 1 and 3.
        const QList<bool> flags = BookmarkFlags::fromStored(shared->read(SettingsKeys::arrBookMe)).flags;
        for (qsizetype page = 1; page < flags.size() && page <= m_setup.pageCount; ++page)
            if (flags[page])
                data.bookmarks.append(int(page));
        // toInt gives 0 for a fraction, so a stored 2.5 fails the range test and the reading place
        // stays at none.
        const QJsonValue place = shared->read(SettingsKeys::lastPage);
        if (place.isDouble() && place.toInt() >= 1 && place.toInt() <= m_setup.pageCount)
            data.readingPage = place.toInt();
        data.listening = shared->read(SettingsKeys::listening).toObject();
    }
    if (m_setup.notes)
        for (const QString &ref : m_setup.notes->refs())
            data.notes.insert(ref, *m_setup.notes->note(ref));
    if (SettingsStore *memorise = m_setup.memorise ? m_setup.memorise() : nullptr)
        data.reviews = memorise->read(kReviews).toObject();
    return data;
}

BackupKeeper::Outcome BackupKeeper::exportTo(const QString &path)
{
    const BackupData data = gather();
    QSaveFile file(path);
    const QByteArray bytes = writeBackup(data, m_setup.now ? m_setup.now() : QDateTime::currentDateTimeUtc());
    // QSaveFile puts the new file in place only at commit, so a failed open or a short write
    // leaves an earlier backup at this path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {false, say(QStringLiteral("backupCannotWrite"), {path})};
    return {true, say(QStringLiteral("backupExported"),
                      {QString::number(data.bookmarks.size()), QString::number(data.notes.size()), path})};
}

BackupKeeper::Outcome BackupKeeper::importFrom(const QString &path)
{
    const QFileInfo info(path);
    const QString unchanged = QLatin1Char(' ') + say(QStringLiteral("backupUnchanged"));
    if (!info.isFile())
        return {false, say(QStringLiteral("backupCannotRead"), {path}) + unchanged};
    if (info.size() > kMaxBackupBytes)
        return {false, say(QStringLiteral("backupTooLarge")) + unchanged};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, say(QStringLiteral("backupCannotRead"), {path}) + unchanged};
    // One byte past the limit is enough to show that the file grew after the size check, without
    // reading all of it.
    const BackupRead read = readBackup(file.read(kMaxBackupBytes + 1));
    switch (read.problem) {
    case BackupProblem::None:
        break;
    case BackupProblem::NewerVersion:
        return {false, say(QStringLiteral("backupNewer")) + unchanged};
    case BackupProblem::TooLarge:
        return {false, say(QStringLiteral("backupTooLarge")) + unchanged};
    case BackupProblem::NotAFile:
        return {false, say(QStringLiteral("backupCannotRead"), {path}) + unchanged};
    case BackupProblem::NotJson:
    case BackupProblem::NotABackup:
    case BackupProblem::BadValue:
        return {false, say(QStringLiteral("backupDamaged")) + unchanged};
    }
    const BackupMerge merge = mergeBackup(gather(), *read.data, m_setup.pageCount);
    // This failure is told without the "unchanged" text: the stores are written one after another,
    // so some may already hold merged values when another fails.
    if (!apply(merge.merged))
        return {false, say(QStringLiteral("backupNotSaved"))};
    if (m_setup.imported)
        m_setup.imported();
    return {true, say(QStringLiteral("backupImported"),
                      {QString::number(merge.bookmarksAdded), QString::number(merge.notesAdded),
                       QString::number(merge.notesUpdated)})};
}

bool BackupKeeper::apply(const BackupData &merged)
{
    bool saved = true;
    if (SettingsStore *shared = m_setup.shared ? m_setup.shared() : nullptr) {
        QList<bool> flags = BookmarkFlags::fromStored(shared->read(SettingsKeys::arrBookMe)).flags;
        // Grows the list until index pageCount exists but never cuts it, so stored flags past the
        // last page survive: 2 flags and a pageCount of 3 make 4.
        BookmarkFlags::fitToLength(flags, std::max<qsizetype>(flags.size(), m_setup.pageCount + 1));
        for (const int page : merged.bookmarks)
            flags[page] = true;
        shared->write(SettingsKeys::arrBookMe, BookmarkFlags::toStored(flags));
        if (merged.readingPage)
            shared->write(SettingsKeys::lastPage, merged.readingPage);
        if (!merged.listening.isEmpty())
            shared->write(SettingsKeys::listening, merged.listening);
        saved = shared->flush() && saved;
    }
    // putAll stands left of && so that the notes are stored even when the flush above failed; the
    // memorisation's flush below does the same.
    if (m_setup.notes)
        saved = m_setup.notes->putAll(merged.notes) && saved;
    if (SettingsStore *memorise = m_setup.memorise ? m_setup.memorise() : nullptr; memorise && !merged.reviews.isEmpty()) {
        memorise->write(kReviews, merged.reviews);
        saved = memorise->flush() && saved;
    }
    return saved;
}

void BackupKeeper::show(const Outcome &outcome)
{
    m_notice = outcome.message;
    emit noticeChanged();
}

void BackupKeeper::exportToUrl(const QUrl &file)
{
    show(exportTo(file.toLocalFile()));
}

void BackupKeeper::importFromUrl(const QUrl &file)
{
    show(importFrom(file.toLocalFile()));
}

void BackupKeeper::dismissNotice()
{
    if (m_notice.isEmpty())
        return;
    m_notice.clear();
    emit noticeChanged();
}

} // namespace tarvelo
