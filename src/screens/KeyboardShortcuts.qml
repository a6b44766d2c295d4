pragma Singleton
import QtQuick

// Every keyboard shortcut of the window in one place: the screens bind their shortcuts to these
// sequences, and the list of shortcuts (F1) is made from `groups`, so the two cannot disagree.
// Sequences are in Qt's portable form; they are shown in the user's own form (see ShortcutText).
QtObject {
    readonly property string check: "Ctrl+Return"
    readonly property string settings: "Ctrl+,"
    readonly property string history: "Ctrl+H"
    readonly property string findInHistory: "Ctrl+F"
    readonly property string copyResult: "Ctrl+Shift+C"
    readonly property string accept: "Alt+A"
    readonly property string reject: "Alt+R"
    readonly property string acceptAll: "Alt+Shift+A"
    readonly property string quit: "Ctrl+Q"
    readonly property list<string> help: ["F1", "Ctrl+?"]
    // What the list of shortcuts shows, group by group; `keys` are portable sequences, shown one
    // after the other. Keys the controls handle themselves (Tab, Escape, Undo) are listed too.
    readonly property var groups: [
        {
            title: qsTr("Anywhere"),
            rows: [
                { action: qsTr("Check the text"), keys: [check] },
                { action: qsTr("Open the settings"), keys: [settings] },
                { action: qsTr("Open the history"), keys: [history] },
                { action: qsTr("Show the keyboard shortcuts"), keys: help },
                { action: qsTr("Move to the next or the previous control"), keys: ["Tab", "Shift+Tab"] },
                { action: qsTr("Close the topmost screen or sheet"), keys: ["Esc"] },
                { action: qsTr("Quit"), keys: [quit] }
            ]
        },
        {
            title: qsTr("Text fields"),
            rows: [
                { action: qsTr("Undo"), keys: ["Ctrl+Z"] },
                { action: qsTr("Redo"), keys: ["Ctrl+Shift+Z"] }
            ]
        },
        {
            title: qsTr("Result"),
            rows: [
                { action: qsTr("Copy the result"), keys: [copyResult] },
                { action: qsTr("Previous or next step"), keys: ["Left", "Right"] },
                { action: qsTr("Accept the marked change"), keys: [accept] },
                { action: qsTr("Reject the marked change"), keys: [reject] },
                { action: qsTr("Accept every change"), keys: [acceptAll] }
            ]
        },
        {
            title: qsTr("History"),
            rows: [
                { action: qsTr("Search the history"), keys: [findInHistory] },
                { action: qsTr("Open the selected entry"), keys: ["Return"] },
                { action: qsTr("Delete the selected entry"), keys: ["Del"] }
            ]
        }
    ]
}
