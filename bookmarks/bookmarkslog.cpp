#include "bookmarkslog.h"

namespace tarvelo {

Q_LOGGING_CATEGORY(lcBookmarks, "tarvelo.bookmarks")

} // namespace tarvelo
