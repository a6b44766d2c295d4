import QtQuick

// A request to pick one option: which list (`sheetId`: "language", "style" or "tone"), its title
// key, the option keys and what to do with the choice.
QtObject {
    property string sheetId
    property string title
    property var items: []
    property var selectHandler: function (item) {}
}
