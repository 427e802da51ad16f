import QtQuick

// A Loader that loads its view by file once it is first active: its user sets
// the source in onWanted, so that the file name is taken as relative to the
// user's own file. Until then the view's QML is not compiled, and its name is
// not resolved: each name goes through the engine's file selector, which
// looks in every resource tree, and that costs more at start-up than the
// Loader itself.
Loader {
    signal wanted()
    function want() {
        if (active && source == "")
            wanted()
    }
    onActiveChanged: want()
    // A Loader is active unless told otherwise: one active from the start
    // never sees a change.
    Component.onCompleted: want()
}
