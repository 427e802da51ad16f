#pragma once

#include <QFont>
#include <QStringView>

namespace tarvelo {

// Whether the font alone has a letter for every character of the text (line
// breaks aside: nothing is drawn for them).
bool fontCovers(const QFont &font, QStringView text);

// The font as it sets the text: on its own where it covers the text, so that
// no list of other fonts to fall back on is built for it (fontconfig sorts
// every font of the system for each family and script the first time);
// otherwise falling back for the letters it lacks, as every font does by
// default.
QFont withFallbackOnlyWhereNeeded(QFont font, QStringView text);

} // namespace tarvelo
