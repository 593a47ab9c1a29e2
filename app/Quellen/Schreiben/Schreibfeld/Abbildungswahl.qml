import QtQuick
import QtQuick.Dialogs

// The open panel of the figure command: pictures and PDF files, several at
// once; the chosen files go to the controller, which inserts them into the
// field shown. A cancel does nothing.
FileDialog {
    id: wahl
    property QtObject steuerung: null
    title: "Wähl ein Bild oder eine Grafik (PNG, JPEG, PDF)."
    acceptLabel: "Einfügen"
    fileMode: FileDialog.OpenFiles
    nameFilters: ["Bilder und PDF (*.png *.jpg *.jpeg *.gif *.tif *.tiff *.bmp *.webp *.pdf)"]
    onAccepted: if (steuerung && selectedFiles.length > 0) steuerung.setzeAbbildungenEinAusWahl(selectedFiles)
}
