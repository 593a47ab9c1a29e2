#include "LesewerftKern/Projekte/Ueberblick.hpp"

namespace LesewerftKern {

namespace {

Ueberblickpunkt punkt(const char* titel, const char* satz, const char* kuerzel = nullptr) {
    Ueberblickpunkt p{QString::fromUtf8(titel), QString::fromUtf8(satz), std::nullopt};
    if (kuerzel) p.kuerzel = QString::fromUtf8(kuerzel);
    return p;
}

Ueberblickabschnitt abschnitt(const char* titel, const char* einleitung, std::vector<Ueberblickpunkt> punkte) {
    return {QString::fromUtf8(titel), QString::fromUtf8(einleitung), std::move(punkte)};
}

std::vector<Ueberblickabschnitt> baueAbschnitte() {
    std::vector<Ueberblickabschnitt> liste;
    liste.push_back(abschnitt(
        "Übersicht", "Das Zuhause deines Projekts.",
        {punkt("Der Weg",
               "Links steht, wie weit deine Arbeit ist: Frage, Suchen und sammeln, Sichten, Volltexte, Bewerten, "
               "Lesen und Zitate, Schreiben, Abgabe. Ein Klick führt zum Schritt."),
         punkt("Frage und „Als Nächstes“",
               "Oben stehen deine Forschungsfrage und der nächste sinnvolle Schritt. Ein Klick auf „Als Nächstes“ "
               "führt dich dorthin."),
         punkt("Projekt",
               "Titel, Art, Abgabetermin, Zitierstil und KI-Regel deines Projekts stehen beisammen; hier setzt du "
               "auch das Tagesziel."),
         punkt("Projekte",
               "Im Projektmenü oben links wechselst du zwischen deinen Arbeiten. Jedes Projekt hat seine eigenen "
               "Quellen, Blätter und Leinwände."),
         punkt("Neues Projekt",
               "Legt eine neue Arbeit an: Titel, Art und Zitierstil, auf Wunsch aus einem vorhandenen Dokument oder "
               "einem Ordner mit PDFs.",
               "Strg+Umschalt+N"),
         punkt("Beispielprojekt",
               "„Datei › Beispielprojekt hinzufügen“ legt eine Bachelorarbeit zur Sturzprophylaxe mit echten Quellen "
               "an. Du kannst sie jederzeit löschen.")}));
    liste.push_back(abschnitt(
        "Literatur", "Alles rund um deine Quellen.",
        {punkt("Suchen",
               "Unter „Deine Suche“ baust du aus Begriffen und Schlagwörtern eine Suche für PubMed, OpenAlex und "
               "weitere Datenbanken; wie viele Treffer sie bringt, siehst du schon beim Bauen."),
         punkt("Quellen importieren", "Holt Quellen aus RIS, NBIB, BibTeX oder CSL-JSON und PDFs herein.",
               "Strg+Umschalt+I"),
         punkt("Sammlung",
               "Alle Quellen, „Zu sichten“, „Eingeschlossen“ und „Ausgeschlossen“, dazu Schlagwörter, Evidenztabelle "
               "und Papierkorb."),
         punkt("Filter", "Zeigt nur, was du gerade brauchst: nach Stand, Schlagwort, Jahr oder Art der Quelle.",
               "Strg+L"),
         punkt("Liste und Tabelle",
               "Die Liste zeigt jede Quelle mit Titel, Autoren und Jahr. Die Tabelle legt mehr Spalten nebeneinander, "
               "nach denen du sortierst."),
         punkt("Sichten",
               "Nach Titel und Abstract schließt du jede Quelle ein oder aus, beim Ausschluss mit Grund. Die Zahlen "
               "gehen ins PRISMA-Diagramm."),
         punkt("Volltext holen",
               "Holt das PDF einer Quelle von der Seite des Verlags, soweit du Zugang hast, und sagt dir, wo eine "
               "Anmeldung fehlt."),
         punkt("Lesen und markieren",
               "Ein Doppelklick öffnet das PDF einer Quelle. Was du markierst, liegt mit seiner Seite in deiner "
               "Sammlung und lässt sich belegen.",
               "Strg+Alt+H"),
         punkt("Bewerten",
               "Bewerte eine Studie mit einem Bewertungsbogen. Die Antworten stehen danach in der Evidenztabelle.",
               "Strg+Umschalt+B"),
         punkt("Beleg kopieren", "Kopiert eine Markierung als Zitat mit Beleg im Zitierstil deines Projekts.",
               "Strg+Umschalt+C"),
         punkt("Beiblatt",
               "Rechts stehen Angaben, Zitate und Bewertung der gewählten Quelle. Ein Wisch mit zwei Fingern blendet "
               "es aus und wieder ein.")}));
    liste.push_back(abschnitt(
        "Atlas", "Deine Leinwände und das Zitiernetz: wo Quellen, Zitate und Gedanken nebeneinanderliegen.",
        {punkt("Karten",
               "Zieh Quellen, Markierungen und Blätter auf die Leinwand oder schreib einen Gedanken dazu. Jede Karte "
               "lässt sich verschieben und in der Größe ändern."),
         punkt("Verbindungen mit Bedeutung",
               "Vom rechten Rand einer Karte (oder mit Alt von überall) ziehst du eine Linie: stützt, widerspricht "
               "(gestrichelt), ergänzt, Methode. Unter jedem Gedanken steht, was ihn stützt und was ihm "
               "widerspricht."),
         punkt("Rahmen",
               "Ein Rahmen fasst Karten zusammen. Aus ihm wird auf Wunsch die Gliederung eines neuen Materialblatts "
               "oder eine PDF-Datei."),
         punkt("Zitiernetz",
               "Wer in deiner Bibliothek wen zitiert, aus den Literaturverzeichnissen deiner PDFs, ohne PDF über die "
               "DOI von OpenAlex; hinaus geht nur die DOI, eine KI ist nicht dabei. Links alt, rechts neu, groß ist, "
               "was oft zitiert wird; blass, was dir noch fehlt."),
         punkt("Zoomen",
               "Mit zwei Fingern oder mit Strg und dem Mausrad zoomst du die Leinwand, von einem Zehntel bis aufs "
               "Doppelte.")}));
    liste.push_back(abschnitt(
        "Gesetz",
        "Für Stellungnahmen: die Paragrafen, zu denen du Stellung nimmst. Ein Projekt der Art „Stellungnahme“ bringt "
        "die Werkstatt mit, dazu die Gliederung Vorbemerkung, Zu den Regelungen im Einzelnen, Weiterer "
        "Änderungsbedarf, Fazit.",
        {punkt("Norm hinzufügen",
               "Sucht ein Gesetz bei Gesetze im Internet und holt die Paragrafen, die du anhakst, in der Fassung von "
               "heute. Das Gesetz kommt als Quelle ins Literaturverzeichnis; hinaus geht nur, welches Gesetz du "
               "holst."),
         punkt("Synopse",
               "Stellt die geltende Fassung und die Fassung nach dem Entwurf nebeneinander, Absatz für Absatz, mit "
               "den Änderungen hervorgehoben."),
         punkt("Änderungsbefehl",
               "Füg den Befehl aus dem Entwurf ein („In Absatz 1 wird das Wort … ersetzt“). Die App liest die "
               "üblichen Formen selbst und sagt, was sie nicht versteht; das kann die KI lesen. Was die KI einträgt, "
               "bleibt ungeprüft, bis du „Geprüft“ drückst, und geht so lange nicht in die Stellungnahme."),
         punkt("Entwurf und Vorschlag",
               "Zu jeder Regelung hältst du fest, was der Entwurf will und was du stattdessen vorschlägst."),
         punkt("In die Stellungnahme",
               "Übernimmt die geprüften Regelungen mit Entwurf und Vorschlag in das Kapitel „Zu den Regelungen im "
               "Einzelnen“.")}));
    liste.push_back(abschnitt(
        "Plan",
        "Was deine Interviewstudie vor dem ersten Gespräch braucht. Einschalten im Projektmenü unter „Werkstätten“.",
        {punkt("Vorlagen",
               "Vorlagen für Information, Einwilligung und Leitfaden deiner Studie, die du an dein Vorhaben "
               "anpasst."),
         punkt("Als Word", "Jedes Dokument des Plans speicherst du als Word-Datei, um es weiterzugeben."),
         punkt("Fragestellung",
               "Hier stehen Fragestellung und Ziel deiner Studie an einer Stelle; die Vorlagen greifen darauf "
               "zurück.")}));
    liste.push_back(abschnitt(
        "Daten",
        "Deine Interviews, wenn du selbst erhebst. Einschalten im Projektmenü oben links unter „Werkstätten“.",
        {punkt("Interviews", "Jedes Interview hat seine Aufnahme, sein Transkript und seine Fallmerkmale."),
         punkt("Abschreiben",
               "Wähle die Aufnahme; Lesewerft schreibt sie auf diesem Rechner ab, Absatz für Absatz, mit Zeitmarken. "
               "Nichts geht ins Netz, die Aufnahme bleibt auf diesem Rechner."),
         punkt("Transkript einlesen",
               "Ein fertiges Transkript aus Word, f4 oder als Text: „I:“ und „B:“ vorn werden zu Sprechern, "
               "Zeitmarken wie #00:01:23-4# zur Stelle im Ton."),
         punkt("Anhören", "Ein Klick auf eine Zeitmarke spielt die Aufnahme ab dieser Stelle."),
         punkt("Berichtigen", "Verbessere das Transkript direkt im Text; Sprecher und Zeitmarken bleiben stehen."),
         punkt("Für den Anhang", "Gibt die Transkripte als Word-Datei für den Anhang deiner Arbeit aus."),
         punkt("Kodieren",
               "Markier eine Stelle und gib ihr einen Code aus deinem Codesystem oder leg dafür einen neuen an."),
         punkt("Fallmerkmale",
               "Alter, Beruf oder Einrichtung je Interview; danach filterst du später in der Auswertung."),
         punkt("Aus MAXQDA, ATLAS.ti, NVivo",
               "Projekte im Austauschformat QDPX liest Lesewerft mit Codes und Kodierungen ein und gibt sie ebenso "
               "wieder aus."),
         punkt("Pseudonymisieren",
               "Lesewerft schlägt Namen, Orte und Einrichtungen aus den Transkripten vor und ersetzt sie in allen "
               "Interviews. Die Zuordnung bleibt auf diesem Rechner und wird nie geteilt."),
         punkt("Tabellen",
               "Daten aus CSV, Excel oder SPSS liest du als Tabelle ein, mit Variablen und ihrem Messniveau.")}));
    liste.push_back(abschnitt(
        "Auswertung",
        "Was deine Kodierungen und Tabellen zeigen. Einschalten im Projektmenü unter „Werkstätten“, wie „Daten“.",
        {punkt("Übersicht", "Wie oft jeder Code vorkommt und in wie vielen Interviews, auf einen Blick."),
         punkt("Fundstellen", "Alle Stellen eines Codes untereinander, jede mit Interview und Zeitmarke."),
         punkt("Zusammenfassen",
               "Zu jedem Code schreibst du, was seine Stellen gemeinsam sagen; das wird Material fürs Schreiben."),
         punkt("Fälle", "Jedes Interview als Fall, mit seinen Merkmalen und Codes nebeneinander."),
         punkt("Überschneidungen", "Welche Codes an denselben Stellen zusammen vorkommen, als Tabelle."),
         punkt("Zu zweit kodieren",
               "Mit „Zu zweit unabhängig kodieren“ im Team sieht jede Person nur ihre Kodierungen. „Übereinstimmung“ "
               "zeigt, wie viele gleich sind, und Cohens κ; wo ihr uneins seid, gilt mit „So wie …“ eine Fassung "
               "für beide. Den Satz für den Methodenteil kopierst du vor dem Klären."),
         punkt("Nach Merkmal filtern", "Zeigt Fundstellen und Zahlen nur für die Fälle mit einem Merkmal."),
         punkt("Codebuch",
               "Deine Codes mit Beschreibung und Beispielen als Word-Datei, für den Methodenteil oder den Anhang."),
         punkt("Exportieren", "Fundstellen, Fälle und Tabellen gibst du als Datei weiter."),
         punkt("Statistik",
               "„Neue Berechnung …“ fragt, was du wissen willst: beschreiben, Gruppen vergleichen, vorher und "
               "nachher, Zusammenhang, Vorhersage oder eine Skala prüfen. Den passenden Test wählt Lesewerft nach "
               "Messniveau und Verteilung und sagt, warum; das Messniveau stellst du rechts um."),
         punkt("Ergebnis für die Arbeit",
               "Ein Ergebnis kommt mit Satz und Tabelle ins Blatt, so wie es im Ergebnisteil stehen soll.")}));
    liste.push_back(abschnitt(
        "Schreiben", "Dein Text, Blatt für Blatt.",
        {punkt("Blätter",
               "Jedes Kapitel ist ein Blatt. Die Reihenfolge änderst du, indem du Blätter in der Liste ziehst.",
               "Strg+N"),
         punkt("Zitieren mit „@“",
               "Tipp „@“ und den Anfang eines Autors oder Titels; die Eingabetaste setzt den Beleg im Zitierstil "
               "deines Projekts.",
               "Strg+Umschalt+K"),
         punkt("Karte am Beleg", "Zeigt zum Beleg an der Schreibmarke Seite und Form; dort änderst du ihn.",
               "Strg+Alt+K"),
         punkt("Literatur",
               "Das Literaturverzeichnis entsteht von selbst aus den Belegen deiner Blätter, im Stil deines "
               "Projekts."),
         punkt("Ziele",
               "Gib einem Blatt oder Bereich ein Ziel in Wörtern oder Seiten; die Liste zeigt, wie weit du bist."),
         punkt("Tagesziel",
               "Wie viel du heute schreiben willst. Der Füllstand unten in der Liste zeigt, was geschafft ist; ein "
               "Klick zeigt den Verlauf."),
         punkt("Fundstücke",
               "Unter „Belege“ im Beiblatt liegen deine Quellen und Markierungen; ein Doppelklick setzt sie ins "
               "Blatt."),
         punkt("Kurzblick", "Ist ein Beleg gewählt, zeigt die Leertaste die Stelle im PDF, ohne dass du das Blatt "
                            "verlässt.",
               "Leertaste"),
         punkt("Zurück zum Blatt",
               "Bringt dich nach einem Blick in die Literatur an die Stelle zurück, an der du geschrieben hast.",
               "Strg+["),
         punkt("Nur das Blatt", "Blendet alles aus außer deinem Text, über den ganzen Bildschirm.",
               "Strg+Umschalt+Eingabe"),
         punkt("Leisten ausblenden",
               "Wisch mit zwei Fingern nach links: Erst geht der Wegweiser, dann das Beiblatt. Nach rechts kommen "
               "sie zurück."),
         punkt("Fokus", "Lässt den Absatz, an dem du schreibst, hervortreten und alles andere zurücktreten.",
               "Strg+Umschalt+F"),
         punkt("Schreibmaschine", "Hält die Zeile, in der du schreibst, auf gleicher Höhe im Fenster.",
               "Strg+Alt+T"),
         punkt("Schrift größer",
               "Vergrößert die Schrift des Blatts. Schrift und Thema wählst du in den Einstellungen unter "
               "„Darstellung“.",
               "Strg++")}));
    liste.push_back(abschnitt(
        "Abgabe", "Was du am Ende abgibst.",
        {punkt("Vor der Abgabe",
               "Zeigt, was noch offen ist, etwa Belege ohne Seite oder Quellen mit fehlenden Angaben."),
         punkt("Literaturverzeichnis",
               "Alle zitierten Quellen im Stil deines Projekts, zum Kopieren oder für die Word-Datei."),
         punkt("Suchprotokoll",
               "Jede Suche mit Datum, Datenbank, Suchtext und Trefferzahl, dazu das PRISMA-Flussdiagramm."),
         punkt("KI-Erklärung", "Deine Erklärung, wofür du KI genutzt hast, aus dem KI-Protokoll des Projekts."),
         punkt("Fachartikel",
               "Ein Projekt der Art „Fachartikel“ bringt Titelseite, Anschreiben und die Antworten an die "
               "Gutachtenden mit."),
         punkt("Als Fachartikel weiterführen",
               "Macht aus deiner Arbeit ein neues Projekt der Art „Fachartikel“ mit denselben Quellen. Deine Arbeit "
               "liegt dort in „Schreiben“ unter „Aus der Arbeit“."),
         punkt("Artikel",
               "Ein Projekt der Art „Artikel“ ist für Texte gedacht, die du im Netz veröffentlichst."),
         punkt("Veröffentlichen",
               "„Abgabe › Veröffentlichen“ sendet einen Artikel an Ghost oder WordPress, als Entwurf oder gleich "
               "veröffentlicht; noch einmal gesendet, gehen die Änderungen in denselben Beitrag. Seite und Zugang "
               "stehen in den Einstellungen unter „Veröffentlichen“, der Schlüssel im Schlüsselbund. Für Medium, "
               "Substack und LinkedIn kopiert die App den Artikel mit Formatierung."),
         punkt("Exportieren",
               "Schreibt deine Arbeit als Word-Datei oder PDF/A, mit dem Literaturverzeichnis im Stil deines "
               "Projekts.",
               "Strg+Umschalt+E"),
         punkt("Bibliothek sichern",
               "„Datei › Bibliothek sichern …“ legt eine vollständige Kopie deiner Bibliothek in einen Ordner deiner "
               "Wahl. Jeden Tag entsteht außerdem von selbst eine Tageskopie.")}));
    liste.push_back(abschnitt(
        "Mit der KI arbeiten", "Die KI hilft, wenn du fragst, nie von selbst.",
        {punkt("Schlüssel eintragen",
               "Unter Einstellungen › KI wählst du „Eigener Zugang“ und fügst deinen Schlüssel von Anthropic ein. Mit "
               "einem Einladungscode wählst du „Kontingent der Stationswarte“.",
               "Strg+,"),
         punkt("Wo du fragst", "Im Beiblatt unter „KI“, zu einem Blatt oder zu einer Quelle."),
         punkt("Was die KI liest",
               "Die Zeile „Die KI liest: …“ nennt es: das gezeigte Blatt oder die markierte Stelle, bei einer Quelle "
               "Titel, Abstract, deine Markierungen und mit „Ganze Studie mitlesen“ den Text des PDFs."),
         punkt("Was die KI nie liest",
               "Notizen, Quellen aus CINAHL oder EBSCO, andere Projekte und deinen Namen. Patientendaten in deiner "
               "Frage und deinem Text werden vorher gesperrt."),
         punkt("Antworten",
               "Jede Quelle und jedes Blatt hat sein Gespräch; es bleibt in der Bibliothek. Nichts kommt von selbst "
               "ins Blatt. „Ins Material legen“ legt eine Antwort als Materialblatt ab, als ungeprüft "
               "gekennzeichnet."),
         punkt("KI-Regel",
               "Jedes Projekt hat seine Regel: „KI erlaubt“, „Nach Lernziel“ oder „Keine KI“. Mit „Keine KI“ geht "
               "keine Anfrage hinaus."),
         punkt("Suchbegriffe",
               "Beim Bauen einer Suche schlägt die KI auf Wunsch weitere Begriffe vor; übernommen wird nur, was du "
               "anhakst."),
         punkt("Nachweis",
               "Jede Anfrage steht im KI-Protokoll des Projekts; daraus entsteht die KI-Erklärung für die "
               "Abgabe.")}));
    return liste;
}

}  // namespace

QString Ueberblick::titel() { return QStringLiteral("Was kann Lesewerft?"); }

QString Ueberblick::einleitung() {
    return QStringLiteral(
        "Lesewerft begleitet deine wissenschaftliche Arbeit in der Pflege, von der Frage bis zur Abgabe. Alles "
        "liegt in einem Fenster: links der Wegweiser, in der Mitte deine Arbeit, rechts das Beiblatt. Oben wechselst "
        "du zwischen den Werkstätten Übersicht, Literatur, Atlas, Schreiben und Abgabe; wer selbst Interviews führt, "
        "schaltet „Daten“ dazu, eine Stellungnahme hat „Gesetz“.");
}

const std::vector<Ueberblickabschnitt>& Ueberblick::abschnitte() {
    static const std::vector<Ueberblickabschnitt> liste = baueAbschnitte();
    return liste;
}

const std::vector<Ueberblickpunkt>& Ueberblick::kuerzel() {
    static const std::vector<Ueberblickpunkt> liste = [] {
        std::vector<Ueberblickpunkt> mit;
        for (const auto& a : abschnitte())
            for (const auto& p : a.punkte)
                if (p.kuerzel) mit.push_back(p);
        return mit;
    }();
    return liste;
}

QString rundgangSchluss() { return QStringLiteral("Den Rundgang findest du jederzeit unter Hilfe › Rundgang."); }

}  // namespace LesewerftKern
