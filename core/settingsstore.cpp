#include "settingsstore.h"

#include "core/corelog.h"
#include "platform/trace.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonParseError>

namespace tarvelo {

// Every flush, with a digest of what it writes: the kill test follows it.

SettingsStore::SettingsStore(QString name, SettingsStores &stores, QJsonObject values)
    : m_name(std::move(name))
    , m_stores(stores)
    , m_values(std::move(values))
{
}

std::optional<QString> SettingsStore::keepAside(const QString &reason)
{
    return m_stores.backend().keepAside(m_name, reason);
}

bool SettingsStore::flush()
{
    const QByteArray bytes = QJsonDocument(m_values).toJson(QJsonDocument::Compact);
    qCDebug(lcStore).noquote() << "flush" << m_name
                               << QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    const StoreFile::SaveOutcome outcome = m_stores.backend().write(m_name, bytes);
    qCDebug(lcStore).noquote() << "flushed" << m_name << outcome.saved();
    m_stores.saved(m_name, outcome);
    return outcome.saved();
}

SettingsStores::SettingsStores(StoreBackend &backend, DebugTrace &trace)
    : m_backend(backend)
    , m_trace(trace)
{
}

SettingsStore *SettingsStores::open(const QString &name)
{
    if (auto it = m_open.find(name); it != m_open.end())
        return it->second.get();
    if (m_leftAlone.count(name))
        return nullptr;

    QByteArray bytes;
    QJsonObject values;
    const StoreBackend::ReadResult result = m_backend.read(name, &bytes);
    if (result == StoreBackend::ReadResult::Ok) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error == QJsonParseError::NoError && doc.isObject())
            values = doc.object();
        else
            return openDamaged(name);
    } else if (result == StoreBackend::ReadResult::Unreadable) {
        return openDamaged(name);
    } else if (result == StoreBackend::ReadResult::NotAFile) {
        return openNotAFile(name);
    } else if (result == StoreBackend::ReadResult::NoFolder) {
        return openWithoutFolder(name);
    }
    auto store = std::make_unique<SettingsStore>(name, *this, std::move(values));
    return m_open.emplace(name, std::move(store)).first->second.get();
}

void SettingsStores::saved(const QString &name, const StoreFile::SaveOutcome &outcome)
{
    if (!outcome.saved()) {
        m_trace.write(QStringLiteral("settings store %1 could not be saved (%2): %3; the change is kept in memory")
                          .arg(name,
                               outcome.result == StoreFile::SaveResult::DiskFull ? QStringLiteral("the disk is full")
                                                                                 : QStringLiteral("write failed"),
                               outcome.reason));
    }
    if (m_saveListener)
        m_saveListener(name, outcome);
}

SettingsStore *SettingsStores::openNotAFile(const QString &name)
{
    // A folder, FIFO or device in the store's place is none of the app's
    // doing and is left alone; this run works in memory.
    m_leftAlone.insert(name);
    m_trace.write(QStringLiteral("settings store %1 is not a regular file; left in place, nothing of this run is saved")
                      .arg(name));
    if (m_saveListener)
        m_saveListener(name, {StoreFile::SaveResult::Failed, QStringLiteral("not a regular file")});
    return nullptr;
}

SettingsStore *SettingsStores::openWithoutFolder(const QString &name)
{
    // Nothing is damaged: a file stands where the settings folder belongs.
    m_leftAlone.insert(name);
    m_trace.write(QStringLiteral("settings store %1 has no folder: the settings folder is a regular file, not a "
                                 "folder; it is left in place, nothing of this run is saved")
                      .arg(name));
    if (m_saveListener)
        m_saveListener(name, {StoreFile::SaveResult::Failed, QStringLiteral("the settings folder is a regular file")});
    return nullptr;
}

SettingsStore *SettingsStores::openDamaged(const QString &name)
{
    const auto aside = m_backend.keepAside(name, QStringLiteral("damaged"));
    m_trace.write(QStringLiteral("settings store %1 is damaged; kept aside as %2")
                      .arg(name, aside.value_or(QStringLiteral("(copy failed, left in place)"))));
    // This open fails either way. Once the bytes are safe in their copy, the
    // next open starts a fresh store; if they could not be copied, the store
    // stays closed so that nothing overwrites them.
    if (aside)
        m_open.emplace(name, std::make_unique<SettingsStore>(name, *this, QJsonObject{}));
    else if (m_saveListener)
        m_saveListener(name, {StoreFile::SaveResult::Failed, QStringLiteral("a damaged store is left in place")});
    return nullptr;
}

} // namespace tarvelo
