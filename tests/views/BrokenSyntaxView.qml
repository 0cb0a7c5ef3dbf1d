import QtQuick
import QtQuick.Controls

// A view with a syntax error: it must never reach the stack.
Page {
    property QtObject pageState: null
    Label { text: "unfinished"
}
