#include "reciterpanel.h"

#include "recitation/chapterverses.h"
#include "recitation/reciters/reciterdownload.h"
#include "recitation/reciters/reciterimport.h"
#include "recitation/reciters/reciterlibrary.h"
#include "recitation/reciters/recitervoices.h"

#include <QDir>
#include <QQmlEngine>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QHash>
#include <QVariantMap>

#include <utility>

namespace tarvelo {

ReciterPanel::ReciterPanel(ReciterLibrary &library, ReciterVoices &voices, const ChapterVerses &verses,
                           AppClock &clock, std::function<QString(const QString &, const QString &)> caption,
                           std::function<QString()> lang, QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_voices(voices)
    , m_verses(verses)
    , m_caption(std::move(caption))
    , m_langOf(std::move(lang))
    , m_clock(clock)
{
    // QML reads it through the book, and must never take it for its own.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    connect(&m_library, &ReciterLibrary::changed, this, &ReciterPanel::rowsChanged);
    connect(&m_library, &ReciterLibrary::chosenChanged, this, &ReciterPanel::rowsChanged);
    connect(&m_voices, &ReciterVoices::noticeChanged, this, &ReciterPanel::noticeChanged);
    // A verse the listener reaches and the download has not brought yet comes next.
    connect(&m_voices, &ReciterVoices::lacked, this, [this](const QList<VerseKey> &verses) {
        if (!m_download || m_download->reciter().id != m_library.chosenId())
            return;
        for (auto it = verses.crbegin(); it != verses.crend(); ++it)
            m_download->prioritise(*it);
    });
}

ReciterPanel::~ReciterPanel()
{
    waitForImport(-1);
}

QString ReciterPanel::detailOf(int row) const
{
    if (row == 1)
        return text(QStringLiteral("reciterBuiltInDetail"));
    const Reciter &reciter = m_library.reciters().at(row - 2);
    int total = 0;
    for (int surah : m_library.surahs())
        total += m_verses.verseCount(surah);
    return text(QStringLiteral("reciterDetail"))
        .replace(QLatin1String("%1"), QString::number(reciter.versesHeld()))
        .replace(QLatin1String("%2"), QString::number(total))
        .replace(QLatin1String("%3"), QString::number(double(reciter.bytes) / (1024.0 * 1024.0), 'f', 1));
}

QVariantList ReciterPanel::rows() const
{
    QVariantList rows;
    rows.append(QVariantMap{{QStringLiteral("name"), text(QStringLiteral("reciterBuiltIn"))},
                            {QStringLiteral("detail"), detailOf(1)},
                            {QStringLiteral("chosen"), m_library.chosen() == nullptr},
                            {QStringLiteral("builtIn"), true}});
    for (qsizetype i = 0; i < m_library.reciters().size(); ++i) {
        const Reciter &reciter = m_library.reciters().at(i);
        rows.append(QVariantMap{{QStringLiteral("name"), reciter.name},
                                {QStringLiteral("detail"), detailOf(int(i) + 2)},
                                {QStringLiteral("chosen"), m_library.chosenId() == reciter.id},
                                {QStringLiteral("builtIn"), false}});
    }
    return rows;
}

QString ReciterPanel::chosenName() const
{
    const Reciter *chosen = m_library.chosen();
    return chosen ? chosen->name : text(QStringLiteral("reciterBuiltIn"));
}

QString ReciterPanel::askText() const
{
    if (m_asking < 2 || m_asking - 2 >= m_library.reciters().size())
        return {};
    const Reciter &reciter = m_library.reciters().at(m_asking - 2);
    return text(QStringLiteral("reciterDeleteAsk"))
        .replace(QLatin1String("%1"), reciter.name)
        .replace(QLatin1String("%2"), QString::number(double(reciter.bytes) / (1024.0 * 1024.0), 'f', 1));
}

QString ReciterPanel::notice() const
{
    return m_voices.notice();
}

void ReciterPanel::tap(const QString &control)
{
    static const QRegularExpression row(QStringLiteral("^btnReciter(\\d+)(Delete)?$"));
    if (control == QLatin1String("btnReciters")) {
        setOpen(true);
    } else if (control == QLatin1String("recitersClose")) {
        setOpen(false);
    } else if (control == QLatin1String("btnDownloadReciter")) {
        m_formOpen = !downloading() || m_download->state() != ReciterDownload::State::Running;
        emit downloadChanged();
    } else if (control == QLatin1String("reciterDownloadFormClose")) {
        m_formOpen = false;
        emit downloadChanged();
    } else if (control == QLatin1String("reciterDownloadPause") && m_download) {
        if (m_download->state() == ReciterDownload::State::Running)
            m_download->pause();
        else
            m_download->resume();
    } else if (control == QLatin1String("reciterDownloadCancel") && m_download) {
        m_download->cancel();
    } else if (control == QLatin1String("btnAddReciter")) {
        if (!importing())
            emit folderWanted();
    } else if (control == QLatin1String("reciterDeleteYes")) {
        const int asked = std::exchange(m_asking, 0);
        if (asked >= 2 && asked - 2 < m_library.reciters().size())
            m_library.remove(m_library.reciters().at(asked - 2).id);
        emit askingChanged();
    } else if (control == QLatin1String("reciterDeleteNo")) {
        setAsking(0);
    } else if (const auto match = row.match(control); match.hasMatch()) {
        const int n = match.captured(1).toInt();
        if (n < 1 || n > m_library.reciters().size() + 1)
            return;
        if (match.hasCaptured(2))
            setAsking(n >= 2 ? n : 0);
        else
            m_library.choose(n == 1 ? QString() : m_library.reciters().at(n - 2).id);
    }
}

void ReciterPanel::importFolder(const QUrl &folder)
{
    if (importing())
        return;
    const QString path = folder.isLocalFile() ? folder.toLocalFile() : folder.toString();
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    setStatus(text(QStringLiteral("reciterImporting")).replace(QLatin1String("%1"), name));
    auto result = std::make_shared<ReciterImport::Result>();
    // The import reads and decodes every file: it runs beside the interface,
    // on a library of its own over the same folder.
    m_importer = QThread::create([root = m_library.root(), surahs = m_library.surahs(), &verses = m_verses, path, name,
                                  result] {
        ReciterLibrary library(root, {});
        library.setSurahs(surahs);
        *result = ReciterImport(library, verses, surahs).run(path, name);
    });
    connect(m_importer, &QThread::finished, this, [this, result] {
        m_importer->deleteLater();
        m_importer = nullptr;
        m_library.reload();
        if (result->usable) {
            m_library.choose(result->reciter.id);
            setStatus(text(QStringLiteral("reciterAdded"))
                          .replace(QLatin1String("%1"), result->reciter.name)
                          .replace(QLatin1String("%2"), QString::number(result->reciter.versesHeld()))
                          .replace(QLatin1String("%3"), QString::number(result->reciter.rejected.size())));
        } else {
            setStatus(text(QStringLiteral("reciterImportFailed")).replace(QLatin1String("%1"), result->error));
        }
        emit importDone();
    });
    m_importer->start();
    emit statusChanged();
}

bool ReciterPanel::waitForImport(int ms)
{
    if (!m_importer)
        return true;
    const bool ended = ms < 0 ? m_importer->wait() : m_importer->wait(QDeadlineTimer(ms));
    return ended;
}

bool ReciterPanel::startDownload(const QString &pattern, const QString &name, const QString &timings)
{
    if (m_download && m_download->state() == ReciterDownload::State::Running)
        return false;
    QString why = ReciterDownload::checkPattern(pattern.trimmed(), timings.trimmed());
    if (why.isEmpty() && name.trimmed().isEmpty())
        why = QStringLiteral("the reciter needs a name");
    if (!why.isEmpty()) {
        setStatus(text(QStringLiteral("reciterImportFailed")).replace(QLatin1String("%1"), why));
        return false;
    }
    m_download = std::make_unique<ReciterDownload>(m_library, m_verses, m_clock, pattern.trimmed(), timings.trimmed(),
                                                   name.trimmed());
    connect(m_download.get(), &ReciterDownload::progress, this, &ReciterPanel::downloadChanged);
    connect(m_download.get(), &ReciterDownload::finished, this, &ReciterPanel::onDownloadEnded);
    connect(m_download.get(), &ReciterDownload::versesArrived, this, [this](const QList<int> &codes) {
        // Listening can start with the first verse in.
        if (std::exchange(m_chooseOnArrival, false))
            m_library.choose(m_download->reciter().id);
        if (m_download->reciter().id == m_library.chosenId())
            emit m_voices.versesArrived(codes);
    });
    m_chooseOnArrival = true;
    m_formOpen = false;
    setStatus({});
    m_download->start();
    emit downloadChanged();
    return true;
}

void ReciterPanel::onDownloadEnded()
{
    if (!m_download->problem().isEmpty())
        setStatus(text(QStringLiteral("reciterStopped")).replace(QLatin1String("%1"), m_download->problem()));
    emit downloadChanged();
}

bool ReciterPanel::downloadActive() const
{
    if (!m_download)
        return false;
    const ReciterDownload::State state = m_download->state();
    return state == ReciterDownload::State::Running || state == ReciterDownload::State::Paused
        || state == ReciterDownload::State::Stopped;
}

bool ReciterPanel::downloadPaused() const
{
    return m_download && m_download->state() != ReciterDownload::State::Running;
}

QString ReciterPanel::downloadText() const
{
    if (!m_download)
        return {};
    static const QHash<ReciterDownload::State, QString> kWords{
        {ReciterDownload::State::Idle, QStringLiteral("reciterDownloading")},
        {ReciterDownload::State::Running, QStringLiteral("reciterDownloading")},
        {ReciterDownload::State::Paused, QStringLiteral("reciterDownloadPaused")},
        {ReciterDownload::State::Done, QStringLiteral("reciterDownloaded")},
        {ReciterDownload::State::Stopped, QStringLiteral("reciterDownloadPaused")},
        {ReciterDownload::State::Cancelled, QStringLiteral("reciterDownloadCancelled")}};
    const QString detail = text(QStringLiteral("reciterDetail"))
                               .replace(QLatin1String("%1"), QString::number(m_download->done()))
                               .replace(QLatin1String("%2"), QString::number(m_download->total()))
                               .replace(QLatin1String("%3"),
                                        QString::number(double(m_download->bytes()) / (1024.0 * 1024.0), 'f', 1));
    return text(kWords.value(m_download->state())).replace(QLatin1String("%1"), m_download->reciter().name)
        + QStringLiteral(" · ") + detail;
}

double ReciterPanel::downloadFraction() const
{
    return m_download && m_download->total() > 0 ? double(m_download->done()) / m_download->total() : 0.0;
}

QJsonValue ReciterPanel::downloadReport() const
{
    return m_download ? QJsonValue(m_download->report()) : QJsonValue(QJsonValue::Null);
}

void ReciterPanel::setOpen(bool open)
{
    if (open)
        m_lang = m_langOf();
    if (m_open == open && !open)
        return;
    m_open = open;
    m_asking = 0;
    m_formOpen = false;
    emit downloadChanged();
    emit openChanged();
    emit rowsChanged();
    emit askingChanged();
}

void ReciterPanel::setAsking(int row)
{
    if (m_asking == row)
        return;
    m_asking = row;
    emit askingChanged();
}

void ReciterPanel::setStatus(const QString &status)
{
    m_status = status;
    emit statusChanged();
}

} // namespace tarvelo
