import QtQuick
import QtQuick.Controls
import Kavirel

// A password field: every character shows as "•"; its text can be pasted and selected but
// never copied or cut (the password echo mode refuses both, and so do the shortcuts here).
TextField {
    function isCopyOrCut(event) {
        // Qt Quick names the key sequences' enum through a value type, which the linter of Qt
        // 6.4 does not look into: it takes "StandardKey" for an unqualified name.
        return event.matches(StandardKey.Copy) || event.matches(StandardKey.Cut) // qmllint disable unqualified
    }

    validator: OneLineValidator {}
    echoMode: TextInput.Password
    passwordCharacter: "•"
    selectByMouse: true
    Keys.onShortcutOverride: event => event.accepted = isCopyOrCut(event)
    Keys.onPressed: event => event.accepted = isCopyOrCut(event)
}
