#pragma once

#include "recitation/reciters/reciter.h"

#include <QObject>
#include <QString>

#include <functional>

namespace tarvelo {

class SettingsStore;

// The reciters kept under <data>/reciters/, each in a folder of its own
// with its index file, and which one recites. The built-in voice is not
// among them: it is always there and always first, chosen by the empty id.
class ReciterLibrary : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kIndexName = "index.json";
    static constexpr qint64 kMaxIndexBytes = 4 * 1024 * 1024;
    // How the built-in voice is named where no caption names it.
    static constexpr const char *kBuiltInName = "Built-in voice";

    // root: the folder the reciters' folders live in. store: the shared
    // settings store the choice is kept in.
    ReciterLibrary(QString root, std::function<SettingsStore *()> store, QObject *parent = nullptr);

    // Reads the remembered choice from the store (once the store can be opened).
    void loadChoice();

    QString root() const { return m_root; }
    // The book's chapters, the ones reciters are taken for.
    void setSurahs(QList<int> surahs) { m_surahs = std::move(surahs); }
    const QList<int> &surahs() const { return m_surahs; }
    QString folderOf(const QString &id) const { return m_root + QLatin1Char('/') + id; }
    // Reads every reciter's index again; folders without a readable one are passed over.
    void reload();
    // In the order they came in.
    const QList<Reciter> &reciters() const { return m_reciters; }
    const Reciter *find(const QString &id) const;

    // The chosen reciter, or nothing for the built-in voice.
    const Reciter *chosen() const { return find(m_chosen); }
    QString chosenId() const { return chosen() ? m_chosen : QString(); }
    // Empty: the built-in voice. An id the library lacks changes nothing.
    void choose(const QString &id);

    // A new folder for a reciter of that name: its id, made of the name's
    // plain letters, never of anything that could leave the root.
    QString newId(const QString &name) const;
    // The id a name gives before any number is added to keep it apart.
    static QString slugOf(const QString &name);
    // Writes the reciter's index (atomically) and takes it into the list;
    // the reason when it could not be saved.
    QString save(const Reciter &reciter);
    // Removes the reciter's folder and all its files; choosing falls back to
    // the built-in voice when it was the chosen one.
    bool remove(const QString &id);

signals:
    void changed();
    void chosenChanged();

private:
    QString m_root;
    std::function<SettingsStore *()> m_store;
    QList<Reciter> m_reciters;
    QList<int> m_surahs;
    QString m_chosen;
};

} // namespace tarvelo
