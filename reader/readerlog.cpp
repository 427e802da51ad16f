#include "readerlog.h"

namespace tarvelo {
Q_LOGGING_CATEGORY(lcReader, "tarvelo.reader")
}
