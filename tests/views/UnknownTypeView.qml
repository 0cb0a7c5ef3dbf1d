import QtQuick
import QtQuick.Controls

// A view that names a type no module provides.
Page {
    property QtObject pageState: null
    NoSuchControl {}
}
