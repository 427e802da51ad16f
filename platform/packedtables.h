#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <span>

namespace tarvelo {

// A file the content tools write for the app to read in place
// (tools/content/lib/packed-tables.mjs): a 64-byte header (a four-letter
// magic, a version, the file's length, then each table's count and offset),
// tables of fixed records of 32-bit little-endian words and, last, a pool of
// UTF-16 text, a string being its first unit and its length. Every count,
// offset and length is checked against the bytes before it is used, so a
// short, damaged or foreign file is refused with why, never read past.
class PackedTables
{
public:
    enum class Strings {
        Copied,
        // Strings point into the bytes, which must outlive every copy of
        // them: the app's own resources do (they stay for the whole run).
        InPlace,
    };
    // One table: the words of its record (0 for the text pool, which comes
    // last) and its name for a message.
    struct Table
    {
        int words = 0;
        const char *name = "";
    };

    PackedTables(QByteArrayView bytes, Strings strings);

    // Reads the header; empty, or why the file cannot be read ("is not a
    // binary book", "has its segments outside the file", …). what names the
    // file's kind in the first message.
    QString open(const char (&magic)[5], quint32 version, std::span<const Table> tables, const QString &what);

    quint32 count(int table) const { return m_count[table]; }
    // Word w of record i of a table, which the caller keeps inside the table
    // (count(), inRange()).
    quint32 field(int table, quint32 i, int w) const
    {
        return word(m_offset[table] + (quint64(i) * m_tables[table].words + w) * 4);
    }
    // Whether records first…first+count-1 lie in the table; if not, error()
    // says so.
    bool inRange(int table, quint32 first, quint32 count);
    // The string of the text pool; an empty one, and error() says so, when it
    // runs past the pool.
    QString string(quint32 start, quint32 length);

    // The first fault inRange() or string() met, or empty.
    const QString &error() const { return m_error; }
    void fail(const QString &why);

private:
    static constexpr int kMaxTables = 6;
    quint32 word(quint64 offset) const { return qFromLittleEndian<quint32>(m_bytes.data() + offset); }

    QByteArrayView m_bytes;
    bool m_inPlace = false;
    std::span<const Table> m_tables;
    quint32 m_count[kMaxTables] = {};
    quint64 m_offset[kMaxTables] = {};
    QString m_error;
};

} // namespace tarvelo
