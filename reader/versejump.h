#pragma once

namespace tarvelo {

class PageBook;

// Where a verse begins in the book: its page, the segment that holds its
// start and the last segment of that page that holds part of it; page 0 when
// the book lacks it.
struct VersePlace
{
    int page = 0;
    int segment = 0;
    int lastSegment = 0;
};

VersePlace placeOfVerse(const PageBook &book, int surah, int ayah);

// Shows the page where the verse begins with its segments there highlighted
// for highlightMs; false when the book lacks the verse.
bool openVerse(PageBook &book, int surah, int ayah, int highlightMs);

} // namespace tarvelo
