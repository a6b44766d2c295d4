import QtQuick

// Makes a screen from its file while `shown` and lets it go when not, with `properties` as its first
// values (read when it is made). Naming the screen by file, not by type, keeps its types and the
// modules they import out of the window's start: they load the first time the screen is shown.
Loader {
    property bool shown: false
    property url screen
    property var properties: ({})

    function follow() {
        if (shown && !item)
            setSource(screen, properties)
        else if (!shown && item)
            source = ""
    }

    onShownChanged: follow()
    Component.onCompleted: follow()
}
