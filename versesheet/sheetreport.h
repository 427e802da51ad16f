#pragma once

#include <QJsonObject>

namespace tarvelo {

class PageBook;

// The driver's view of the verse sheet: verseSheet is null while it is
// closed, else {refs, meaningLang}.
void reportVerseSheet(const PageBook *book, QJsonObject &state);

} // namespace tarvelo
