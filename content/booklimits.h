#pragma once

#include <QString>

namespace tarvelo {

struct PageContent;

// No book the app ships comes near these; they keep a hostile file from
// making the reader allocate without end.
constexpr int kMaxPages = 2000;
constexpr int kMaxVerses = 200;

// Why a page's text is too large to lay out, or empty: the same limits for
// the book in either of its forms.
QString checkPageSizes(const PageContent &page);

} // namespace tarvelo
