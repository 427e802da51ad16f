#include "packedtables.h"

#include <QSysInfo>

#include <cstring>

namespace tarvelo {

namespace {
constexpr qsizetype kHeaderBytes = 64;
} // namespace

PackedTables::PackedTables(QByteArrayView bytes, Strings strings)
    : m_bytes(bytes)
    // Text is used in place only where its units can be: little-endian and
    // aligned as char16_t.
    , m_inPlace(strings == Strings::InPlace && QSysInfo::ByteOrder == QSysInfo::LittleEndian
                && quintptr(bytes.data()) % alignof(char16_t) == 0)
{
}

QString PackedTables::open(const char (&magic)[5], quint32 version, std::span<const Table> tables, const QString &what)
{
    Q_ASSERT(!tables.empty() && tables.size() <= kMaxTables && tables.back().words == 0);
    m_tables = tables;
    if (m_bytes.size() < kHeaderBytes || std::memcmp(m_bytes.data(), magic, 4) != 0)
        return QStringLiteral("is not a %1").arg(what);
    if (const quint32 found = word(4); found != version)
        return QStringLiteral("is of version %1 (this app reads %2)").arg(found).arg(version);
    if (const quint32 length = word(8); length != quint64(m_bytes.size()))
        return QStringLiteral("is %1 bytes long, its header says %2").arg(m_bytes.size()).arg(length);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        m_count[t] = word(12 + 8 * t);
        m_offset[t] = word(16 + 8 * t);
        const quint64 bytes = tables[t].words == 0 ? 2 * quint64(m_count[t]) : 4 * quint64(m_count[t]) * tables[t].words;
        if (m_offset[t] < kHeaderBytes || m_offset[t] % 4 != 0 || m_offset[t] + bytes > quint64(m_bytes.size()))
            return QStringLiteral("has its %1 outside the file").arg(QLatin1String(tables[t].name));
    }
    return {};
}

bool PackedTables::inRange(int table, quint32 first, quint32 count)
{
    if (quint64(first) + count <= m_count[table])
        return true;
    fail(QStringLiteral("%1 past the end of its %2").arg(count).arg(QLatin1String(m_tables[table].name)));
    return false;
}

QString PackedTables::string(quint32 start, quint32 length)
{
    const int pool = int(m_tables.size()) - 1;
    if (quint64(start) + length > m_count[pool]) {
        fail(QStringLiteral("a text past the end of the text pool"));
        return {};
    }
    if (length == 0)
        return {};
    const char *units = m_bytes.data() + m_offset[pool] + 2 * quint64(start);
    if (m_inPlace)
        return QString::fromRawData(reinterpret_cast<const QChar *>(units), length);
    QString text(length, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(units, length, text.data());
    return text;
}

void PackedTables::fail(const QString &why)
{
    if (m_error.isEmpty())
        m_error = why;
}

} // namespace tarvelo
