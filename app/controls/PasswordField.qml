import QtQuick
import QtQuick.Controls
import Kavirel

// A password field: every character shows as "•"; its text can be pasted and selected but
// never copied or cut (the password echo mode refuses both, and so do the shortcuts here).
TextField {
    function isCopyOrCut(event) {
        return event.matches(StandardKey.Copy) || event.matches(StandardKey.Cut)
    }

    validator: OneLineValidator {}
    echoMode: TextInput.Password
    passwordCharacter: "•"
    selectByMouse: true
    Keys.onShortcutOverride: event => event.accepted = isCopyOrCut(event)
    Keys.onPressed: event => event.accepted = isCopyOrCut(event)
}
