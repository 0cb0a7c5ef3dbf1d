pragma ComponentBehavior: Bound

import QtQuick
import Kavirel

// The client's animals: the initial in a purple circle, the name above the breed. A tap opens
// the animal's record.
ClientRecordListView {
    id: tab

    required property ClientRecordLists lists

    objectName: "clientAnimalsTab"
    listModel: lists.animals
    delegate: SearchEntry {
        required property string avatarLetter

        width: ListView.view.width
        avatarText: avatarLetter
        avatarColor: Theme.primary
        avatarIsGlyph: false
        onTapped: tab.lists.openAnimal(index)
    }
}
