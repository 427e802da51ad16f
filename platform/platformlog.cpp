#include "platformlog.h"

namespace tarvelo {

Q_LOGGING_CATEGORY(lcPlatform, "tarvelo.platform")
Q_LOGGING_CATEGORY(lcTrace, "tarvelo.trace")

} // namespace tarvelo
