#pragma once

#include <QString>

namespace tarvelo::ReciterFiles {

// Copies from into to through "to.part", renamed only once whole; the
// reason on failure ("the disk is full" when it is), and no file at to.
QString copy(const QString &from, const QString &to);

// The reason a write failed, in words a reader understands.
QString writeProblem(int error, const QString &systemText);

} // namespace tarvelo::ReciterFiles
