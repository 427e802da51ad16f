#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QStringList>

namespace tarvelo {

Q_DECLARE_LOGGING_CATEGORY(lcTrace)

// The debug trace: the developer log of the platform. Every line also stays in
// memory so that the automation driver can show what was written.
class DebugTrace : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void write(const QString &line);
    const QStringList &lines() const { return m_lines; }

signals:
    void written(const QString &line);

private:
    QStringList m_lines;
};

} // namespace tarvelo
