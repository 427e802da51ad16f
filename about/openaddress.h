#pragma once

#include <QString>

namespace tarvelo {

class UrlOpener;

// Opens an address in the system browser or store app; a failure is logged
// and changes nothing.
void openInBrowser(UrlOpener &urls, const QString &address, const QString &target);

} // namespace tarvelo
