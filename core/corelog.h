#pragma once

#include <QLoggingCategory>

namespace tarvelo {

Q_DECLARE_LOGGING_CATEGORY(lcStore)

} // namespace tarvelo
