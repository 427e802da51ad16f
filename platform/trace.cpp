#include "trace.h"

namespace tarvelo {

Q_LOGGING_CATEGORY(lcTrace, "tarvelo.trace")

void DebugTrace::write(const QString &line)
{
    m_lines.append(line);
    qCDebug(lcTrace).noquote() << line;
    emit written(line);
}

} // namespace tarvelo
