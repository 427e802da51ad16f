#pragma once

#include "platform/boundedlog.h"

#include <QObject>
#include <QStringList>

namespace tarvelo {

// The debug trace: the developer log of the platform. The last lines also
// stay in memory so that the automation driver can show what was written.
class DebugTrace : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void write(const QString &line);
    // The last kLogKept lines.
    const QStringList &lines() const { return m_lines.entries(); }
    qint64 droppedLines() const { return m_lines.dropped(); }

signals:
    void written(const QString &line);

private:
    BoundedLog<QString> m_lines;
};

} // namespace tarvelo
