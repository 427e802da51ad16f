#pragma once

#include <QString>

namespace tarvelo {

// Files of the install directory: the content root, a folder or a resource
// prefix such as ":/content".
QString installPath(const QString &installDir, const QString &relativePath);

} // namespace tarvelo
