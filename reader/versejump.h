#pragma once

namespace tarvelo {

class PageBook;

// Where a verse begins in the book: its page and the segment that holds its
// start; page 0 when the book lacks it.
struct VersePlace
{
    int page = 0;
    int segment = 0;
};

VersePlace placeOfVerse(const PageBook &book, int surah, int ayah);

// Shows the page where the verse begins with its segment highlighted for
// highlightMs; false when the book lacks the verse.
bool openVerse(PageBook &book, int surah, int ayah, int highlightMs);

} // namespace tarvelo
