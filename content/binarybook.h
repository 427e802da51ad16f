#pragma once

#include "content/contentpack.h"

#include <QByteArrayView>

#include <optional>

namespace tarvelo {

// The page book in the binary form the app reads at start (pack/book.bin),
// written from book.json by the content tools (tools/content/lib/book-binary.mjs
// has its layout): packed tables (platform/packedtables.h), so nothing is
// parsed and, in place, no text is copied; a short, damaged or foreign file
// is refused with why, never read past.
namespace BinaryBook {

enum class Strings {
    Copied,
    // The pages' texts point into the bytes, which must outlive every copy of
    // them: the app's own resources do (they stay for the whole run).
    InPlace,
};

// The pages, numbered from 1, or nothing with why ("is not a binary book",
// "page 3: a text past the text pool", …). The limits of the pages' sizes
// are the caller's to check.
std::optional<QList<PageContent>> read(QByteArrayView bytes, Strings strings, QString *error);

} // namespace BinaryBook

} // namespace tarvelo
