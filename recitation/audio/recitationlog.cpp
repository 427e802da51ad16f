#include "recitationlog.h"

namespace tarvelo {

Q_LOGGING_CATEGORY(lcRecitation, "tarvelo.recitation")

} // namespace tarvelo
