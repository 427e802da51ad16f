#include "notebook.h"

#include "core/settingsstore.h"

#include <QRegularExpression>

#include <algorithm>

namespace tarvelo {

namespace {

std::pair<int, int> numbersOf(const QString &ref)
{
    const qsizetype colon = ref.indexOf(QLatin1Char(':'));
    return {ref.left(colon).toInt(), ref.mid(colon + 1).toInt()};
}

} // namespace

NoteBook::NoteBook(std::function<SettingsStore *()> openStore, std::function<QDateTime()> now, QObject *parent)
    : QObject(parent)
    , m_openStore(std::move(openStore))
    , m_now(std::move(now))
{
    load();
}

bool NoteBook::isVerseRef(const QString &ref)
{
    static const QRegularExpression shape(QStringLiteral("^([1-9][0-9]{0,2}):([1-9][0-9]{0,2})$"));
    const QRegularExpressionMatch match = shape.match(ref);
    return match.hasMatch() && match.captured(1).toInt() <= 114 && match.captured(2).toInt() <= 286;
}

QHash<QString, VerseNote> NoteBook::fromJson(const QJsonObject &object, QString *problem)
{
    QHash<QString, VerseNote> notes;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QJsonValue text = entry.value(QLatin1String("text"));
        const QDateTime updated = QDateTime::fromString(entry.value(QLatin1String("updated")).toString(), Qt::ISODate);
        QString why;
        if (!isVerseRef(it.key()))
            why = QStringLiteral("%1 is not a verse").arg(it.key().left(20));
        else if (!it.value().isObject() || !text.isString() || !updated.isValid())
            why = QStringLiteral("the note on %1 is not a text with its date").arg(it.key());
        else if (text.toString().size() > kMaxLength)
            why = QStringLiteral("the note on %1 is longer than %2 characters").arg(it.key()).arg(kMaxLength);
        if (!why.isEmpty()) {
            if (problem && problem->isEmpty())
                *problem = why;
            continue;
        }
        notes.insert(it.key(), VerseNote{text.toString(), updated.toUTC()});
    }
    return notes;
}

void NoteBook::load()
{
    SettingsStore *store = m_openStore();
    if (!store)
        return;
    const QJsonValue stored = store->read(KEY);
    QString problem;
    if (!stored.isUndefined() && !stored.isObject())
        problem = QStringLiteral("not an object");
    m_notes = fromJson(stored.toObject(), &problem);
    // What cannot be read may still be someone's notes: keep a copy before
    // the next save leaves it out.
    if (!problem.isEmpty() && !store->keepAside(QStringLiteral("bad-notes")))
        m_keepStored = true;
}

std::optional<VerseNote> NoteBook::note(const QString &ref) const
{
    const auto it = m_notes.constFind(ref);
    return it == m_notes.constEnd() ? std::nullopt : std::optional<VerseNote>(*it);
}

QStringList NoteBook::refs() const
{
    QStringList refs = m_notes.keys();
    std::sort(refs.begin(), refs.end(), [](const QString &a, const QString &b) { return numbersOf(a) < numbersOf(b); });
    return refs;
}

bool NoteBook::write(const QString &ref, const QString &text)
{
    if (!isVerseRef(ref))
        return false;
    if (text.trimmed().isEmpty()) {
        if (!m_notes.remove(ref))
            return true;
    } else {
        m_notes.insert(ref, VerseNote{text.left(kMaxLength), m_now().toUTC()});
    }
    emit changed();
    return save();
}

bool NoteBook::putAll(const QHash<QString, VerseNote> &notes)
{
    bool changes = false;
    for (auto it = notes.begin(); it != notes.end(); ++it) {
        if (m_notes.value(it.key()) == *it)
            continue;
        m_notes.insert(it.key(), *it);
        changes = true;
    }
    if (!changes)
        return true;
    emit changed();
    return save();
}

QJsonObject NoteBook::toJson() const
{
    QJsonObject object;
    for (auto it = m_notes.begin(); it != m_notes.end(); ++it)
        object.insert(it.key(), QJsonObject{{QStringLiteral("text"), it->text},
                                            {QStringLiteral("updated"), it->updated.toString(Qt::ISODate)}});
    return object;
}

bool NoteBook::save()
{
    SettingsStore *store = m_openStore();
    if (!store || m_keepStored)
        return false;
    store->write(KEY, toJson());
    return store->flush();
}

} // namespace tarvelo
