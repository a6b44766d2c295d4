import QtQuick
import TamoKit
import Quelmark
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The large rounded text field: a multi-line editor with a footer supplied by the owner, a
// placeholder with a paste button while empty, and a limit in user-perceived characters.
// Owners keep `text` in step with their own (a Binding one way, onTextChanged the other).
// Tab and Shift+Tab move the focus on (Ctrl+Tab types a tab); a paste cut at the limit says so.
// Text or a plain-text file dropped on it goes in as a paste does.
Item {
    id: field

    property string text
    property bool isDisabled: false
    property bool hidePasteButton: false
    // Shows its text to read, select and copy; typing, pasting and clearing change nothing.
    property bool readOnly: false
    property string accessibleName: qsTr("Enter Text")
    property Component footer
    required property int textLimit
    // What the editor edits; kept in step with `text`.
    property alias internalText: editor.text
    readonly property alias editorHasFocus: editor.activeFocus
    // True for a few seconds after a paste was cut at the limit.
    readonly property alias showsShortenedNotice: shortenedNotice.shown

    // A paste was cut to `textLimit` characters.
    signal shortened()

    // Appends the clipboard's text (pasting into the empty field amounts to replacing).
    function pasteAtEnd() {
        insertPasted(editor.length)
    }
    // Ctrl+V and Shift+Insert: the clipboard replaces the selection, cut before it reaches the editor.
    function pasteAtCursor() {
        if (editor.selectionStart !== editor.selectionEnd)
            editor.remove(editor.selectionStart, editor.selectionEnd)
        insertPasted(editor.cursorPosition)
    }
    function insertPasted(position) {
        insertTaken(position, ClipboardText.read(field.textLimit))
    }
    // Text dragged in (or a plain-text file) goes where it is dropped, by the paste rule.
    function drop(text, urls, position) {
        const dropped = DroppedText.read(text, urls, field.textLimit)
        if (dropped !== undefined && dropped.error !== undefined)
            shortenedNotice.show(dropped.error)
        else
            insertTaken(position, dropped)
    }
    // `taken` is what ClipboardText or DroppedText read: the text, and whether it was cut.
    function insertTaken(position, taken) {
        if (taken === undefined)
            return
        const expected = editor.length + taken.text.length
        editor.insert(position, taken.text)
        // Cut on its way in, or by the limit once in the field (see onTextChanged).
        if (taken.shortened || editor.length < expected) {
            shortenedNotice.show(shortenedNotice.shortenedMessage)
            field.shortened()
        }
    }
    function clear() {
        editor.remove(0, editor.length) // undoable, unlike assigning the text
    }
    function hideKeyboard() {
        editor.focus = false
        // Qt 6.4's linter knows the input method only as a QObject.
        Qt.inputMethod.hide() // qmllint disable type
    }
    // Without a reason, the editor is focused as forceActiveFocus() does: naming the default here
    // would resolve every enumeration of Qt by name before the first frame.
    function focusEditor(reason) {
        if (reason === undefined)
            editor.forceActiveFocus()
        else
            editor.forceActiveFocus(reason)
    }

    // The editor's text as last accepted: what the owner gave, or an edit that kept to the limit.
    // The limit holds typing and pasting to `textLimit`; a longer text the owner gives (a stored
    // step) is shown whole and is never shortened by showing it.
    property string acceptedText

    implicitHeight: 200
    Component.onCompleted: takeOwnersText()
    onTextChanged: if (field.text !== editor.text) takeOwnersText()
    function takeOwnersText() {
        acceptedText = field.text
        editor.text = field.text
    }

    Rectangle {
        id: background
        objectName: "spellCheckerField"
        anchors.fill: parent
        anchors.leftMargin: Typography.standardPadding
        anchors.rightMargin: Typography.standardPadding
        anchors.bottomMargin: 5
        radius: 30
        color: NamedColors.slave
        enabled: !field.isDisabled

        TamoFocusRing {
            objectName: "fieldFocusRing"
            shown: editor.activeFocus || textDrop.containsDrag
            radius: background.radius + gap
        }

        DropArea {
            id: textDrop
            objectName: "textDrop"
            anchors.fill: parent
            // Over the editor, which would otherwise take the drop as it is (a file as its address).
            z: 2
            keys: ["text/plain", "text/uri-list"]
            onDropped: drop => {
                const point = editor.mapFromItem(textDrop, drop.x, drop.y)
                field.drop(drop.hasText ? drop.text : "", drop.hasUrls ? drop.urls : [],
                           editor.length === 0 ? 0 : editor.positionAt(point.x, point.y))
                drop.accept(Qt.CopyAction)
                field.focusEditor()
            }
        }

        // Only while the editor is empty: the placeholder and, below it, the paste button. First
        // in the tree so that the tab chain reaches the paste button before the editor, drawn
        // above the editor all the same.
        Column {
            objectName: "placeholder"
            x: 14
            y: 14
            z: 1
            spacing: 4
            visible: editor.length === 0 && editor.preeditText === ""

            Text {
                objectName: "placeholderText"
                text: qsTr("Enter Text")
                textFormat: Text.PlainText
                font: Typography.body
                color: NamedColors.placeholder
                Accessible.ignored: true
            }
            TamoButton {
                id: pasteButton
                objectName: "pasteButton"
                visible: !field.hidePasteButton
                accessibleName: qsTr("Paste")
                focusPolicy: Qt.TabFocus
                leftPadding: Typography.standardPadding
                rightPadding: Typography.standardPadding
                topPadding: 4
                bottomPadding: 4
                focusRingRadius: 10
                onClicked: field.pasteAtEnd()
                background: Item {}
                contentItem: SymbolImage {
                    name: "doc.text"
                    size: Typography.title2.pixelSize
                    color: NamedColors.text
                    opacity: pasteButton.down ? 0.6 : 1
                }
            }
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            anchors.topMargin: 6 + 10
            anchors.bottomMargin: 6
            spacing: 0

            Flickable {
                id: scroller
                objectName: "editorScroller"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                clip: true
                contentWidth: width
                contentHeight: editor.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                // The scroll bar is made once a text first runs past the field, and kept: until
                // then the field does not even ask for its attached scroll bars.
                function makeScrollBarWhenNeeded() {
                    if (editor.length > 0 && height > 0 && contentHeight > height && !ScrollBar.vertical)
                        ScrollBar.vertical = Qt.createComponent("FieldScrollBar.qml").createObject(scroller)
                }
                onContentHeightChanged: makeScrollBarWhenNeeded()
                onHeightChanged: makeScrollBarWhenNeeded()

                // Tab leaves the field as in any form; Ctrl+Tab still types a tab.
                TextArea.flickable: FormTextArea {
                    id: editor
                    objectName: "spellCheckerEditor"
                    font: Typography.body
                    color: NamedColors.text
                    selectionColor: NamedColors.tint
                    selectedTextColor: NamedColors.textInverse
                    leftPadding: 0
                    rightPadding: 0
                    topPadding: 0
                    background: null
                    readOnly: field.readOnly
                    Accessible.role: Accessible.EditableText
                    Accessible.name: field.accessibleName

                    Keys.onPressed: event => {
                        if (event.matches(StandardKey.Paste) && !field.readOnly) {
                            field.pasteAtCursor()
                            event.accepted = true
                        }
                    }
                    onTextChanged: {
                        const limited = GraphemeText.limitEdit(field.acceptedText, text, field.textLimit)
                        if (limited.length < length) {
                            // Take out what does not fit (undoable).
                            let start = 0
                            while (start < limited.length && limited[start] === text[start])
                                ++start
                            remove(start, start + length - limited.length) // comes back here and then passes
                            return
                        }
                        field.acceptedText = text
                        if (field.text !== text)
                            field.text = text
                    }
                }
            }

            // Says for a moment that a paste did not fit; a screen reader announces it.
            Rectangle {
                id: shortenedNotice
                objectName: "shortenedNotice"
                property bool shown: false
                readonly property string shortenedMessage: qsTr("The pasted text was shortened to %1 characters.")
                                                           .arg(Number(field.textLimit).toLocaleString(Qt.locale(), "f", 0))
                property string message: shortenedMessage
                function show(text: string) {
                    message = text
                    shown = true
                    noticeTimer.restart()
                }
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                Layout.topMargin: 4
                implicitHeight: noticeText.implicitHeight + 12
                visible: shown
                radius: 10
                color: Qt.rgba(NamedColors.error.r, NamedColors.error.g, NamedColors.error.b, NamedColors.dark ? 0.22 : 0.12)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: message

                Timer {
                    id: noticeTimer
                    interval: 5000
                    onTriggered: shortenedNotice.shown = false
                }
                // Made while shown: its text size is the only one of its kind at start.
                Loader {
                    id: noticeText
                    anchors.fill: parent
                    anchors.margins: 6
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    active: shortenedNotice.shown
                    // Qt 6.4's Loader refuses components bound to their file, so the text reaches
                    // the notice unbound, which the linter cannot follow.
                    // qmllint disable unqualified
                    sourceComponent: Text {
                        objectName: "shortenedNoticeText"
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        text: shortenedNotice.message
                        textFormat: Text.PlainText
                        font: Typography.footnote
                        color: NamedColors.text
                        Accessible.ignored: true
                    }
                    // qmllint enable unqualified
                }
            }

            // The keyboard toolbar, attached to the editor while it has the focus.
            RowLayout {
                id: toolbar
                objectName: "keyboardToolbar"
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                visible: !field.readOnly && (editor.activeFocus || clearButton.activeFocus || hideKeyboardButton.activeFocus)
                spacing: 0

                ToolbarButton {
                    id: clearButton
                    objectName: "clearButton"
                    symbol: "trash"
                    accessibleName: qsTr("Clear Text")
                    onClicked: field.clear()
                }
                Item { Layout.fillWidth: true }
                ToolbarButton {
                    id: hideKeyboardButton
                    objectName: "hideKeyboardButton"
                    symbol: "keyboard.chevron.compact.down"
                    accessibleName: qsTr("Hide Keyboard")
                    onClicked: field.hideKeyboard()
                }
            }

            Loader {
                Layout.fillWidth: true
                sourceComponent: field.footer
            }
        }
    }

    // The next (or previous) control of the window's tab chain takes the focus.
    component ToolbarButton: TamoButton {
        id: toolbarButton
        property string symbol
        focusPolicy: Qt.TabFocus // a click keeps the focus (and so the toolbar) in the editor
        implicitWidth: 36
        implicitHeight: 32
        background: Item {}
        contentItem: SymbolImage {
            name: toolbarButton.symbol
            size: Typography.title3.pixelSize
            color: NamedColors.textLight
            opacity: toolbarButton.down ? 0.6 : 1
        }
    }
}
