#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace tarvelo {

class Captions;
class NoteBook;
class SettingsStore;
struct BackupData;

// Export and import of the reader's things as one backup file: gathers
// them from their stores, writes the file, and takes a file in by the merge
// rules, refusing a damaged file or one from a newer version whole. Each
// outcome is told in the interface language (notice), from the file dialogs
// or the command line.
class BackupKeeper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool noticeShown READ noticeShown NOTIFY noticeChanged)

public:
    struct Setup
    {
        // The shared store (bookmarks, reading place, listening choices) and
        // the memorisation's store; nullptr when one cannot be opened.
        std::function<SettingsStore *()> shared;
        std::function<SettingsStore *()> memorise;
        NoteBook *notes = nullptr;
        int pageCount = 0;
        const Captions *captions = nullptr;
        std::function<QString()> lang;
        std::function<QDateTime()> now;
        // After an import: the running parts read what changed.
        std::function<void()> imported;
    };
    struct Outcome
    {
        bool ok = false;
        QString message;
    };

    explicit BackupKeeper(Setup setup, QObject *parent = nullptr);

    Outcome exportTo(const QString &path);
    Outcome importFrom(const QString &path);

    // From the file dialogs: the outcome becomes the notice.
    Q_INVOKABLE void exportToUrl(const QUrl &file);
    Q_INVOKABLE void importFromUrl(const QUrl &file);
    Q_INVOKABLE void dismissNotice();
    QString notice() const { return m_notice; }
    bool noticeShown() const { return !m_notice.isEmpty(); }

signals:
    void noticeChanged();

private:
    BackupData gather() const;
    bool apply(const BackupData &merged);
    QString say(const QString &key, const QStringList &args = {}) const;
    void show(const Outcome &outcome);

    Setup m_setup;
    QString m_notice;
};

} // namespace tarvelo
