#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tarvelo {

class SettingsStore;

// A reader's note on a verse: plain text in any script, and when it was last
// written.
struct VerseNote
{
    QString text;
    QDateTime updated;
    bool operator==(const VerseNote &) const = default;
};

// The reader's notes, one per verse ("18:10"), kept in a store of their own
// ("notes"), written whole and at once whenever a note changes, through the
// store file layer (atomic, checked, kept aside when it cannot be read).
class NoteBook : public QObject
{
    Q_OBJECT
public:
    static inline const QString STORE = QStringLiteral("notes");
    static inline const QString KEY = QStringLiteral("notes");
    // The longest note, in characters (UTF-16 units).
    static constexpr int kMaxLength = 10000;

    // openStore: the notes' store, nullptr when it cannot be opened; now:
    // the wall clock.
    NoteBook(std::function<SettingsStore *()> openStore, std::function<QDateTime()> now, QObject *parent = nullptr);

    std::optional<VerseNote> note(const QString &ref) const;
    bool has(const QString &ref) const { return m_notes.contains(ref); }
    // The verses with a note, in the order of the Quran.
    QStringList refs() const;
    // Writes the note, cut to kMaxLength, dated now; an empty or blank text
    // removes it. False when the store could not take it (the note stays in
    // memory and goes with the next save).
    bool write(const QString &ref, const QString &text);
    // Takes notes as they come from elsewhere (a backup), each with its own
    // date, and saves once; the notes must have been read with fromJson.
    bool putAll(const QHash<QString, VerseNote> &notes);

    // {"18:10": {text, updated}}, as the store and the state report hold it.
    QJsonObject toJson() const;
    // The notes of a stored or imported object; false with why when a value
    // is not a note (the usable ones are still read).
    static QHash<QString, VerseNote> fromJson(const QJsonObject &object, QString *problem = nullptr);
    // "18:10", each number in range.
    static bool isVerseRef(const QString &ref);

signals:
    void changed();

private:
    void load();
    bool save();

    std::function<SettingsStore *()> m_openStore;
    std::function<QDateTime()> m_now;
    QHash<QString, VerseNote> m_notes;
    // A stored value that could not be read nor kept aside: the file stays
    // as it is for the rest of the run.
    bool m_keepStored = false;
};

} // namespace tarvelo
