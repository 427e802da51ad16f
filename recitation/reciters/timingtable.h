#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tarvelo {

// One row of a reciter's timing table: where a verse starts in its
// chapter's file.
struct TimingRow
{
    int surah = 0;
    int ayah = 0;
    qint64 ms = 0;
};

// Reads the timing tables reciters come with: CSV or JSON rows of
// sura, ayah, time (ms), or an SQLite database with a table
// timings(sura, ayah, time). A table larger than any real one is refused
// unread, so a hostile file cannot fill the memory.
namespace TimingTable {

constexpr qint64 kMaxRows = 10000;        // the whole Quran has 6236 verses
constexpr qint64 kMaxBytes = 2 * 1024 * 1024;

// Whether the file's name marks it as a table this reads.
bool isTableFile(const QString &fileName);
// The rows, or nothing with the reason in error.
std::optional<QList<TimingRow>> read(const QString &path, QString *error);
// The same for CSV or JSON bytes (an SQLite table only reads from a file).
std::optional<QList<TimingRow>> parse(const QByteArray &bytes, bool json, QString *error);

} // namespace TimingTable

} // namespace tarvelo
