import QtQuick
import QtQuick.Controls
import Kavirel

// A form's text field, as on a desktop form: Tab and Shift+Tab move to the next and previous
// field and never type a tab. A one-line field wraps a long text on screen but holds no tab or
// line break, whether typed, pasted or given by an input method, and Enter submits it; a field
// of several lines takes Enter as a line break.
TextArea {
    id: area

    property bool singleLine: true
    property bool cleaning: false

    // The user changed the text (it has the focus and is not read-only); sent once the text is
    // as the field keeps it.
    signal edited(string text)
    // Enter in a one-line field.
    signal submitted()

    function moveFocus(forward) {
        const next = area.nextItemInFocusChain(forward)
        if (next && next !== area)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    function submitOrBreak(event) {
        if (area.singleLine)
            area.submitted()
        else
            event.accepted = false
    }

    // Replaced in place: assigning the text would drop its binding to the state.
    function keepOneLine() {
        const cleaned = FieldText.singleLine(area.text)
        if (cleaned === area.text)
            return
        const cursor = FieldText.singleLine(area.text.slice(0, area.cursorPosition)).length
        area.cleaning = true
        area.remove(0, area.length)
        area.insert(0, cleaned)
        area.cursorPosition = cursor
        area.cleaning = false
    }

    wrapMode: TextEdit.Wrap
    // Shift+Tab comes as a back tab, or as Tab with Shift held.
    Keys.onTabPressed: event => area.moveFocus(!(event.modifiers & Qt.ShiftModifier))
    Keys.onBacktabPressed: area.moveFocus(false)
    Keys.onReturnPressed: event => area.submitOrBreak(event)
    Keys.onEnterPressed: event => area.submitOrBreak(event)
    onTextChanged: {
        if (area.cleaning)
            return
        if (area.singleLine)
            area.keepOneLine()
        if (area.activeFocus && !area.readOnly)
            area.edited(area.text)
    }
}
