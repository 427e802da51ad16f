#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace tarvelo {

// The margin a caption keeps from the edges of its box.
constexpr double kCaptionMargin = 4;

// A caption to set into its box.
struct CaptionRequest
{
    QString text;
    QString family;
    bool bold = false;
    // The size wished for (a third more is asked for Nastaliq) and the
    // smallest size tried.
    int wanted = 30;
    int floor = 10;
    // A box of a height below 0 grows with the caption: only its width binds.
    QSizeF box;
    double margin = kCaptionMargin;
    // Whether the caption may wrap at spaces (and breaks at '\n').
    bool wraps = false;
    // Horizontal: Qt::AlignLeft, AlignRight or AlignHCenter (the effective
    // alignment, after mirroring); vertical: AlignTop or AlignVCenter, where
    // the ink goes (the text itself is set from the top).
    Qt::Alignment alignment = Qt::AlignCenter;
    // Whether the caption is set in its font alone, with no other font to
    // fall back on (see withFallbackOnlyWhereNeeded): measured with the font
    // engine it is drawn with.
    bool alone = false;
};

// How a caption sits in its box. Sizes and line pitch go by the letters'
// ink, not by the font's line box: Nastaliq's line box is about twice as tall
// as its letters and Devanagari's reaches far below them, so fitting, spacing
// or centring by the line box draws Urdu too small and Hindi too high.
//
// The caption draws as it was measured when its text is set at pixelSize, on
// lines lineHeight apart (a fixed line height), wrapped as asked, from the top
// of its box, with the paddings given and its own horizontal alignment.
struct CaptionFit
{
    int pixelSize = 0;
    // Whether the ink lies inside the box, clear of its edges by the margin.
    bool fits = false;
    // The ink, in box units, once placed.
    QRectF ink;
    double lineHeight = 0;
    int lines = 0;
    // Whether it is set wrapped at spaces (else on one line, or broken only
    // at '\n').
    bool wrapped = false;
    double topPadding = 0;
    double bottomPadding = 0;
    double leftPadding = 0;
    double rightPadding = 0;
};

// The largest size from wanted down to floor at which the caption fits its
// box with the margin all round; the floor size when none does.
CaptionFit fitCaption(const CaptionRequest &request);

// The largest size from wanted down to floor at which paragraphs, each a
// caption of the request's width that grows with its text, stand one under
// the other `gap` apart within the request's height; the floor when none
// does. The size is the one each paragraph's caption asks for (its `size`).
int fitParagraphs(const CaptionRequest &request, const QStringList &paragraphs, double gap);

// The size a caption is first tried at: the wanted one, a third more for
// Nastaliq.
int wantedPixelSize(const CaptionRequest &request);

// Whether the box has room inside its margins for any ink (a control before
// its layout has none).
bool hasRoom(const CaptionRequest &request);

} // namespace tarvelo
