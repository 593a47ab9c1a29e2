import QtQuick
import Lesewerft

// Read-only text that the user can select and copy.
TextEdit {
    readOnly: true
    selectByMouse: true
    selectByKeyboard: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    color: Farbwahl.schriftfarbe
    selectionColor: Farbwahl.toenung
    selectedTextColor: Farbwahl.stufeHaupt
    activeFocusOnPress: true
}
