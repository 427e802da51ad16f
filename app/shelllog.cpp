#include "shelllog.h"

namespace tarvelo {

Q_LOGGING_CATEGORY(lcInstance, "tarvelo.instance", QtInfoMsg)

} // namespace tarvelo
