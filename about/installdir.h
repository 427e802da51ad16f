#pragma once

#include <QString>
#include <QUrl>

namespace tarvelo {

// Files of the install directory: the content root, a folder or a resource
// prefix such as ":/content".
QString installPath(const QString &installDir, const QString &relativePath);
// The same file as an address, for image loaders.
QUrl installUrl(const QString &installDir, const QString &relativePath);

} // namespace tarvelo
