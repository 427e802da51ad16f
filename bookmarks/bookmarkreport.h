#pragma once

#include <QJsonObject>

namespace tarvelo {

class AppShell;

// The bookmarks' part of the driver's state report: the flags, the marker's
// state and the page numbers of the list's rows.
void reportBookmarks(const AppShell &shell, QJsonObject &state);

} // namespace tarvelo
