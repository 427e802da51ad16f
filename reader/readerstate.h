#pragma once

#include <QJsonObject>

namespace tarvelo {

class AppShell;

// The reader's part of the driver's state report: the page and page count
// (null outside the reader), the page-number text, the highlighted segment
// and the go-to-page dialog.
void reportReader(const AppShell &shell, QJsonObject &state);

} // namespace tarvelo
