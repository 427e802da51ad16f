#include "aboutlog.h"

namespace tarvelo {

Q_LOGGING_CATEGORY(lcAbout, "tarvelo.about")

} // namespace tarvelo
