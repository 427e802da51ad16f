import QtQuick
import Tarvelo.Core

// What stands over the pages (a dialog, a list, a sheet) is laid out for one
// page. An OverPages, placed where the page in view stands, covers the whole
// stage instead: both pages where two are shown. What it holds spans its
// width (the shades) or stands in its middle (the panels).
Item {
    x: -Stage.inViewX
    y: 0
    width: Stage.width
    height: 1334
}
