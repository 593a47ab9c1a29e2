// Every sentence of the core's errors, in one file so that the wording stays
// in one place.
#include "LesewerftKern/Grund/Meldung.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"
#include "Rechenkern.hpp"

#include <sqlite3.h>

namespace LesewerftKern {

namespace {

const QString kVoll = QStringLiteral("Die Platte ist voll.");
const QString kRechte = QStringLiteral("Für diese Datei oder diesen Ordner fehlen die Rechte.");
const QString kRest = QStringLiteral("Der Rechenkern konnte das nicht verarbeiten.");

QString ausKern(const std::string& satz) { return QString::fromStdString(satz); }

// ------------------------------------------------------- kernel errors
//
// One overload per error enum of the kernel; the list below names them all,
// so an enum in the list without an overload does not compile.

QString kernelsatz(const Rechenkern::ZitierFehler& f) { return ausKern(Rechenkern::fehlermeldung(f)); }
QString kernelsatz(const Rechenkern::KiFehler& f) { return ausKern(Rechenkern::kiFehlersatz(f)); }
// These three have no sentence here: the search asks `verbundFehlersatz`
// itself, the statistics screen shows `grund`, dictation shows the speech
// library's text. Reaching `meldung`, they get the general sentence.
QString kernelsatz(const Rechenkern::Verbundfehler&) { return kRest; }
QString kernelsatz(const Rechenkern::Rechenfehler&) { return kRest; }
QString kernelsatz(const Rechenkern::DiktatFehler&) { return kRest; }

template <class... K>
struct Kernelfehler {
    static std::optional<QString> satz(const std::exception& fehler) {
        std::optional<QString> ergebnis;
        ((ergebnis || !dynamic_cast<const K*>(&fehler) ? void()
                                                        : void(ergebnis = kernelsatz(static_cast<const K&>(fehler)))),
         ...);
        return ergebnis;
    }
};

using AlleKernelfehler = Kernelfehler<Rechenkern::ZitierFehler, Rechenkern::KiFehler, Rechenkern::Verbundfehler,
                                      Rechenkern::Rechenfehler, Rechenkern::DiktatFehler>;

// The binding's own failures: a call of a kernel function that is not built
// yet names the function; any other failure of the boundary gets the general
// sentence.
std::optional<QString> grenzsatz(const std::exception& fehler) {
    auto* f = dynamic_cast<const Rechenkern::KernelBoundaryError*>(&fehler);
    if (!f) return std::nullopt;
    if (f->errorCase() == Rechenkern::KernelBoundaryError::kernelFunctionNotBuilt)
        return QStringLiteral("\u201E") + QString::fromStdString(f->function()) +
               QStringLiteral("\u201C ist in dieser Fassung von Lesewerft noch nicht gebaut.");
    return kRest;
}

}  // namespace

const std::vector<std::string>& kernelfehlerarten() {
    static const std::vector<std::string> namen = {"ZitierFehler", "KiFehler", "Verbundfehler", "Rechenfehler",
                                                   "DiktatFehler"};
    return namen;
}

// ------------------------------------------------------------- causes

std::optional<QString> Datenbankfehler::ursache() const {
    switch (code()) {
    case SQLITE_FULL:
        return kVoll;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
        return kRechte;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return QStringLiteral("Die Datei ist beschädigt.");
    default:
        return std::nullopt;
    }
}

// The lock speaks whatever code SQLite reports for the abort.
std::optional<QString> ProjektBetreut::ursache() const {
    return QStringLiteral("Du betreust dieses Projekt. Ändern können alle, die mitschreiben; Randnotizen gehen.");
}

std::optional<QString> Dateifehler::ursache() const {
    switch (code()) {
    case fileWriteOutOfSpace:
        return kVoll;
    case fileWriteNoPermission:
    case fileReadNoPermission:
        return kRechte;
    case fileWriteVolumeReadOnly:
        return QStringLiteral("Das Laufwerk ist schreibgeschützt.");
    case fileNoSuchFile:
    case fileReadNoSuchFile:
        return QStringLiteral("Eine Datei oder ein Ordner fehlt.");
    default:
        return std::nullopt;
    }
}

std::optional<QString> ursache(const std::exception& fehler) {
    if (auto* k = dynamic_cast<const Kernfehler*>(&fehler)) return k->ursache();
    return std::nullopt;
}

// ---------------------------------------------------------- sentences

QString Datenbankfehler::meldung() const {
    return ursache().value_or(QStringLiteral("Die Bibliothek ließ sich nicht lesen oder speichern."));
}
QString Dateifehler::meldung() const {
    return ursache().value_or(QStringLiteral("Eine Datei ließ sich nicht lesen oder schreiben."));
}
QString Lesefehler::meldung() const { return satz; }
QString OhneTitel::meldung() const { return QStringLiteral("Eintrag ohne Titel"); }

QString Abruffehler::meldung() const {
    struct Satz {
        QString operator()(const Dienststoerung& d) const {
            return QStringLiteral("Dienst gestört (") + QString::number(d.status) + QStringLiteral(")");
        }
        QString operator()(const SchluesselAbgelehnt& s) const { return s.text; }
        QString operator()(const NichtGefunden&) const { return QStringLiteral("Nicht gefunden"); }
        QString operator()(const KeinNetz&) const { return QStringLiteral("Kein Netz"); }
        QString operator()(const Unlesbar&) const { return QStringLiteral("Antwort unlesbar"); }
    };
    return std::visit(Satz{}, fall);
}

QString BudgetReichtNicht::meldung() const { return satz; }
QString ZuVieleAnfragen::meldung() const { return satz; }
QString OhneKennung::meldung() const { return QStringLiteral("Diese Quelle hat weder DOI noch PMID."); }
QString AngabenVeraendert::meldung() const {
    return QStringLiteral("Die Angaben haben sich inzwischen geändert. Hol sie noch einmal.");
}
QString SteckbriefVeraendert::meldung() const {
    return QStringLiteral("Das Feld hat sich inzwischen geändert oder seine Quelle ist nicht mehr da. "
                          "Nichts ist überschrieben; trag deinen Text noch einmal ein.");
}
QString StilFehlt::meldung() const { return QStringLiteral("Die Datei dieses Zitierstils fehlt."); }
QString DoppelteKennung::meldung() const {
    return QStringLiteral("Diese ") + feld + QStringLiteral(" trägt schon ") +
           (imPapierkorb ? QStringLiteral("eine Quelle im Papierkorb") : QStringLiteral("eine andere Quelle")) +
           QStringLiteral(".");
}
QString KeineSicherung::meldung() const {
    return QStringLiteral("In diesem Ordner liegt keine Bibliothek von Lesewerft.");
}
QString SicherungIstBibliothek::meldung() const {
    return QStringLiteral("Das ist der Ordner der Bibliothek selbst, keine Sicherung.");
}
QString TextNichtLeer::meldung() const { return QStringLiteral("Dieses Projekt hat schon Blätter."); }
QString BlattFehlt::meldung() const { return QStringLiteral("Dieses Blatt gibt es nicht mehr."); }
QString VerschiedeneArten::meldung() const {
    return QStringLiteral("Nur Blätter derselben Art lassen sich zusammenführen.");
}
QString NichtZusammenfuehrbar::meldung() const {
    return QStringLiteral("Diese zwei Quellen lassen sich nicht zusammenführen.");
}
QString BehalteneGeaendert::meldung() const {
    return QStringLiteral("Das Zusammenführen lässt sich nicht mehr widerrufen. "
                          "Die behaltene Quelle hat sich seitdem geändert.");
}
QString SichtungGeaendert::meldung() const {
    return QStringLiteral("Das lässt sich nicht mehr widerrufen. Die Sichtung ") +
           (mehrere ? QStringLiteral("einer dieser Quellen") : QStringLiteral("dieser Quelle")) +
           QStringLiteral(" hat sich seitdem geändert.");
}
QString BereichNichtLeer::meldung() const {
    return QStringLiteral("In diesem Bereich liegen noch Blätter. "
                          "Leg sie zuerst in einen anderen Bereich oder in den Papierkorb.");
}
QString ArbeitBleibt::meldung() const {
    return QStringLiteral("\u201EArbeit\u201C gehört zu jedem Projekt und bleibt offen.");
}
QString LeererName::meldung() const { return QStringLiteral("Gib dem Bereich einen Namen."); }
QString BereichGibtEs::meldung() const {
    return QStringLiteral("Einen Bereich mit diesem Namen gibt es schon. Gib ihm einen anderen Namen.");
}
QString EinsetzenAngefangen::meldung() const {
    return QStringLiteral("Ein angefangenes Einsetzen muss erst fertig werden.");
}
QString PlatzhalterImText::meldung() const {
    return QStringLiteral("Darin steht ein Platzhalter ohne Beleg. Dein Text bleibt hier stehen. "
                          "Setz den Beleg an dieser Stelle neu ein, dann wird wieder gesichert.");
}
QString KeineKopieVorDemUmbau::meldung() const {
    return QStringLiteral("Lesewerft wollte deine Bibliothek auf den neuen Stand bringen, konnte vorher aber "
                          "keine Sicherungskopie anlegen. Darum hat es nichts verändert. Schaff Platz auf dem "
                          "Laufwerk und öffne Lesewerft noch einmal.");
}
QString NeuereBibliothek::meldung() const {
    return QStringLiteral("Diese Bibliothek wurde schon mit einer neueren Fassung von Lesewerft geöffnet. "
                          "Mit dieser Fassung bleibt sie zu, damit nichts durcheinandergerät. "
                          "Öffne sie mit der neueren Fassung.");
}
// The empty keyword only stops an action; its callers catch it and show
// nothing, so it has no sentence of its own.
QString LeeresSchlagwort::meldung() const { return kRest; }
QString KennungMitgeliefert::meldung() const {
    return QStringLiteral("Die Kennung \u201E") + kennung +
           QStringLiteral("\u201C gehört zu einem mitgelieferten Bogen. Gib deinem Bogen eine eigene Kennung.");
}
QString Pflichtangabe::meldung() const { return QStringLiteral("Eine Pflichtangabe fehlt."); }
QString KeinPdf::meldung() const { return QStringLiteral("Diese Datei ist kein PDF."); }
QString PdfSchonDa::meldung() const { return QStringLiteral("Diese Quelle hat schon ein PDF."); }
QString KeinIch::meldung() const {
    return QStringLiteral("Lesewerft weiß noch nicht, wer du bist. Trag deinen Namen in den Einstellungen ein.");
}

QString Abgebrochen::meldung() const { return QStringLiteral("Der Vorgang wurde abgebrochen."); }
QString ZuGrossFuerWord::meldung() const {
    return QStringLiteral("Das Dokument ist zu groß für eine Word-Datei. Nimm weniger oder kleinere Abbildungen.");
}
QString ProgrammNichtStartbar::meldung() const {
    return QStringLiteral("\u201E") + programm + QStringLiteral("\u201C ließ sich nicht starten.");
}
QString PdfAFehler::meldung() const {
    switch (fall) {
        case nichtInstalliert: return QStringLiteral("LibreOffice ist nicht installiert.");
        case keinPdf: return QStringLiteral("LibreOffice hat kein PDF geschrieben.");
        case keineAntwort: return QStringLiteral("LibreOffice hat nicht rechtzeitig geantwortet.");
        case anfuehrungszeichen:
            return QStringLiteral(
                "Der Ordner für Zwischendateien enthält ein Anführungszeichen; LibreOffice kann ihn nicht nutzen.");
    }
    return QStringLiteral("LibreOffice hat kein PDF geschrieben.");
}

// ------------------------------------------------------------ dispatch

QString meldung(const std::exception& fehler) {
    if (auto* k = dynamic_cast<const Kernfehler*>(&fehler)) return k->meldung();
    if (auto satz = AlleKernelfehler::satz(fehler)) return *satz;
    if (auto satz = grenzsatz(fehler)) return *satz;
    return kRest;
}

QString meldung(std::exception_ptr fehler) {
    try {
        if (fehler) std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        return meldung(e);
    } catch (...) {
    }
    return kRest;
}

}  // namespace LesewerftKern
