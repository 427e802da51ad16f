#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class QThread;

namespace tarvelo {

class AppClock;
class ChapterVerses;
class ReciterDownload;
class ReciterLibrary;
class ReciterVoices;

// The reciters' panel, opened from the listening panel: one row a voice,
// `btnReciter1` (the built-in voice), `btnReciter2`… in the library's order,
// each choosing its voice; a reciter's row deletes it (after asking) with
// `btnReciterNDelete`; `btnAddReciter` takes one in from a folder and
// `btnDownloadReciter` from an address pattern, with the download's
// progress, pause, resume and cancel.
class ReciterPanel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one for the app")
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(QString lang READ lang NOTIFY openChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString chosenName READ chosenName NOTIFY rowsChanged)
    // The row whose deletion waits for a yes, or 0.
    Q_PROPERTY(int asking READ asking NOTIFY askingChanged)
    Q_PROPERTY(QString askText READ askText NOTIFY askingChanged)
    Q_PROPERTY(bool importing READ importing NOTIFY statusChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool downloadFormOpen READ downloadFormOpen NOTIFY downloadChanged)
    Q_PROPERTY(bool downloading READ downloading NOTIFY downloadChanged)
    Q_PROPERTY(bool downloadPaused READ downloadPaused NOTIFY downloadChanged)
    // It can still be paused, resumed or cancelled.
    Q_PROPERTY(bool downloadActive READ downloadActive NOTIFY downloadChanged)
    Q_PROPERTY(QString downloadText READ downloadText NOTIFY downloadChanged)
    Q_PROPERTY(double downloadFraction READ downloadFraction NOTIFY downloadChanged)

public:
    // caption(key, lang): a caption's text; lang(): the interface language.
    ReciterPanel(ReciterLibrary &library, ReciterVoices &voices, const ChapterVerses &verses, AppClock &clock,
                 std::function<QString(const QString &key, const QString &lang)> caption,
                 std::function<QString()> lang, QObject *parent = nullptr);
    ~ReciterPanel() override;

    bool isOpen() const { return m_open; }
    QString lang() const { return m_lang; }
    QVariantList rows() const;
    QString chosenName() const;
    int asking() const { return m_asking; }
    QString askText() const;
    bool importing() const { return m_importer != nullptr; }
    QString status() const { return m_status; }
    QString notice() const;
    bool downloadFormOpen() const { return m_formOpen; }
    // A download is shown: under way, held, or ended with a word.
    bool downloading() const { return m_download != nullptr; }
    bool downloadPaused() const;
    bool downloadActive() const;
    QString downloadText() const;
    double downloadFraction() const;
    // The download's {name, done, total, bytes, state}, or null.
    QJsonValue downloadReport() const;

    Q_INVOKABLE void tap(const QString &control);
    // The folder the reader picked in the folder dialog: taken in under its
    // own name, on a thread of its own.
    Q_INVOKABLE void importFolder(const QUrl &folder);
    // Waits for an import under way to end (the driver, tests).
    bool waitForImport(int ms);
    // The download form's start: the pattern with {sss} (and {aaa}), the
    // name, and a chapter download's timing table; false with the reason in
    // status when they cannot be used.
    Q_INVOKABLE bool startDownload(const QString &pattern, const QString &name, const QString &timings);

signals:
    void openChanged();
    void rowsChanged();
    void askingChanged();
    void statusChanged();
    void noticeChanged();
    void downloadChanged();
    // The folder dialog is to be shown.
    void folderWanted();
    // An import ended; usable or not, status says how.
    void importDone();

private:
    QString text(const QString &key) const { return m_caption(key, m_lang); }
    QString detailOf(int row) const;
    void setOpen(bool open);
    void setAsking(int row);
    void setStatus(const QString &status);
    void onDownloadEnded();

    ReciterLibrary &m_library;
    ReciterVoices &m_voices;
    const ChapterVerses &m_verses;
    std::function<QString(const QString &, const QString &)> m_caption;
    std::function<QString()> m_langOf;
    bool m_open = false;
    QString m_lang = QStringLiteral("en");
    int m_asking = 0;
    QString m_status;
    QThread *m_importer = nullptr;
    AppClock &m_clock;
    std::unique_ptr<ReciterDownload> m_download;
    bool m_formOpen = false;
    bool m_chooseOnArrival = false;
};

} // namespace tarvelo
