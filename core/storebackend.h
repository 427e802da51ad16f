#pragma once

#include "platform/storefile.h"

#include <QByteArray>
#include <QFileInfoList>
#include <QString>

#include <optional>

namespace tarvelo {

// Where named stores keep their bytes. The file form writes atomically; tests
// swap in a form that can fail on demand.
class StoreBackend
{
public:
    // NotAFile: a folder, FIFO, device or socket stands where the store
    // belongs; it is neither read nor copied.
    using ReadResult = StoreFile::ReadResult;

    virtual ~StoreBackend() = default;
    virtual ReadResult read(const QString &name, QByteArray *bytes) = 0;
    // Replaces the whole store at once: either the old bytes or the new ones
    // survive a crash at any moment, and a failed write leaves the old ones.
    virtual StoreFile::SaveOutcome write(const QString &name, const QByteArray &bytes) = 0;
    // Copies the current bytes aside under a name that says why, keeping them
    // for recovery. Returns the name they are kept under (an earlier copy of
    // the same bytes, if there is one), or nothing.
    virtual std::optional<QString> keepAside(const QString &name, const QString &reason) = 0;
};

// One JSON file per store in a folder: <folder>/<name>.json. Copies kept
// aside are bounded in number and bytes per store, the oldest going first.
class FileStoreBackend : public StoreBackend
{
public:
    explicit FileStoreBackend(QString folder);

    ReadResult read(const QString &name, QByteArray *bytes) override;
    StoreFile::SaveOutcome write(const QString &name, const QByteArray &bytes) override;
    std::optional<QString> keepAside(const QString &name, const QString &reason) override;

    QString pathOf(const QString &name) const;
    // The copies kept aside of a store, oldest first.
    QFileInfoList copiesOf(const QString &name) const;

private:
    void dropOldCopies(const QString &name, const QString &newest) const;

    QString m_folder;
};

} // namespace tarvelo
