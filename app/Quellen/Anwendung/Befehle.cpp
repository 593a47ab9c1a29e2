#include "Anwendung/Befehle.hpp"

#include "LesewerftKern/Diktat/Diktierer.hpp"

#include <QKeySequence>
#include <QQmlEngine>
#include <QVariantMap>

namespace {

// Shortcuts follow the usual Linux keys: Strg where a Mac would use Command,
// Alt for Option, Umschalt for Shift. A Control-and-Command pair of the Mac
// takes Strg+Alt with the same key when that is free, else Strg+Alt+Umschalt.
const std::vector<Befehl>& bauTabelle() {
    static const std::vector<Befehl> t = {
        // Datei
        {"neuesBlatt", "Datei", "Neues Blatt", "Ctrl+N", false},
        {"neuerBereich", "Datei", "Neuer Bereich …", "", false},
        {"neuesProjekt", "Datei", "Neues Projekt …", "Ctrl+Shift+N", true},
        {"beispielprojekt", "Datei", "Beispielprojekt hinzufügen", "", false},
        {"beispielAuswertung", "Datei", "Beispiel zur Auswertung hinzufügen", "", false},
        {"alsFachartikel", "Datei", "Als Fachartikel weiterführen", "", true},
        {"projektTeilen", "Datei", "Projekt teilen …", "", false},
        {"geteiltesOeffnen", "Datei", "Geteiltes Projekt öffnen …", "", false},
        {"springeZu", "Datei", "Springe zu …", "Ctrl+K", true},
        {"quellenImportieren", "Datei", "Quellen importieren …", "Ctrl+Shift+I", false},
        {"arbeitImportieren", "Datei", "Arbeit importieren …", "", false},
        {"qdpxImportieren", "Datei", "Aus MAXQDA, ATLAS.ti, NVivo …", "", false},
        {"rueckmeldungEinlesen", "Datei", "Rückmeldung einlesen …", "", false},
        {"exportieren", "Datei", "Exportieren …", "Ctrl+Shift+E", false},
        {"bibliothekSichern", "Datei", "Bibliothek sichern …", "", true},
        {"sicherungZurueckholen", "Datei", "Sicherung zurückholen …", "", true},
        {"einstellungen", "Datei", "Einstellungen …", "Ctrl+,", false},
        {"beenden", "Datei", "Lesewerft beenden", "Ctrl+Q", true},
        // Bearbeiten
        {"widerrufen", "Bearbeiten", "Widerrufen", "Ctrl+Z", true},
        {"wiederholen", "Bearbeiten", "Wiederholen", "Ctrl+Shift+Z", true},
        {"ausschneiden", "Bearbeiten", "Ausschneiden", "Ctrl+X", true},
        {"kopieren", "Bearbeiten", "Kopieren", "Ctrl+C", true},
        {"einsetzen", "Bearbeiten", "Einsetzen", "Ctrl+V", true},
        {"allesAuswaehlen", "Bearbeiten", "Alles auswählen", "Ctrl+A", true},
        {"suchen", "Bearbeiten", "Suchen …", "Ctrl+F", true},
        {"weitersuchen", "Bearbeiten", "Weitersuchen", "Ctrl+G", false},
        {"rueckwaertsSuchen", "Bearbeiten", "Rückwärts suchen", "Ctrl+Shift+G", false},
        // Darstellung
        {"schriftGroesser", "Darstellung", "Schrift größer", "Ctrl++", false},
        {"schriftKleiner", "Darstellung", "Schrift kleiner", "Ctrl+-", false},
        {"nurSchreiben", "Darstellung", "Nur schreiben", "Ctrl+Shift+Return", false},
        {"werkzeugeZeigen", "Darstellung", "Werkzeuge zeigen", "Ctrl+Alt+B", false},
        {"pdfDaneben", "Darstellung", "PDF daneben", "Ctrl+Alt+P", false},
        {"fokusAus", "Darstellung › Fokus", "Aus", "", false},
        {"fokusZeile", "Darstellung › Fokus", "Zeile", "", false},
        {"fokusSatz", "Darstellung › Fokus", "Satz", "", false},
        {"fokusAbsatz", "Darstellung › Fokus", "Absatz", "", false},
        {"fokusSchalten", "Darstellung › Fokus", "Ein- und ausschalten", "Ctrl+Shift+F", false},
        {"schreibmaschineAus", "Darstellung › Schreibmaschine", "Aus", "", false},
        {"schreibmaschineOben", "Darstellung › Schreibmaschine", "Oben", "", false},
        {"schreibmaschineMitte", "Darstellung › Schreibmaschine", "Mitte", "", false},
        {"schreibmaschineUnten", "Darstellung › Schreibmaschine", "Unten", "", false},
        {"schreibmaschineSchalten", "Darstellung › Schreibmaschine", "Ein- und ausschalten", "Ctrl+Alt+T", false},
        {"zeigenSubstantive", "Darstellung › Im Text zeigen", "Substantive", "", false},
        {"zeigenVerben", "Darstellung › Im Text zeigen", "Verben", "", false},
        {"zeigenAdjektive", "Darstellung › Im Text zeigen", "Adjektive", "", false},
        {"zeigenAdverbien", "Darstellung › Im Text zeigen", "Adverbien", "", false},
        {"zeigenBindewoerter", "Darstellung › Im Text zeigen", "Bindewörter", "", false},
        {"zeigenNominalstil", "Darstellung › Im Text zeigen", "Nominalstil", "", false},
        {"zeigenLangeSaetze", "Darstellung › Im Text zeigen", "Lange Sätze", "", false},
        {"zeigenSchalten", "Darstellung › Im Text zeigen", "Ein- und ausschalten", "Ctrl+Alt+W", false},
        {"urheberZeigen", "Darstellung", "Wer was geschrieben hat", "", false},
        {"leistenStill", "Darstellung", "Leisten beim Tippen ausblenden", "", false},
        {"vorschauAus", "Darstellung › Vorschau in Listen", "Aus", "", false},
        {"vorschau1", "Darstellung › Vorschau in Listen", "1 Zeile", "", false},
        {"vorschau2", "Darstellung › Vorschau in Listen", "2 Zeilen", "", false},
        {"schlagwoerterInListe", "Darstellung", "Schlagwörter in Listen", "", false},
        {"filter", "Darstellung", "Filter …", "Ctrl+L", false},
        // Quelle
        {"lesen", "Quelle", "Lesen", "", false},
        {"zurueckZumBlatt", "Quelle", "Zurück zum Blatt", "", false},
        {"volltexteHolen", "Quelle", "Volltexte holen", "", false},
        {"einschliessen", "Quelle", "Einschließen", "", false},
        {"ausschliessen", "Quelle", "Ausschließen …", "", false},
        {"zurueckZuSichten", "Quelle", "Zurück zu „Zu sichten“", "", false},
        {"bewerten", "Quelle", "Bewerten …", "Ctrl+Shift+B", false},
        {"quelleSchlagwort", "Quelle", "Schlagwort …", "", false},
        {"angabenBearbeiten", "Quelle", "Angaben bearbeiten …", "", false},
        {"angabenNeu", "Quelle", "Angaben neu holen", "", false},
        {"zusammenfuehren", "Quelle", "Zusammenführen …", "", false},
        {"belegKopieren", "Quelle", "Beleg kopieren", "Ctrl+Shift+C", false},
        {"markieren", "Quelle", "Markieren", "Ctrl+Alt+H", false},
        {"zitatVonHand", "Quelle", "Zitat von Hand …", "", false},
        {"zitatKopieren", "Quelle", "Zitat kopieren", "", false},
        {"mitBelegKopieren", "Quelle", "Mit Beleg kopieren", "", false},
        {"markierungBearbeiten", "Quelle", "Markierung bearbeiten …", "", false},
        {"markierungLoeschen", "Quelle", "Markierung löschen", "", false},
        // Blatt
        {"neuesBlattDarunter", "Blatt", "Neues Blatt darunter", "", false},
        {"teilen", "Blatt", "Teilen an der Schreibmarke", "Ctrl+Shift+T", false},
        {"zusammenfuegen", "Blatt", "Mit dem nächsten zusammenfügen", "", false},
        {"nachOben", "Blatt", "Nach oben", "Ctrl+Alt+Up", false},
        {"nachUnten", "Blatt", "Nach unten", "Ctrl+Alt+Down", false},
        {"vorDenInhalt", "Blatt", "Vor den Inhalt", "", false},
        {"inDenHauptteil", "Blatt", "In den Hauptteil", "", false},
        {"inDenAnhang", "Blatt", "In den Anhang", "", false},
        {"insMaterial", "Blatt", "Ins Material", "", false},
        {"inBereich", "Blatt", "In Bereich", "", false},
        {"zielSetzen", "Blatt", "Ziel setzen …", "", false},
        {"blattSchlagwort", "Blatt", "Schlagwort …", "", false},
        {"materialblatt", "Blatt", "Zum Materialblatt machen", "", false},
        {"ohneNummer", "Blatt", "Ohne Nummer", "", false},
        {"inDenPapierkorb", "Blatt", "In den Papierkorb", "", false},
        // Format
        {"kursiv", "Format", "Kursiv", "Ctrl+I", false},
        {"fett", "Format", "Fett", "Ctrl+B", false},
        {"kommentar", "Format", "Kommentar", "", false},
        {"randnotiz", "Format", "Randnotiz …", "Ctrl+Alt+A", false},
        // Strg+Alt+L locks the screen on KDE Plasma, Xfce, Cinnamon and MATE.
        {"vorlesen", "Format", "Vorlesen", "Ctrl+Alt+Shift+L", false},
        {"fussnote", "Format", "Fußnote", "Ctrl+Alt+F", false},
        {"belegEinsetzen", "Format", "Beleg einsetzen …", "Ctrl+Shift+K", false},
        {"verweisEinsetzen", "Format", "Verweis einsetzen …", "", false},
        {"belegBearbeiten", "Format", "Beleg bearbeiten …", "Ctrl+Alt+K", false},
        {"zitierteStelle", "Format", "Zitierte Stelle zeigen", "Ctrl+Y", false},
        {"diktieren", "Format", "Diktieren", "Ctrl+Shift+D", false},
        {"umformulieren", "Format", "Mit KI umformulieren …", "Ctrl+Alt+U", false},
        {"belegeErkennen", "Format", "Belege im Text erkennen", "", false},
        {"abbildungEinfuegen", "Format", "Abbildung einfügen …", "", false},
        {"abbildungsgroesse", "Format", "Größe der Abbildung", "", false},
        // Strg+Umschalt+T belongs to "Teilen an der Schreibmarke" in the sheet menu.
        {"tabelleEinfuegen", "Format", "Tabelle einfügen", "Ctrl+Alt+Shift+T", false},
        {"einruecken", "Format", "Einrücken", "", false},
        {"ausruecken", "Format", "Ausrücken", "", false},
        {"absatzart", "Format", "Absatz", "", false},
        {"schreibweise", "Format", "Schreibweise", "", false},
        {"zitierstil", "Format", "Zitierstil", "", false},
        // Gehe zu
        {"zurueck", "Gehe zu", "Zurück", "Ctrl+[", true},
        {"vor", "Gehe zu", "Vor", "Ctrl+]", true},
        {"werkstatt1", "Gehe zu", "", "Ctrl+1", true},
        {"werkstatt2", "Gehe zu", "", "Ctrl+2", true},
        {"werkstatt3", "Gehe zu", "", "Ctrl+3", true},
        {"werkstatt4", "Gehe zu", "", "Ctrl+4", true},
        {"werkstatt5", "Gehe zu", "", "Ctrl+5", true},
        {"werkstatt6", "Gehe zu", "", "Ctrl+6", true},
        {"werkstatt7", "Gehe zu", "", "Ctrl+7", true},
        {"werkstatt8", "Gehe zu", "", "Ctrl+8", true},
        {"werkstatt9", "Gehe zu", "", "Ctrl+9", true},
        // Hilfe
        {"rundgang", "Hilfe", "Rundgang", "", false},
        {"ueberblick", "Hilfe", "Überblick", "", true},
        {"feedback", "Hilfe", "Feedback geben …", "", true},
        // Buttons of the window's top bar that carry a key of their own.
        {"wegweiserSchalten", "Kopfleiste", "Wegweiser ein- oder ausblenden", "Ctrl+Alt+S", true},
        {"beiblattSchalten", "Kopfleiste", "Beiblatt ein- oder ausblenden", "Ctrl+Alt+0", true},
    };
    return t;
}

}  // namespace

Befehle* Befehle::create(QQmlEngine*, QJSEngine*) {
    static Befehle* instanz = new Befehle();
    QJSEngine::setObjectOwnership(instanz, QJSEngine::CppOwnership);
    return instanz;
}

const QStringList& Befehle::menues() {
    static const QStringList liste = {QStringLiteral("Datei"),  QStringLiteral("Bearbeiten"),
                                      QStringLiteral("Darstellung"), QStringLiteral("Quelle"),
                                      QStringLiteral("Blatt"),  QStringLiteral("Format"),
                                      QStringLiteral("Gehe zu"), QStringLiteral("Hilfe")};
    return liste;
}

bool Befehle::ortBekannt(const QString& menue) {
    return menue == QLatin1String("Kopfleiste") || menues().contains(menue.section(QStringLiteral(" › "), 0, 0));
}

const std::vector<Befehl>& Befehle::tabelle() { return bauTabelle(); }

const Befehl* Befehle::finde(const QString& name) {
    for (const Befehl& b : tabelle())
        if (b.name == name) return &b;
    return nullptr;
}

QString Befehle::anzeigeVon(const QString& kuerzel) {
    if (kuerzel.isEmpty()) return {};
    QStringList teile = QKeySequence::fromString(kuerzel, QKeySequence::PortableText)
                            .toString(QKeySequence::PortableText)
                            .split(QLatin1Char('+'));
    // "Ctrl++" splits into "Ctrl", "", "": the key itself is the plus sign.
    if (kuerzel.endsWith(QLatin1String("++"))) {
        while (!teile.isEmpty() && teile.last().isEmpty()) teile.removeLast();
        teile.append(QStringLiteral("+"));
    }
    for (QString& t : teile) {
        if (t == QLatin1String("Ctrl")) t = QStringLiteral("Strg");
        else if (t == QLatin1String("Shift")) t = QStringLiteral("Umschalt");
        else if (t == QLatin1String("Return")) t = QStringLiteral("Eingabe");
        else if (t == QLatin1String("Up")) t = QStringLiteral("Pfeil hoch");
        else if (t == QLatin1String("Down")) t = QStringLiteral("Pfeil runter");
    }
    return teile.join(QLatin1Char('+'));
}

QString Befehle::titel(const QString& name) const {
    const Befehl* b = finde(name);
    return b ? b->titel : QString();
}

QString Befehle::kuerzel(const QString& name) const {
    const Befehl* b = finde(name);
    return b ? b->kuerzel : QString();
}

QString Befehle::anzeige(const QString& name) const { return anzeigeVon(kuerzel(name)); }

QString Befehle::menue(const QString& name) const {
    const Befehl* b = finde(name);
    return b ? b->menue : QString();
}

bool Befehle::gebaut(const QString& name) const {
    const Befehl* b = finde(name);
    return b && b->gebaut;
}

QString Befehle::hinweis(const QString& name) const {
    // Dictation needs speech recognition, which this build does not carry.
    if (name == QLatin1String("diktieren") && !LesewerftKern::Diktierer::erkennungEingebaut)
        return LesewerftKern::Diktierer::nichtVerfuegbar;
    return {};
}

QVariantList Befehle::alle() const {
    QVariantList liste;
    for (const Befehl& b : tabelle())
        liste.append(QVariantMap{{QStringLiteral("name"), b.name},
                                 {QStringLiteral("menue"), b.menue},
                                 {QStringLiteral("titel"), b.titel},
                                 {QStringLiteral("kuerzel"), b.kuerzel},
                                 {QStringLiteral("gebaut"), b.gebaut}});
    return liste;
}
