import QtQuick

// A view made the first time a screen asks for what it presents, then kept: its file is named
// by `source` rather than written inline, so that the start neither makes nor compiles it (nor
// the controls it is the only one to use) before a screen needs it. Each request reaches the
// view through its property named `requestProperty`.
Loader {
    id: loader

    required property QtObject request
    required property string requestProperty

    active: request !== null || status !== Loader.Null

    Binding {
        target: loader.item
        property: loader.requestProperty
        value: loader.request
    }
}
