/*
 * Finds the page where a verse begins by scanning the pack, and opens the book there with the
 * verse's segments on that page highlighted until a timer clears them.
 */
#include "versejump.h"

#include "core/clock.h"
#include "reader/pagebook.h"
#include "reader/readernavigation.h"

namespace tarvelo {

VersePlace placeOfVerse(const PageBook &book, int surah, int ayah)
{
    const ContentPack &pack = book.pack();
    VersePlace place;
    // The loop condition ends the scan after the first page with a match, so a verse that runs on
    // to the next page keeps its starting page.
    for (int n = 1; n <= pack.pageCount() && !place.page; ++n)
        for (const Segment &segment : pack.page(n).segments)
            for (const VerseRef &ref : segment.refs)
                if (ref.surah == surah && ref.ayah == ayah) {
                    if (!place.page)
                        place = {n, segment.k, segment.k};
                    place.lastSegment = segment.k;
                }
    return place;
}

bool openVerse(PageBook &book, int surah, int ayah, int highlightMs)
{
    const VersePlace place = placeOfVerse(book, surah, ayah);
    if (!place.page)
        return false;
    book.showPage(place.page);
    book.navigation().manageNP();
    book.setHighlightedSegments(place.segment, place.lastSegment);
    // Counts the highlights given, so that only the last one is taken back.
    static int given = 0;
    // If a first call gets 1 and a second within highlightMs gets 2, the first one's timer finds 1
    // outdated and leaves the newer highlight alone.
    const int highlight = ++given;
    PageBook *shown = &book;
    book.clock().singleShot(highlightMs, &book, [shown, highlight, place] {
        // Taken back only if nothing has moved it since.
        if (highlight == given && shown->page() == place.page && shown->highlightedSegment() == place.segment)
            shown->setHighlightedSegment(0);
    });
    return true;
}

} // namespace tarvelo
