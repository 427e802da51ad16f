#include "trace.h"

#include "platformlog.h"

namespace tarvelo {

void DebugTrace::write(const QString &line)
{
    m_lines.append(line);
    qCDebug(lcTrace).noquote() << line;
    emit written(line);
}

} // namespace tarvelo
