import QtQuick.Controls.Basic

// The text field's scroll bar, in a file of its own so that the field loads the scroll bar's type
// only when its text first runs past it.
ScrollBar {}
