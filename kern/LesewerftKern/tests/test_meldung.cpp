// Every error's German sentence, byte for byte, and the causes of database
// and file failures.
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "Rechenkern.hpp"
#include "hilfen.hpp"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <typeinfo>

using namespace LesewerftKern;

namespace {

struct Fall {
    const char* name;
    std::function<std::exception_ptr()> fehler;
    const char* satz;  // UTF-8; none where the kernel's sentence is checked apart
};

template <class E, class... A>
std::function<std::exception_ptr()> als(A... args) {
    return [=] { return std::make_exception_ptr(E(args...)); };
}

const char* const kAllgemein = "Die Bibliothek ließ sich nicht lesen oder speichern.";
const char* const kDatei = "Eine Datei ließ sich nicht lesen oder schreiben.";
const char* const kVoll = "Die Platte ist voll.";
const char* const kRechte = "Für diese Datei oder diesen Ordner fehlen die Rechte.";
const char* const kRest = "Der Rechenkern konnte das nicht verarbeiten.";

const std::vector<Fall>& faelle() {
    static const std::vector<Fall> liste = {
        {"betreut schlägt den Code", als<ProjektBetreut>(SQLITE_FULL),
         "Du betreust dieses Projekt. Ändern können alle, die mitschreiben; Randnotizen gehen."},
        {"Platte voll", als<Datenbankfehler>(SQLITE_FULL, std::optional<std::string>()), kVoll},
        {"keine Rechte", als<Datenbankfehler>(SQLITE_PERM, std::optional<std::string>()), kRechte},
        {"nur lesbar", als<Datenbankfehler>(SQLITE_READONLY_DBMOVED, std::optional<std::string>()), kRechte},
        {"nicht erlaubt", als<Datenbankfehler>(SQLITE_AUTH, std::optional<std::string>()), kRechte},
        {"keine Datenbank", als<Datenbankfehler>(SQLITE_NOTADB, std::optional<std::string>()),
         "Die Datei ist beschädigt."},
        {"kaputter Index", als<Datenbankfehler>(SQLITE_CORRUPT_INDEX, std::optional<std::string>("x")),
         "Die Datei ist beschädigt."},
        {"besetzt", als<Datenbankfehler>(SQLITE_BUSY, std::optional<std::string>()), kAllgemein},
        {"Einschränkung", als<Datenbankfehler>(SQLITE_CONSTRAINT_TRIGGER, std::optional<std::string>("nein")),
         kAllgemein},
        {"Datei: Platte voll", als<Dateifehler>(Dateifehler::fileWriteOutOfSpace, QString()), kVoll},
        {"Datei: keine Schreibrechte", als<Dateifehler>(Dateifehler::fileWriteNoPermission, QString()), kRechte},
        {"Datei: keine Leserechte", als<Dateifehler>(Dateifehler::fileReadNoPermission, QString()), kRechte},
        {"Datei: schreibgeschützt", als<Dateifehler>(Dateifehler::fileWriteVolumeReadOnly, QString()),
         "Das Laufwerk ist schreibgeschützt."},
        {"Datei fehlt", als<Dateifehler>(Dateifehler::fileNoSuchFile, QString()),
         "Eine Datei oder ein Ordner fehlt."},
        {"Datei fehlt beim Lesen", als<Dateifehler>(Dateifehler::fileReadNoSuchFile, QString()),
         "Eine Datei oder ein Ordner fehlt."},
        {"Datei beschädigt", als<Dateifehler>(Dateifehler::fileReadCorruptFile, QString()), kDatei},
        {"Datei gibt es schon", als<Dateifehler>(Dateifehler::fileWriteFileExists, QString()), kDatei},
        {"Lesefehler", als<Lesefehler>(QStringLiteral("Diese Tabelle ist leer.")), "Diese Tabelle ist leer."},
        {"OhneTitel", als<OhneTitel>(), "Eintrag ohne Titel"},
        {"Abruf: Dienst gestört", als<Abruffehler>(Abruffehler::Fall(Abruffehler::Dienststoerung{503})),
         "Dienst gestört (503)"},
        {"Abruf: Schlüssel", als<Abruffehler>(Abruffehler::Fall(Abruffehler::SchluesselAbgelehnt{QStringLiteral("S")})),
         "S"},
        {"Abruf: nicht gefunden", als<Abruffehler>(Abruffehler::Fall(Abruffehler::NichtGefunden{})),
         "Nicht gefunden"},
        {"Abruf: kein Netz", als<Abruffehler>(Abruffehler::Fall(Abruffehler::KeinNetz{})), "Kein Netz"},
        {"Abruf: unlesbar", als<Abruffehler>(Abruffehler::Fall(Abruffehler::Unlesbar{})), "Antwort unlesbar"},
        {"BudgetReichtNicht", als<BudgetReichtNicht>(QStringLiteral("Satz."), QStringLiteral("kurz")), "Satz."},
        {"ZuVieleAnfragen", als<ZuVieleAnfragen>(QStringLiteral("Warte.")), "Warte."},
        {"OhneKennung", als<OhneKennung>(), "Diese Quelle hat weder DOI noch PMID."},
        {"AngabenVeraendert", als<AngabenVeraendert>(),
         "Die Angaben haben sich inzwischen geändert. Hol sie noch einmal."},
        {"SteckbriefVeraendert", als<SteckbriefVeraendert>(),
         "Das Feld hat sich inzwischen geändert oder seine Quelle ist nicht mehr da. Nichts ist überschrieben; "
         "trag deinen Text noch einmal ein."},
        {"StilFehlt", als<StilFehlt>(), "Die Datei dieses Zitierstils fehlt."},
        {"DoppelteKennung im Papierkorb", als<DoppelteKennung>(QStringLiteral("OpenAlex-Kennung"), true),
         "Diese OpenAlex-Kennung trägt schon eine Quelle im Papierkorb."},
        {"DoppelteKennung anderswo", als<DoppelteKennung>(QStringLiteral("DOI"), false),
         "Diese DOI trägt schon eine andere Quelle."},
        {"KeineSicherung", als<KeineSicherung>(), "In diesem Ordner liegt keine Bibliothek von Lesewerft."},
        {"SicherungIstBibliothek", als<SicherungIstBibliothek>(),
         "Das ist der Ordner der Bibliothek selbst, keine Sicherung."},
        {"TextNichtLeer", als<TextNichtLeer>(), "Dieses Projekt hat schon Blätter."},
        {"BlattFehlt", als<BlattFehlt>(), "Dieses Blatt gibt es nicht mehr."},
        {"VerschiedeneArten", als<VerschiedeneArten>(), "Nur Blätter derselben Art lassen sich zusammenführen."},
        {"NichtZusammenfuehrbar", als<NichtZusammenfuehrbar>(),
         "Diese zwei Quellen lassen sich nicht zusammenführen."},
        {"BehalteneGeaendert", als<BehalteneGeaendert>(),
         "Das Zusammenführen lässt sich nicht mehr widerrufen. Die behaltene Quelle hat sich seitdem geändert."},
        {"SichtungGeaendert einer", als<SichtungGeaendert>(false),
         "Das lässt sich nicht mehr widerrufen. Die Sichtung dieser Quelle hat sich seitdem geändert."},
        {"SichtungGeaendert mehrerer", als<SichtungGeaendert>(true),
         "Das lässt sich nicht mehr widerrufen. Die Sichtung einer dieser Quellen hat sich seitdem geändert."},
        {"BereichNichtLeer", als<BereichNichtLeer>(),
         "In diesem Bereich liegen noch Blätter. Leg sie zuerst in einen anderen Bereich oder in den Papierkorb."},
        {"ArbeitBleibt", als<ArbeitBleibt>(), "\xE2\x80\x9E" "Arbeit\xE2\x80\x9C gehört zu jedem Projekt und bleibt offen."},
        {"LeererName", als<LeererName>(), "Gib dem Bereich einen Namen."},
        {"BereichGibtEs", als<BereichGibtEs>(),
         "Einen Bereich mit diesem Namen gibt es schon. Gib ihm einen anderen Namen."},
        {"EinsetzenAngefangen", als<EinsetzenAngefangen>(), "Ein angefangenes Einsetzen muss erst fertig werden."},
        {"PlatzhalterImText", als<PlatzhalterImText>(),
         "Darin steht ein Platzhalter ohne Beleg. Dein Text bleibt hier stehen. Setz den Beleg an dieser Stelle "
         "neu ein, dann wird wieder gesichert."},
        {"KeineKopieVorDemUmbau", als<KeineKopieVorDemUmbau>(),
         "Lesewerft wollte deine Bibliothek auf den neuen Stand bringen, konnte vorher aber keine Sicherungskopie "
         "anlegen. Darum hat es nichts verändert. Schaff Platz auf dem Laufwerk und öffne Lesewerft noch einmal."},
        {"NeuereBibliothek", als<NeuereBibliothek>(),
         "Diese Bibliothek wurde schon mit einer neueren Fassung von Lesewerft geöffnet. Mit dieser Fassung bleibt "
         "sie zu, damit nichts durcheinandergerät. Öffne sie mit der neueren Fassung."},
        {"KennungMitgeliefert", als<KennungMitgeliefert>(QStringLiteral("casp")),
         "Die Kennung \xE2\x80\x9E" "casp\xE2\x80\x9C gehört zu einem mitgelieferten Bogen. Gib deinem Bogen eine "
         "eigene Kennung."},
        {"NichtGefunden", als<NichtGefunden>(std::string("quelle")), kAllgemein},
        {"LeeresSchlagwort", als<LeeresSchlagwort>(), kRest},
        {"Pflichtangabe", als<Pflichtangabe>(), "Eine Pflichtangabe fehlt."},
        {"Abgebrochen", als<Abgebrochen>(), "Der Vorgang wurde abgebrochen."},
        {"ZuGrossFuerWord", als<ZuGrossFuerWord>(),
         "Das Dokument ist zu gro\xC3\x9F f\xC3\xBCr eine Word-Datei. Nimm weniger oder kleinere Abbildungen."},
        {"ProgrammNichtStartbar", als<ProgrammNichtStartbar>(QStringLiteral("/usr/bin/soffice")),
         "\xE2\x80\x9E/usr/bin/soffice\xE2\x80\x9C lie\xC3\x9F sich nicht starten."},
        {"PdfAFehler nicht installiert", als<PdfAFehler>(PdfAFehler::nichtInstalliert),
         "LibreOffice ist nicht installiert."},
        {"PdfAFehler kein PDF", als<PdfAFehler>(PdfAFehler::keinPdf), "LibreOffice hat kein PDF geschrieben."},
        {"PdfAFehler keine Antwort", als<PdfAFehler>(PdfAFehler::keineAntwort),
         "LibreOffice hat nicht rechtzeitig geantwortet."},
        {"PdfAFehler Anführungszeichen", als<PdfAFehler>(PdfAFehler::anfuehrungszeichen),
         "Der Ordner f\xC3\xBCr Zwischendateien enth\xC3\xA4lt ein Anf\xC3\xBChrungszeichen; LibreOffice kann ihn "
         "nicht nutzen."},
        {"KeinPdf", als<KeinPdf>(), "Diese Datei ist kein PDF."},
        {"PdfSchonDa", als<PdfSchonDa>(2), "Diese Quelle hat schon ein PDF."},
        {"KeinIch", als<KeinIch>(),
         "Lesewerft weiß noch nicht, wer du bist. Trag deinen Namen in den Einstellungen ein."},
        {"Rechenfehler des Kerns",
         als<Rechenkern::Rechenfehler>(Rechenkern::Rechenfehler::Fall(Rechenkern::Rechenfehler::Daten{"Satz."})),
         kRest},
        {"DiktatFehler des Kerns",
         als<Rechenkern::DiktatFehler>(Rechenkern::DiktatFehler::Fall(Rechenkern::DiktatFehler::Modell{"kaputt"})),
         kRest},
        {"ZitierFehler des Kerns",
         als<Rechenkern::ZitierFehler>(Rechenkern::ZitierFehler::Fall(Rechenkern::ZitierFehler::UnbekannteQuelle{"Q1"})),
         nullptr},
        {"KiFehler des Kerns", als<Rechenkern::KiFehler>(Rechenkern::KiFehler::Fall(Rechenkern::KiFehler::OhneKi{})),
         nullptr},
        {"Verbundfehler des Kerns",
         als<Rechenkern::Verbundfehler>(Rechenkern::Verbundfehler::Fall(Rechenkern::Verbundfehler::Unlesbar{"x"})),
         kRest},
        {"ungebaute Kernfunktion",
         als<Rechenkern::KernelBoundaryError>(Rechenkern::KernelBoundaryError::kernelFunctionNotBuilt,
                                              std::string("fachdatenbanken")),
         "\xE2\x80\x9E" "fachdatenbanken\xE2\x80\x9C ist in dieser Fassung von Lesewerft noch nicht gebaut."},
        {"Panik des Kerns",
         als<Rechenkern::KernelBoundaryError>(Rechenkern::KernelBoundaryError::kernelPanic, std::string("kaputt")),
         kRest},
        {"fremde Ausnahme", als<std::runtime_error>("intern"), kRest},
    };
    return liste;
}

}  // namespace

TEST(Meldung, JederFehlerHatSeinenSatz) {
    for (const Fall& f : faelle()) {
        SCOPED_TRACE(f.name);
        if (f.satz) {
            EXPECT_EQ(meldung(f.fehler()).toUtf8(), QByteArray(f.satz));
        }
    }
}

TEST(Meldung, KernfehlerSprichtDerKern) {
    const Rechenkern::ZitierFehler zitier(Rechenkern::ZitierFehler::UnbekannteQuelle{"Q1"});
    EXPECT_EQ(meldung(zitier), QString::fromStdString(Rechenkern::fehlermeldung(zitier)));
    EXPECT_TRUE(meldung(zitier).contains(QStringLiteral("Q1")));
    const Rechenkern::KiFehler ki(Rechenkern::KiFehler::OhneKi{});
    EXPECT_EQ(meldung(ki), QString::fromStdString(Rechenkern::kiFehlersatz(ki)));
}

TEST(Meldung, UrsacheNurBeiDatenbankUndDatei) {
    EXPECT_EQ(ursache(Datenbankfehler(SQLITE_BUSY)), std::nullopt);
    EXPECT_EQ(ursache(Dateifehler(Dateifehler::fileReadCorruptFile)), std::nullopt);
    EXPECT_EQ(ursache(OhneTitel()), std::nullopt);
    EXPECT_EQ(ursache(ProjektBetreut(SQLITE_IOERR_WRITE)),
              std::optional<QString>(
                  QStringLiteral("Du betreust dieses Projekt. Ändern können alle, die mitschreiben; Randnotizen gehen.")));
    EXPECT_EQ(meldung(std::exception_ptr()), QStringLiteral("Der Rechenkern konnte das nicht verarbeiten."));
}

namespace {

// The unqualified name of the error's dynamic type.
std::string artname(std::exception_ptr p) {
    try {
        std::rethrow_exception(p);
    } catch (const std::exception& e) {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                    std::free);
        std::string s = status == 0 ? name.get() : typeid(e).name();
        const auto p = s.rfind("::");
        return p == std::string::npos ? s : s.substr(p + 2);
    }
    return {};
}

std::set<std::string> namenAus(const char* pfad, const std::regex& muster) {
    std::ifstream datei(pfad);
    std::stringstream text;
    text << datei.rdbuf();
    const std::string s = text.str();
    std::set<std::string> namen;
    for (std::sregex_iterator it(s.begin(), s.end(), muster), ende; it != ende; ++it) namen.insert((*it)[1].str());
    return namen;
}

}  // namespace

// Every error kind the core declares and every error enum of the kernel has
// a case in the table above: a new kind without a sentence fails here.
TEST(Meldung, DieTabelleKenntJedeFehlerart) {
    std::set<std::string> inDerTabelle;
    for (const Fall& f : faelle()) inDerTabelle.insert(artname(f.fehler()));

    const std::set<std::string> kern =
        namenAus(FEHLER_KOPF, std::regex(R"((?:struct|class)\s+(\w+)\s*:\s*(?:public\s+)?\w*fehler\b)",
                                         std::regex::icase));
    ASSERT_GT(kern.size(), 30u);
    for (const std::string& art : kern) EXPECT_TRUE(inDerTabelle.count(art)) << art << " has no case";

    const std::set<std::string> kernel = namenAus(SCHNITTSTELLE, std::regex(R"((?:^|\n)error\s+(\w+))"));
    EXPECT_EQ(kernel, std::set<std::string>(kernelfehlerarten().begin(), kernelfehlerarten().end()));
    for (const std::string& art : kernel) EXPECT_TRUE(inDerTabelle.count(art)) << art << " has no case";
}
