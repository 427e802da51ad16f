/*
 * Fetches a reciter's files one at a time into its library folder, checks each and records it in
 * the reciter's index. next() picks the work, fetch() opens a .part file and sends the request,
 * onReadyRead() appends to it, and onFinished() leads to fileDone(), itemFailed() or stop().
 * Chapter files need the timing table, so that is fetched before them. m_current is the item in
 * hand and stays set while a retry waits; m_reply is the one running transfer. The .part files and
 * the index let a later run go on from what is on disk.
 */
#include "reciterdownload.h"

#include "core/clock.h"
#include "recitation/audio/recitationlog.h"
#include "recitation/chapterverses.h"
#include "recitation/reciters/reciterchecks.h"
#include "recitation/reciters/reciterfiles.h"
#include "recitation/reciters/reciterimport.h"
#include "recitation/reciters/reciterlibrary.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace tarvelo {

namespace {

QString suffixOf(const QString &address, const QString &fallback, bool audio)
{
    // Only the address's path is looked at, so a query after the file name does not spoil the
    // suffix. An unknown suffix gives way to the fallback.
    const QString suffix = QFileInfo(QUrl(address).path()).suffix().toLower();
    const bool known = audio ? ReciterImport::isAudioFile(QStringLiteral("x.") + suffix)
                             : TimingTable::isTableFile(QStringLiteral("x.") + suffix);
    return known ? suffix : fallback;
}

QString filled(QString pattern, int surah, int ayah)
{
    // Chapter 67 and verse 1 put 067 and 001 in place. A pattern without {aaa} simply ignores the
    // verse.
    pattern.replace(QLatin1String("{sss}"), QStringLiteral("%1").arg(surah, 3, 10, QLatin1Char('0')));
    pattern.replace(QLatin1String("{aaa}"), QStringLiteral("%1").arg(ayah, 3, 10, QLatin1Char('0')));
    return pattern;
}

} // namespace

QString ReciterDownload::checkPattern(const QString &pattern, const QString &timings)
{
    // The placeholders are filled in with 1 and 1 first, so that the strict parser judges an
    // address like those asked for later, not one with braces in it.
    const QUrl url(filled(pattern, 1, 1), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || url.host().isEmpty())
        return QStringLiteral("the pattern is not an http or https address");
    if (!pattern.contains(QLatin1String("{sss}")))
        return QStringLiteral("the pattern needs {sss} for the chapter (and {aaa} for the verse)");
    if (!pattern.contains(QLatin1String("{aaa}"))) {
        const QUrl table(timings, QUrl::StrictMode);
        if (timings.isEmpty() || !table.isValid()
            || (table.scheme() != QLatin1String("http") && table.scheme() != QLatin1String("https")))
            return QStringLiteral("chapter files ({sss} without {aaa}) need the timing table's http or https address");
    }
    return {};
}

ReciterDownload::ReciterDownload(ReciterLibrary &library, const ChapterVerses &verses, AppClock &clock,
                                 QString pattern, QString timings, QString name, QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_verses(verses)
    , m_clock(clock)
    , m_pattern(std::move(pattern))
    , m_timingsUrl(std::move(timings))
    , m_network(std::make_unique<QNetworkAccessManager>())
{
    // Redirects are followed, but not from https down to http.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const Reciter &reciter : m_library.reciters()) {
        // Name and pattern must both match: the same name with another pattern is a new reciter
        // with a folder of its own.
        if (reciter.name == name && reciter.source == m_pattern)
            m_reciter = reciter; // goes on where it stopped
    }
    if (m_reciter.id.isEmpty()) {
        // A folder of that name without an index is a first file cut off: go on in it.
        const QString slug = ReciterLibrary::slugOf(name);
        const bool cutOff = !m_library.find(slug) && QFileInfo(m_library.folderOf(slug)).isDir()
            && !QFileInfo::exists(m_library.folderOf(slug) + QLatin1Char('/') + QLatin1String(ReciterLibrary::kIndexName));
        // Taking the slug as it is keeps the folder with its .part file, which fetch() can then go
        // on from; newId() is for a fresh start.
        m_reciter.id = cutOff ? slug : m_library.newId(name);
        m_reciter.name = name;
        m_reciter.source = m_pattern;
        m_reciter.layout = m_pattern.contains(QLatin1String("{aaa}")) ? Reciter::Layout::PerVerse
                                                                      : Reciter::Layout::PerChapter;
        m_reciter.addedMs = QDateTime::currentMSecsSinceEpoch();
    }
    // The total counts verses in both layouts, so one chapter file can move the progress by many.
    for (int surah : m_library.surahs())
        m_total += m_verses.verseCount(surah);
}

ReciterDownload::~ReciterDownload()
{
    // The reply goes first, so that no more data reaches the part file being closed. The part
    // itself stays on disk for a later run.
    dropReply();
    closePart();
}

QString ReciterDownload::folder() const
{
    return m_library.folderOf(m_reciter.id);
}

QString ReciterDownload::urlFor(int code) const
{
    // A code is a verse code or a chapter number, by layout: 67001 becomes chapter 67, verse 1,
    // while 67 is the chapter itself.
    if (m_reciter.layout == Reciter::Layout::PerVerse) {
        const VerseKey verse = VerseKey::fromCode(code);
        return filled(m_pattern, verse.surah, verse.ayah);
    }
    return filled(m_pattern, code, 0);
}

QString ReciterDownload::fileNameFor(int code) const
{
    // From the numbers alone: nothing the server says names a file.
    const QString suffix = suffixOf(m_pattern, QStringLiteral("mp3"), true);
    if (m_reciter.layout == Reciter::Layout::PerVerse)
        return Reciter::verseFileName(VerseKey::fromCode(code), suffix);
    return Reciter::chapterFileName(code, suffix);
}

void ReciterDownload::buildQueue()
{
    // The queue is made from what the reciter lacks, not from what was tried. Files refused or
    // given up earlier are therefore asked for again, with their tries back at 0.
    m_queue.clear();
    for (int surah : m_library.surahs()) {
        if (m_reciter.layout == Reciter::Layout::PerChapter) {
            if (!m_reciter.files.contains(surah))
                m_queue.append({surah, 0});
            continue;
        }
        for (int ayah = 1; ayah <= m_verses.verseCount(surah); ++ayah) {
            if (!m_reciter.has({surah, ayah}))
                m_queue.append({VerseKey{surah, ayah}.code(), 0});
        }
    }
}

QString ReciterDownload::stateName() const
{
    switch (m_state) {
    case State::Idle:
        return QStringLiteral("idle");
    case State::Running:
        return QStringLiteral("running");
    case State::Paused:
        return QStringLiteral("paused");
    case State::Done:
        return QStringLiteral("done");
    case State::Stopped:
        return QStringLiteral("stopped");
    case State::Cancelled:
        return QStringLiteral("cancelled");
    }
    return {};
}

QJsonObject ReciterDownload::report() const
{
    QJsonObject report{{QStringLiteral("name"), m_reciter.name},
                       {QStringLiteral("done"), done()},
                       {QStringLiteral("total"), m_total},
                       {QStringLiteral("bytes"), double(bytes())},
                       {QStringLiteral("state"), stateName()}};
    if (!m_problem.isEmpty())
        report.insert(QStringLiteral("problem"), m_problem);
    return report;
}

void ReciterDownload::setState(State state)
{
    // Listeners hear of a state only when it changes.
    if (m_state == state)
        return;
    m_state = state;
    emit progress();
}

void ReciterDownload::start()
{
    if (m_state == State::Running)
        return;
    if (!QDir().mkpath(folder())) {
        stop(QStringLiteral("the folder %1 cannot be made").arg(folder()));
        return;
    }
    // Pausing and stopping both come back through here, so the queue is built anew and files
    // already held are left out.
    buildQueue();
    m_problem.clear();
    setState(State::Running);
    next();
}

void ReciterDownload::pause()
{
    if (m_state != State::Running)
        return;
    // The part file is closed but not removed; after resume() the same file name leads fetch()
    // back to it.
    dropReply();
    closePart();
    if (m_current.code)
        m_queue.prepend(std::exchange(m_current, Item{}));
    // A retry may be waiting on the clock. Raising the number makes it void, even if the download
    // is running again when it fires.
    ++m_retrySeq;
    setState(State::Paused);
}

void ReciterDownload::resume()
{
    if (m_state == State::Paused || m_state == State::Stopped)
        start();
}

void ReciterDownload::cancel()
{
    if (m_state == State::Done || m_state == State::Cancelled)
        return;
    dropReply();
    closePart();
    // Unlike a pause, cancelling also throws away the half-fetched file.
    if (m_current.code)
        QFile::remove(folder() + QLatin1Char('/') + fileNameFor(m_current.code) + QStringLiteral(".part"));
    m_current = {};
    m_partBytes = 0;
    ++m_retrySeq;
    // With no verse held, the folder has nothing worth keeping and goes too; otherwise the files
    // that arrived stay.
    if (m_reciter.versesHeld() == 0)
        QDir(folder()).removeRecursively();
    setState(State::Cancelled);
    emit finished();
}

void ReciterDownload::prioritise(VerseKey verse)
{
    // In the per-chapter layout a verse can only come with its whole chapter, so the chapter is
    // what moves up.
    const int code = m_reciter.layout == Reciter::Layout::PerVerse ? verse.code() : verse.surah;
    const auto it = std::find_if(m_queue.begin(), m_queue.end(), [code](const Item &item) { return item.code == code; });
    if (it == m_queue.end() || it == m_queue.begin())
        return;
    // Copied before erase(), which makes the iterator invalid. The transfer under way is not
    // interrupted; the item comes next after it.
    const Item item = *it;
    m_queue.erase(it);
    m_queue.prepend(item);
}

bool ReciterDownload::timingsReady()
{
    // fileDone() reads the table for each chapter file without testing for it, so no chapter may
    // be fetched before this is true.
    return m_reciter.layout == Reciter::Layout::PerVerse || m_timings.has_value();
}

void ReciterDownload::next()
{
    // The test on m_reply keeps it to one transfer at a time, so next() may be called whenever
    // there might be work.
    if (m_state != State::Running || m_reply)
        return;
    if (!timingsReady()) {
        m_fetchingTimings = true;
        m_current = {};
        const QString name = QStringLiteral("timings.") + suffixOf(m_timingsUrl, QStringLiteral("csv"), false);
        fetch(QUrl(m_timingsUrl), folder() + QLatin1Char('/') + name, TimingTable::kMaxBytes);
        return;
    }
    // A code still set means a retry: the same item is fetched again instead of a new one being
    // taken.
    if (m_current.code == 0) {
        if (m_queue.isEmpty()) {
            saveIndex();
            // saveIndex() stops the download when the index cannot be written, and stop() has then
            // already sent finished().
            if (m_state == State::Running) {
                setState(State::Done);
                emit finished();
            }
            return;
        }
        m_current = m_queue.takeFirst();
    }
    const qint64 cap = m_reciter.layout == Reciter::Layout::PerVerse ? kMaxVerseBytes : kMaxChapterBytes;
    fetch(QUrl(urlFor(m_current.code)), folder() + QLatin1Char('/') + fileNameFor(m_current.code), cap);
}

void ReciterDownload::fetch(const QUrl &url, const QString &target, qint64 cap)
{
    closePart();
    m_part.setFileName(target + QStringLiteral(".part"));
    // Append keeps the bytes of an earlier try, and the file's size tells how many there are.
    if (!m_part.open(QIODevice::WriteOnly | QIODevice::Append)) {
        stop(QStringLiteral("%1 cannot be written: %2").arg(m_part.fileName(), m_part.errorString()));
        return;
    }
    m_partBytes = m_part.size();
    m_cap = cap;
    m_answerChecked = false;
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // Ends a transfer that goes this long without moving any data; onFinished() sees that as a
    // cancelled operation.
    request.setTransferTimeout(kStallMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tarvelo"));
    // What is already here is not asked for again.
    if (m_partBytes > 0)
        request.setRawHeader("Range", QByteArray("bytes=") + QByteArray::number(m_partBytes) + '-');
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &ReciterDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &ReciterDownload::onFinished);
}

void ReciterDownload::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    // Cleared and disconnected before abort(), which sends finished() at once; onFinished() would
    // otherwise take the abort for a failed transfer.
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    // Not deleted on the spot, because this can run inside one of the reply's own signals.
    reply->deleteLater();
}

void ReciterDownload::closePart()
{
    if (m_part.isOpen())
        m_part.close();
}

bool ReciterDownload::checkAnswer()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200 && status != 206)
        return false; // an error's body is not the file
    // The part is cut and the length compared once per answer. Cutting again at the next piece of
    // data would lose what had just been written.
    if (!m_answerChecked) {
        m_answerChecked = true;
        const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (status == 200 && m_partBytes > 0) {
            // The server does not do ranges: it sends the whole file again.
            m_part.resize(0);
            m_partBytes = 0;
        }
        // For a continued file the header gives only the rest, so the bytes on disk are added: 3
        // MB here and 2 MB to come count as 5 MB. A missing header counts as 0, and onReadyRead()
        // then holds the limit as the data arrives.
        if (m_partBytes + length > m_cap) {
            refuseTooLarge();
            return false;
        }
    }
    return true;
}

void ReciterDownload::refuseTooLarge()
{
    dropReply();
    closePart();
    // The part is removed as well, or a later run would go on from a file already refused.
    m_part.remove();
    m_partBytes = 0;
    itemFailed(QStringLiteral("the answer is larger than %1 MB, more than any recitation: refused").arg(m_cap / (1024 * 1024)),
               false);
}

void ReciterDownload::onReadyRead()
{
    if (!m_reply || !checkAnswer())
        return;
    const QByteArray data = m_reply->readAll();
    // Tested before writing, so the part on disk does not grow past the cap.
    if (m_partBytes + data.size() > m_cap) {
        refuseTooLarge();
        return;
    }
    // Cleared so that the value read after a failure belongs to this write and not to an earlier
    // call.
    errno = 0;
    const qint64 written = m_part.write(data);
    // Flushed at once, so that a full disk shows here, while m_partBytes still marks the end of
    // the last good piece.
    if (written != data.size() || !m_part.flush()) {
        const QString why = ReciterFiles::writeProblem(errno, m_part.errorString());
        // What was written whole stays for the next try.
        m_part.resize(m_partBytes);
        stop(why);
        return;
    }
    m_partBytes += written;
    emit progress();
}

void ReciterDownload::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // The last bytes may still be unread when the transfer ends, so they are written before the
    // file is judged.
    if (reply->bytesAvailable() > 0)
        onReadyRead();
    if (!m_reply)
        return; // refused or stopped while reading
    // Must be cleared before the outcome is handled, since next() starts nothing while a reply is
    // set.
    m_reply = nullptr;
    reply->deleteLater();
    closePart();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // Tested before the error, because Qt reports this status as a failed request. The file still
    // has to pass the checks in fileDone().
    if (status == 416) {
        fileDone(); // the part was whole already
    } else if (error == QNetworkReply::NoError && (status == 200 || status == 206)) {
        // Both a full answer (200) and the rest of a file (206) leave a complete part.
        fileDone();
    } else if (status == 404 || status == 410 || status == 403) {
        itemFailed(QStringLiteral("not on the server (HTTP %1)").arg(status), false);
    } else if (error == QNetworkReply::SslHandshakeFailedError) {
        // This ends the whole download, not just the one file.
        stop(QStringLiteral("the secure connection cannot be trusted: %1").arg(reply->errorString()));
    } else if (error == QNetworkReply::TooManyRedirectsError || error == QNetworkReply::InsecureRedirectError) {
        itemFailed(QStringLiteral("too many or unsafe redirects"), false);
    } else if (error == QNetworkReply::ProtocolUnknownError) {
        itemFailed(reply->errorString(), false);
    } else {
        // A server error, a dropped connection or a stall: tried again.
        const QString why = status >= 400 ? QStringLiteral("HTTP %1").arg(status)
                                          : error == QNetworkReply::OperationCanceledError
                                                ? QStringLiteral("the server stopped sending")
                                                : reply->errorString();
        itemFailed(why, true);
    }
}

void ReciterDownload::fileDone()
{
    const QString part = m_part.fileName();
    // Cuts off ".part", which is five characters. A file of the final name is removed first,
    // because QFile::rename() does not overwrite.
    const QString final = part.chopped(5);
    QFile::remove(final);
    if (!QFile::rename(part, final)) {
        stop(QStringLiteral("%1 cannot be put in place").arg(final));
        return;
    }
    m_partBytes = 0;
    if (m_fetchingTimings) {
        m_fetchingTimings = false;
        QString why;
        m_timings = TimingTable::read(final, &why);
        if (!m_timings) {
            stop(QStringLiteral("the timing table cannot be used: %1").arg(why));
            return;
        }
        next();
        return;
    }
    // Emptied before anything can call next() or stop(): the one would fetch this item again, the
    // other would put it back in the queue.
    const Item item = std::exchange(m_current, Item{});
    const QString name = QFileInfo(final).fileName();
    const ReciterChecks::FileCheck check = ReciterChecks::checkFile(final, ReciterChecks::kMinVerseMs);
    const VerseKey verse = m_reciter.layout == Reciter::Layout::PerVerse ? VerseKey::fromCode(item.code)
                                                                         : VerseKey{item.code, 0};
    QString problem = check.problem;
    ReciterChecks::ChapterTimings timings;
    // The timings are checked against the length just measured, so only once the file itself has
    // passed.
    if (problem.isEmpty() && m_reciter.layout == Reciter::Layout::PerChapter) {
        timings = ReciterChecks::checkTimings(verse.surah, *m_timings, m_verses.verseCount(verse.surah), check.lengthMs);
        problem = timings.problem;
    }
    // An earlier refusal of the same file is dropped, so the list holds no more than the latest
    // reason for it.
    forget(verse);
    if (!problem.isEmpty()) {
        // The refused file is deleted and not entered in files, so the next start() queues it
        // again.
        QFile::remove(final);
        m_reciter.rejected.append({verse.surah, verse.ayah, name, problem});
        saveIndex();
        next();
        return;
    }
    QList<int> arrived;
    m_reciter.files.insert(item.code, name);
    m_reciter.lengthsMs.insert(item.code, check.lengthMs);
    if (m_reciter.layout == Reciter::Layout::PerChapter) {
        m_reciter.timings.insert(verse.surah, timings.starts);
        // One chapter file brings all its timed verses: chapter 67 with four starts would give
        // 67001 to 67004.
        for (int ayah = 1; ayah <= timings.starts.size(); ++ayah)
            arrived.append(VerseKey{verse.surah, ayah}.code());
    } else {
        arrived.append(item.code);
    }
    m_reciter.bytes += QFileInfo(final).size();
    saveIndex();
    // A failed save has stopped the download by now, and then no arrival is announced.
    if (m_state != State::Running)
        return;
    emit versesArrived(arrived);
    emit progress();
    next();
}

void ReciterDownload::forget(VerseKey verse)
{
    m_reciter.rejected.erase(std::remove_if(m_reciter.rejected.begin(), m_reciter.rejected.end(),
                                            [&](const Rejection &r) { return r.surah == verse.surah && r.ayah == verse.ayah; }),
                             m_reciter.rejected.end());
}

void ReciterDownload::itemFailed(const QString &reason, bool retry)
{
    if (m_fetchingTimings) {
        m_fetchingTimings = false;
        // No chapter can be checked without the table, so giving up on it stops the download,
        // while an audio file given up is only listed as rejected.
        if (!retry || ++m_timingTries >= kTries) {
            stop(QStringLiteral("the timing table cannot be fetched: %1").arg(reason));
            return;
        }
    } else if (retry && ++m_current.tries < kTries) {
        qCInfo(lcRecitation).noquote() << "download:" << urlFor(m_current.code) << reason << "- trying again";
    } else {
        const VerseKey verse = m_reciter.layout == Reciter::Layout::PerVerse ? VerseKey::fromCode(m_current.code)
                                                                             : VerseKey{m_current.code, 0};
        // An empty part is no start to go on from.
        if (QFileInfo(m_part.fileName()).size() == 0)
            QFile::remove(m_part.fileName());
        forget(verse);
        m_reciter.rejected.append({verse.surah, verse.ayah, fileNameFor(m_current.code), reason});
        m_current = {};
        // A file given up does not hold back the rest of the queue.
        next();
        return;
    }
    // Each try waits twice as long as the one before.
    const int tries = m_fetchingTimings ? m_timingTries : m_current.tries;
    const quint64 seq = ++m_retrySeq;
    // For an audio file the first failure waits kFirstRetryMs and the second twice that, as the
    // shift goes from 0 to 1.
    m_clock.singleShot(kFirstRetryMs << std::max(0, tries - 1), this, [this, seq] {
        // Suppose a pause and a resume fall within the wait: the state is Running again, but the
        // number has moved on, so this old timer does nothing.
        if (seq == m_retrySeq && m_state == State::Running)
            next();
    });
}

void ReciterDownload::stop(const QString &problem)
{
    dropReply();
    closePart();
    m_problem = problem;
    qCWarning(lcRecitation).noquote() << "download of" << m_reciter.name << "stopped:" << problem;
    // The item in hand goes back to the front, which also leaves m_current empty for the next
    // start().
    if (m_current.code)
        m_queue.prepend(std::exchange(m_current, Item{}));
    // The state must change before saving: saveIndex() calls stop() only while running, so a save
    // that fails here does not come back in a circle.
    setState(State::Stopped);
    saveIndex();
    emit finished();
}

void ReciterDownload::saveIndex()
{
    // Until something is held or refused no index is written. The constructor knows a first file
    // cut off by just that: a folder without an index.
    if (m_reciter.versesHeld() == 0 && m_reciter.rejected.isEmpty())
        return;
    const QString why = m_library.save(m_reciter);
    if (!why.isEmpty() && m_state == State::Running)
        stop(why);
}

} // namespace tarvelo
