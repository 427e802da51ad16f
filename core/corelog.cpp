#include "corelog.h"

namespace tarvelo {

Q_LOGGING_CATEGORY(lcStore, "tarvelo.store", QtWarningMsg)

} // namespace tarvelo
