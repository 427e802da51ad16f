#include "reciterlibrary.h"

#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "platform/storefile.h"
#include "recitation/audio/recitationlog.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>
#include <utility>

namespace tarvelo {

ReciterLibrary::ReciterLibrary(QString root, std::function<SettingsStore *()> store, QObject *parent)
    : QObject(parent)
    , m_root(std::move(root))
    , m_store(std::move(store))
{
    reload();
}

void ReciterLibrary::loadChoice()
{
    if (SettingsStore *settings = m_store ? m_store() : nullptr)
        m_chosen = settings->read(SettingsKeys::reciter).toString();
    emit chosenChanged();
}

void ReciterLibrary::reload()
{
    m_reciters.clear();
    const QDir dir(m_root);
    for (const QString &id : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QByteArray bytes;
        if (StoreFile::read(folderOf(id) + QLatin1Char('/') + QLatin1String(kIndexName), kMaxIndexBytes, &bytes)
            != StoreFile::ReadResult::Ok)
            continue;
        std::optional<Reciter> reciter = Reciter::fromJson(QJsonDocument::fromJson(bytes).object());
        if (!reciter || reciter->id != id) {
            qCWarning(lcRecitation).noquote() << "reciter folder" << id << "has no usable index: passed over";
            continue;
        }
        m_reciters.append(std::move(*reciter));
    }
    std::stable_sort(m_reciters.begin(), m_reciters.end(),
                     [](const Reciter &a, const Reciter &b) { return a.addedMs < b.addedMs; });
    emit changed();
}

const Reciter *ReciterLibrary::find(const QString &id) const
{
    for (const Reciter &reciter : m_reciters) {
        if (reciter.id == id)
            return &reciter;
    }
    return nullptr;
}

void ReciterLibrary::choose(const QString &id)
{
    if ((!id.isEmpty() && !find(id)) || id == chosenId())
        return;
    m_chosen = id;
    if (SettingsStore *settings = m_store ? m_store() : nullptr) {
        settings->write(SettingsKeys::reciter, id);
        settings->flush();
    }
    emit chosenChanged();
}

QString ReciterLibrary::slugOf(const QString &name)
{
    QString base;
    for (const QChar c : name.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            base += c;
        else if (!base.isEmpty() && !base.endsWith(u'-'))
            base += u'-';
        if (base.size() >= 32)
            break;
    }
    while (base.endsWith(u'-'))
        base.chop(1);
    if (base.isEmpty())
        base = QStringLiteral("reciter");
    return base;
}

QString ReciterLibrary::newId(const QString &name) const
{
    const QString base = slugOf(name);
    QString id = base;
    for (int n = 2; QFileInfo::exists(folderOf(id)); ++n)
        id = QStringLiteral("%1-%2").arg(base).arg(n);
    return id;
}

QString ReciterLibrary::save(const Reciter &reciter)
{
    if (!QDir().mkpath(folderOf(reciter.id)))
        return QStringLiteral("the folder %1 cannot be made").arg(folderOf(reciter.id));
    const StoreFile::SaveOutcome outcome =
        StoreFile::save(folderOf(reciter.id) + QLatin1Char('/') + QLatin1String(kIndexName),
                        QJsonDocument(reciter.toJson()).toJson(QJsonDocument::Compact));
    if (!outcome.saved())
        return outcome.result == StoreFile::SaveResult::DiskFull ? QStringLiteral("the disk is full") : outcome.reason;
    const auto it = std::find_if(m_reciters.begin(), m_reciters.end(), [&](const Reciter &r) { return r.id == reciter.id; });
    if (it != m_reciters.end())
        *it = reciter;
    else
        m_reciters.append(reciter);
    emit changed();
    return {};
}

bool ReciterLibrary::remove(const QString &id)
{
    if (!find(id))
        return false;
    const bool wasChosen = chosenId() == id;
    const bool removed = QDir(folderOf(id)).removeRecursively();
    m_reciters.erase(std::remove_if(m_reciters.begin(), m_reciters.end(), [&](const Reciter &r) { return r.id == id; }),
                     m_reciters.end());
    if (wasChosen)
        choose(QString());
    emit changed();
    return removed;
}

} // namespace tarvelo
