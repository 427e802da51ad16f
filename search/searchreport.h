#pragma once

#include <QJsonObject>

namespace tarvelo {

class PageBook;

// The driver's "search" key: {query, results: ["18:10", …]} (every verse
// found, best first), with the window's visibility and the segment
// highlighted on the page; null off the reader.
void reportSearch(const PageBook *book, QJsonObject &state);

} // namespace tarvelo
