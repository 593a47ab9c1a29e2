#include "Meldung.hpp"

#include "Fehler.hpp"
#include "Rechenkern.hpp"

#include <sqlite3.h>

namespace LesewerftKern {

namespace {

const QString kVoll = QStringLiteral("Die Platte ist voll.");
const QString kRechte = QStringLiteral("Für diese Datei oder diesen Ordner fehlen die Rechte.");

QString ausKern(const std::string& satz) { return QString::fromStdString(satz); }

}  // namespace

std::optional<QString> ursache(const std::exception& fehler) {
    if (auto* db = dynamic_cast<const Datenbankfehler*>(&fehler)) {
        // The supervision lock aborts writes with this word, whatever code
        // SQLite reports for the abort.
        if (db->nachricht() && *db->nachricht() == "betreut")
            return QStringLiteral("Du betreust dieses Projekt. Ändern können alle, die mitschreiben; Randnotizen gehen.");
        switch (db->code()) {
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
    if (auto* datei = dynamic_cast<const Dateifehler*>(&fehler)) {
        switch (datei->code()) {
        case Dateifehler::fileWriteOutOfSpace:
            return kVoll;
        case Dateifehler::fileWriteNoPermission:
        case Dateifehler::fileReadNoPermission:
            return kRechte;
        case Dateifehler::fileWriteVolumeReadOnly:
            return QStringLiteral("Das Laufwerk ist schreibgeschützt.");
        case Dateifehler::fileNoSuchFile:
        case Dateifehler::fileReadNoSuchFile:
            return QStringLiteral("Eine Datei oder ein Ordner fehlt.");
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

QString meldung(const std::exception& fehler) {
    // The kinds are tested in this order; the first that matches speaks.
    if (auto* f = dynamic_cast<const Rechenkern::ZitierFehler*>(&fehler))
        return ausKern(Rechenkern::fehlermeldung(*f));
    if (auto* f = dynamic_cast<const Rechenkern::KiFehler*>(&fehler))
        return ausKern(Rechenkern::kiFehlersatz(*f));
    if (dynamic_cast<const Datenbankfehler*>(&fehler))
        return ursache(fehler).value_or(QStringLiteral("Die Bibliothek ließ sich nicht lesen oder speichern."));
    if (dynamic_cast<const Dateifehler*>(&fehler))
        return ursache(fehler).value_or(QStringLiteral("Eine Datei ließ sich nicht lesen oder schreiben."));
    if (auto* f = dynamic_cast<const Lesefehler*>(&fehler)) return f->satz;
    if (dynamic_cast<const OhneTitel*>(&fehler)) return QStringLiteral("Eintrag ohne Titel");
    if (auto* f = dynamic_cast<const Abruffehler*>(&fehler)) return f->meldung();
    if (auto* f = dynamic_cast<const BudgetReichtNicht*>(&fehler)) return f->satz;
    if (auto* f = dynamic_cast<const ZuVieleAnfragen*>(&fehler)) return f->satz;
    if (dynamic_cast<const OhneKennung*>(&fehler)) return QStringLiteral("Diese Quelle hat weder DOI noch PMID.");
    if (dynamic_cast<const AngabenVeraendert*>(&fehler))
        return QStringLiteral("Die Angaben haben sich inzwischen geändert. Hol sie noch einmal.");
    if (dynamic_cast<const SteckbriefVeraendert*>(&fehler))
        return QStringLiteral("Das Feld hat sich inzwischen geändert oder seine Quelle ist nicht mehr da. "
                              "Nichts ist überschrieben; trag deinen Text noch einmal ein.");
    if (dynamic_cast<const StilFehlt*>(&fehler)) return QStringLiteral("Die Datei dieses Zitierstils fehlt.");
    if (auto* f = dynamic_cast<const DoppelteKennung*>(&fehler))
        return QStringLiteral("Diese ") + f->feld + QStringLiteral(" trägt schon ") +
               (f->imPapierkorb ? QStringLiteral("eine Quelle im Papierkorb") : QStringLiteral("eine andere Quelle")) +
               QStringLiteral(".");
    if (dynamic_cast<const KeineSicherung*>(&fehler))
        return QStringLiteral("In diesem Ordner liegt keine Bibliothek von Lesewerft.");
    if (dynamic_cast<const SicherungIstBibliothek*>(&fehler))
        return QStringLiteral("Das ist der Ordner der Bibliothek selbst, keine Sicherung.");
    if (dynamic_cast<const TextNichtLeer*>(&fehler)) return QStringLiteral("Dieses Projekt hat schon Blätter.");
    if (dynamic_cast<const BlattFehlt*>(&fehler)) return QStringLiteral("Dieses Blatt gibt es nicht mehr.");
    if (dynamic_cast<const VerschiedeneArten*>(&fehler))
        return QStringLiteral("Nur Blätter derselben Art lassen sich zusammenführen.");
    if (dynamic_cast<const NichtZusammenfuehrbar*>(&fehler))
        return QStringLiteral("Diese zwei Quellen lassen sich nicht zusammenführen.");
    if (dynamic_cast<const BehalteneGeaendert*>(&fehler))
        return QStringLiteral("Das Zusammenführen lässt sich nicht mehr widerrufen. "
                              "Die behaltene Quelle hat sich seitdem geändert.");
    if (auto* f = dynamic_cast<const SichtungGeaendert*>(&fehler))
        return QStringLiteral("Das lässt sich nicht mehr widerrufen. Die Sichtung ") +
               (f->mehrere ? QStringLiteral("einer dieser Quellen") : QStringLiteral("dieser Quelle")) +
               QStringLiteral(" hat sich seitdem geändert.");
    if (dynamic_cast<const BereichNichtLeer*>(&fehler))
        return QStringLiteral("In diesem Bereich liegen noch Blätter. "
                              "Leg sie zuerst in einen anderen Bereich oder in den Papierkorb.");
    if (dynamic_cast<const ArbeitBleibt*>(&fehler))
        return QStringLiteral("\u201EArbeit\u201C gehört zu jedem Projekt und bleibt offen.");
    if (dynamic_cast<const LeererName*>(&fehler)) return QStringLiteral("Gib dem Bereich einen Namen.");
    if (dynamic_cast<const BereichGibtEs*>(&fehler))
        return QStringLiteral("Einen Bereich mit diesem Namen gibt es schon. Gib ihm einen anderen Namen.");
    if (dynamic_cast<const EinsetzenAngefangen*>(&fehler))
        return QStringLiteral("Ein angefangenes Einsetzen muss erst fertig werden.");
    if (dynamic_cast<const PlatzhalterImText*>(&fehler))
        return QStringLiteral("Darin steht ein Platzhalter ohne Beleg. Dein Text bleibt hier stehen. "
                              "Setz den Beleg an dieser Stelle neu ein, dann wird wieder gesichert.");
    if (dynamic_cast<const KeineKopieVorDemUmbau*>(&fehler))
        return QStringLiteral("Lesewerft wollte deine Bibliothek auf den neuen Stand bringen, konnte vorher aber "
                              "keine Sicherungskopie anlegen. Darum hat es nichts verändert. Schaff Platz auf dem "
                              "Laufwerk und öffne Lesewerft noch einmal.");
    if (dynamic_cast<const NeuereBibliothek*>(&fehler))
        return QStringLiteral("Diese Bibliothek wurde schon mit einer neueren Fassung von Lesewerft geöffnet. "
                              "Mit dieser Fassung bleibt sie zu, damit nichts durcheinandergerät. "
                              "Öffne sie mit der neueren Fassung.");
    if (auto* f = dynamic_cast<const KennungMitgeliefert*>(&fehler))
        return QStringLiteral("Die Kennung \u201E") + f->kennung +
               QStringLiteral("\u201C gehört zu einem mitgelieferten Bogen. Gib deinem Bogen eine eigene Kennung.");
    if (auto* f = dynamic_cast<const Rechenkern::KernelBoundaryError*>(&fehler);
        f && f->errorCase() == Rechenkern::KernelBoundaryError::kernelFunctionNotBuilt)
        return QStringLiteral("\u201E") + QString::fromStdString(f->function()) +
               QStringLiteral("\u201C ist in dieser Fassung von Lesewerft noch nicht gebaut.");
    return QStringLiteral("Der Rechenkern konnte das nicht verarbeiten.");
}

QString meldung(std::exception_ptr fehler) {
    try {
        if (fehler) std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        return meldung(e);
    } catch (...) {
    }
    return QStringLiteral("Der Rechenkern konnte das nicht verarbeiten.");
}

}  // namespace LesewerftKern
