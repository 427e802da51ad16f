#pragma once

#include <QLoggingCategory>

namespace tarvelo {

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcTrace)

} // namespace tarvelo
