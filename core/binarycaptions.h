#pragma once

#include "platform/packedtables.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelo {

// Each caption key's texts by language, in the captions file's order.
using CaptionTexts = QHash<QString, QList<std::pair<QString, QString>>>;

// The captions in the binary form the app reads at start
// (captions/captions.bin), written from captions.json by the content tools
// (tools/content/lib/captions-binary.mjs has its layout): packed tables, so
// nothing is parsed and, in place, no text is copied.
namespace BinaryCaptions {

// The captions, or nothing with why ("is not a binary captions file",
// "caption 12: a text past the end of the text pool", …).
std::optional<CaptionTexts> read(QByteArrayView bytes, PackedTables::Strings strings, QString *error);

} // namespace BinaryCaptions

} // namespace tarvelo
