#pragma once

#include "core/storebackend.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace tarvelo {

class DebugTrace;
class SettingsStores;

// One named key-value store. Writes change the values in memory at once, for
// every holder; flush puts the whole store on disk.
class SettingsStore
{
public:
    SettingsStore(QString name, SettingsStores &stores, QJsonObject values);

    const QString &name() const { return m_name; }
    // Undefined when the key is absent.
    QJsonValue read(const QString &key) const { return m_values.value(key); }
    void write(const QString &key, const QJsonValue &value) { m_values.insert(key, value); }
    // False when the bytes did not reach the disk: the file keeps what it
    // held, the values stay in memory and go with the next flush.
    bool flush();

    // Keeps a copy of the file as it is now, before a value the app cannot use
    // is replaced; the copy's name tells why.
    std::optional<QString> keepAside(const QString &reason);
    // A value in the file could not be read nor kept aside: writers that can
    // do without the disk leave the file as it is for the rest of the run.
    void keepFileAsIs() { m_keepFileAsIs = true; }
    bool keepsFileAsIs() const { return m_keepFileAsIs; }

private:
    QString m_name;
    SettingsStores &m_stores;
    QJsonObject m_values;
    bool m_keepFileAsIs = false;
};

// The named stores of a run: one object per name, so every holder sees every
// write at once, flushed or not.
class SettingsStores
{
public:
    SettingsStores(StoreBackend &backend, DebugTrace &trace);

    // The store, or nullptr when it cannot be opened. A file that exists but
    // cannot be read or parsed fails the open and is kept aside, so that it is
    // never silently overwritten and a later open starts a fresh store.
    SettingsStore *open(const QString &name);

    // Told of every save of a store file, by the store's name, and of a store
    // that stays closed so that nothing of this run will be saved in it (Failed).
    using SaveListener = std::function<void(const QString &name, const StoreFile::SaveOutcome &)>;
    void setSaveListener(SaveListener listener) { m_saveListener = std::move(listener); }

    StoreBackend &backend() { return m_backend; }
    // A flush's outcome: traced when it failed, and passed on.
    void saved(const QString &name, const StoreFile::SaveOutcome &outcome);

private:
    SettingsStore *openDamaged(const QString &name);
    SettingsStore *openNotAFile(const QString &name);
    SettingsStore *openWithoutFolder(const QString &name);

    StoreBackend &m_backend;
    DebugTrace &m_trace;
    SaveListener m_saveListener;
    // Names whose file is not a regular one: never opened again this run.
    std::set<QString> m_leftAlone;
    std::map<QString, std::unique_ptr<SettingsStore>> m_open;
};

} // namespace tarvelo
