/*
 * Holds the upper limits for the parts of one page and checks a page against them. The answer is a
 * message naming the first limit passed, or an empty string when the page fits.
 */
#include "booklimits.h"

#include "content/contentpack.h"

namespace tarvelo {

namespace {

// The longest verse of the book is some hundreds of characters; a page's
// text has to be laid out before the first screen shows.
constexpr int kMaxSegmentChars = 4000;
// Tighter than the segment limit alone: six segments of 3500 characters each pass, but their 21000
// together do not.
constexpr int kMaxPageChars = 20000;
constexpr int kMaxLabelChars = 200;
constexpr int kMaxElements = 200;
constexpr int kMaxSpans = 4000;

} // namespace

// Each limit is itself still allowed. Sizes are QString lengths, so they count UTF-16 units, and a
// letter and its combining marks count separately.
QString checkPageSizes(const PageContent &page)
{
    if (page.label.size() > kMaxLabelChars)
        return QStringLiteral("label of %1 characters (at most %2)").arg(page.label.size()).arg(kMaxLabelChars);
    if (page.elements.size() > kMaxElements)
        return QStringLiteral("%1 elements (at most %2)").arg(page.elements.size()).arg(kMaxElements);
    // Comes before the loop, so the loop runs at most kMaxVerses times.
    if (page.segments.size() > kMaxVerses)
        return QStringLiteral("%1 segments (at most %2)").arg(page.segments.size()).arg(kMaxVerses);
    qsizetype total = 0;
    for (const Segment &segment : page.segments) {
        if (segment.text.size() > kMaxSegmentChars)
            return QStringLiteral("segment %1 text of %2 characters (at most %3)")
                .arg(segment.k)
                .arg(segment.text.size())
                .arg(kMaxSegmentChars);
        if (segment.tajweed.size() > kMaxSpans)
            return QStringLiteral("segment %1 has %2 tajweed spans (at most %3)")
                .arg(segment.k)
                .arg(segment.tajweed.size())
                .arg(kMaxSpans);
        total += segment.text.size();
    }
    if (total > kMaxPageChars)
        return QStringLiteral("text of %1 characters (at most %2)").arg(total).arg(kMaxPageChars);
    return {};
}

} // namespace tarvelo
