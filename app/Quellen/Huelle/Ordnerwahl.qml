import QtQuick
import QtQuick.Dialogs

// The one-folder chooser: folders only, new folders allowed, one choice,
// with the given label on its confirming button and a message as its title.
// It lies on the window it is declared in. The callback gets the chosen
// folder's URL once, and only when the user confirms; a cancel does nothing.
FolderDialog {
    id: wahl
    property var rueckruf: null

    function waehle(knopf, nachricht, tun) {
        acceptLabel = knopf
        title = nachricht
        rueckruf = tun
        open()
    }

    onAccepted: {
        const tun = rueckruf
        rueckruf = null
        if (tun && selectedFolder.toString().length > 0) tun(selectedFolder)
    }
    onRejected: rueckruf = null
}
