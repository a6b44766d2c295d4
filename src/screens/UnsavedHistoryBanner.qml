import QtQuick
import Quelmark
import Quelmark.History

// Says that the history could not be written (a full disk, a file another program holds). The
// change is kept and written as soon as that works; the banner goes away then, or when dismissed
// until the next failure.
NoticeBanner {
    id: banner

    property ResultHistoryManager history
    property bool dismissedWhileUnsaved: false

    readonly property bool unsaved: history !== null && !history.isSaved
    onUnsavedChanged: if (!unsaved) dismissedWhileUnsaved = false

    message: unsaved && !dismissedWhileUnsaved
             ? qsTr("Your latest change could not be saved: the disk may be full, or another program holds the history file. It is kept and saved as soon as that works.")
             : ""
    onDismissed: dismissedWhileUnsaved = true
}
