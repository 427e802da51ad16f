#pragma once

#include "recitation/reciters/reciter.h"
#include "recitation/reciters/timingtable.h"

#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace tarvelo {

class AppClock;
class ChapterVerses;
class ReciterLibrary;

// Fetches a reciter from an address pattern: "{sss}" and "{aaa}" stand for
// the chapter and verse ("…/{sss}{aaa}.mp3"), or "{sss}" alone for chapter
// files, whose timing table comes from an address of its own.
//
// Each file goes to "<name>.part" and counts only once it is whole and
// decodes; a dropped connection, a restart or a crash goes on from the
// bytes already there (HTTP Range), so nothing is fetched twice. A server
// error or a stall is tried again after a pause that doubles; a file that
// is not there is listed as missing. The server cannot hurt: TLS errors
// are never ignored, redirects are few, an answer larger than the cap is
// cut off and refused, and file names come from the verse numbers only.
// A full disk stops the download and keeps every whole file.
class ReciterDownload : public QObject
{
    Q_OBJECT
public:
    enum class State { Idle, Running, Paused, Done, Stopped, Cancelled };
    Q_ENUM(State)

    static constexpr qint64 kMaxVerseBytes = 32LL * 1024 * 1024;
    static constexpr qint64 kMaxChapterBytes = 512LL * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;
    static constexpr int kTries = 4;
    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kStallMs = 15000;

    // The reciter of that name and pattern if the library has it (a
    // download goes on where it stopped), or a new one.
    // Retries wait on clock.
    ReciterDownload(ReciterLibrary &library, const ChapterVerses &verses, AppClock &clock, QString pattern,
                    QString timings, QString name, QObject *parent = nullptr);
    ~ReciterDownload() override;

    // Why the pattern cannot be used, or empty.
    static QString checkPattern(const QString &pattern, const QString &timings);

    void start();
    void pause();
    void resume();
    // Stops for good; the whole files stay, the one under way goes.
    void cancel();
    // Fetches this verse next (a reader tapped it).
    void prioritise(VerseKey verse);

    State state() const { return m_state; }
    QString stateName() const;
    const Reciter &reciter() const { return m_reciter; }
    int done() const { return m_reciter.versesHeld(); }
    int total() const { return m_total; }
    // Bytes on disk: whole files and the part under way.
    qint64 bytes() const { return m_reciter.bytes + m_partBytes; }
    // Why it stopped, or empty.
    QString problem() const { return m_problem; }
    // {name, done, total, bytes, state}
    QJsonObject report() const;

signals:
    void progress();
    // A verse (or a chapter's verses) came in whole.
    void versesArrived(const QList<int> &codes);
    void finished();

private:
    struct Item
    {
        int code = 0;  // a verse's code, or a chapter per chapter
        int tries = 0;
    };

    void buildQueue();
    void next();
    void fetch(const QUrl &url, const QString &target, qint64 cap);
    void onReadyRead();
    void onFinished();
    void fileDone();
    // The answer is the file (200, 206); a whole answer to a range starts the part over.
    bool checkAnswer();
    void refuseTooLarge();
    // Lets go of the transfer under way without hearing from it again.
    void dropReply();
    void itemFailed(const QString &reason, bool retry);
    // Drops what an earlier try said of the verse.
    void forget(VerseKey verse);
    void stop(const QString &problem);
    void setState(State state);
    QString urlFor(int code) const;
    QString fileNameFor(int code) const;
    QString folder() const;
    void saveIndex();
    bool timingsReady();
    void closePart();

    ReciterLibrary &m_library;
    const ChapterVerses &m_verses;
    AppClock &m_clock;
    QString m_pattern;
    QString m_timingsUrl;
    Reciter m_reciter;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    QFile m_part;
    qint64 m_partBytes = 0;
    qint64 m_cap = 0;
    bool m_answerChecked = false;
    bool m_fetchingTimings = false;
    int m_timingTries = 0;
    std::optional<QList<TimingRow>> m_timings;
    QList<Item> m_queue;
    Item m_current;
    int m_total = 0;
    State m_state = State::Idle;
    QString m_problem;
    quint64 m_retrySeq = 0;
};

} // namespace tarvelo
