// The window state's operations that move the window from place to place:
// reading a source, opening and leaving search places, screening, the jump
// from a sheet into a PDF, switching and opening projects, and the questions
// the shell and the menus ask of the window.
#include "Fenster/Fensterstand.hpp"

#include "Dienste/Vorgaben.hpp"

using LesewerftKern::Eintragung;
using LesewerftKern::Projekt;
using LesewerftKern::Sichtung;
using LesewerftKern::Sortierung;
using LesewerftKern::Werkstatt;
namespace Sortierungen = LesewerftKern::Sortierungen;

void Fensterstand::meldeFehlend(const QString& satz) {
    if (umfeld_) umfeld_->setzeFehler(satz);
    emit fehlerMeldung(satz);
}

void Fensterstand::landeInLiteratur() {
    const auto projekt = umfeld_ ? umfeld_->projekt() : std::nullopt;
    setzeWerkstatt(projekt ? projekt->landet(Werkstatt::literatur) : Werkstatt::literatur);
}

void Fensterstand::stoppeTrefferlauf() {
    if (!trefferlauf_) return;
    QMetaObject::invokeMethod(trefferlauf_.data(), "brichAb");
    setzeTrefferlauf(nullptr);
}

Leseart Fensterstand::leseart(const Eintragung& eintrag) {
    return eintrag.quelle.pdfSeit ? Leseart::pdf : Leseart::angaben;
}

void Fensterstand::lies(const QString& id, Leseart art, std::optional<Literaturreiter> reiter) {
    setzeZurueckZumBlatt(std::nullopt);
    setzeAuswahl({id});
    setzeGelesen(id);
    setzeLeseart(art);
    if (reiter)
        setzeLiteraturreiter(*reiter);
    else if (art == Leseart::pdf && literaturreiter_ == Literaturreiter::angaben)
        // A PDF opens on its quotations unless the caller asked for a tab.
        setzeLiteraturreiter(Literaturreiter::zitate);
}

void Fensterstand::lies(const QString& id, const QString& art, const QString& reiter) {
    const auto leseart = leseartAusName(art);
    if (!leseart || id.isEmpty()) return;
    lies(id, *leseart, Literaturreiters::ausRawValue(reiter));
}

void Fensterstand::waehleZurueckgelegte(const QStringList&) {
    if (papierkorbOffen_ && !(umfeld_ && umfeld_->gewaehltesProjekt())) return;
    meldeFehlend(QStringLiteral("Zurückgelegte Quellen wieder auszuwählen ist noch nicht gebaut: "
                                "die gefilterte Quellenliste fehlt noch."));
}

void Fensterstand::oeffne(const Suchort& ort) {
    schliesseLeser();
    schliesseSichten();
    schliessePapierkorb();
    schliesseEvidenztabelle();
    setzeBegriffsauswahl(std::nullopt);
    stoppeTrefferlauf();
    switch (ort.fall) {
    case Suchort::Fall::treffer: {
        QObject* lauf = trefferlaufBauer_ ? trefferlaufBauer_() : nullptr;
        setzeLetzteSuche(ort.id);
        setzeSuchauswahl(ort.id);
        if (lauf) setzeTrefferlauf(lauf);
        else meldeFehlend(QStringLiteral("Die Trefferliste ist noch nicht gebaut."));
        break;
    }
    case Suchort::Fall::suche:
        setzeLetzteSuche(ort.id);
        setzeSuchauswahl(ort.id);
        break;
    case Suchort::Fall::alle:
    case Suchort::Fall::vorschlaege: break;
    }
    setzeSuchort(ort);
}

void Fensterstand::oeffneSuchort(const QString& fall, const QString& id) {
    if (fall == QLatin1String("alle")) oeffne(Suchort::alle());
    else if (fall == QLatin1String("vorschlaege")) oeffne(Suchort::vorschlaege());
    else if (fall == QLatin1String("suche") && !id.isEmpty()) oeffne(Suchort::suche(id));
    else if (fall == QLatin1String("treffer") && !id.isEmpty()) oeffne(Suchort::treffer(id));
}

void Fensterstand::schliesseSuche() {
    setzeSuchort(std::nullopt);
    setzeBegriffsauswahl(std::nullopt);
    stoppeTrefferlauf();
}

void Fensterstand::oeffneSichten(const std::optional<QString>& bei) {
    schliesseLeser();
    schliesseEvidenztabelle();
    schliesseSuche();
    aendereFilter([](Literaturfilter& f) { f.setzeSichtung(Sichtung::offen); });
    if (bei) setzeAuswahl({*bei});
    setzeSichten(true);
}

void Fensterstand::oeffneSichten(const QString& bei) {
    oeffneSichten(bei.isEmpty() ? std::nullopt : std::optional<QString>(bei));
}

bool Fensterstand::schalteKurzblick() {
    meldeFehlend(QStringLiteral("Der Kurzblick auf eine Quelle ist noch nicht gebaut."));
    return false;
}

void Fensterstand::zeigeImPdf(const QString& id, std::optional<int> seite, const std::optional<QString>& markierung,
                              const QString& vonBlatt) {
    schliesseSichten();
    schliessePapierkorb();
    schliesseEvidenztabelle();
    schliesseSuche();
    landeInLiteratur();
    Leseart art = Leseart::angaben;
    if (umfeld_)
        for (const auto& e : umfeld_->eintraege())
            if (e.quelle.id == id) {
                art = leseart(e);
                break;
            }
    lies(id, art, Literaturreiter::zitate);
    setzeLeseSprung(Lesesprung{seite, markierung});
    setzeZurueckZumBlatt(vonBlatt);
}

void Fensterstand::holeVolltext(const QString&) {
    meldeFehlend(QStringLiteral("Der Volltextabruf ist noch nicht gebaut."));
}

void Fensterstand::holeVolltexte(const QStringList&) {
    meldeFehlend(QStringLiteral("Der Volltextabruf ist noch nicht gebaut."));
}

void Fensterstand::wechsle(const std::optional<Projekt>& projekt) {
    setzeMitProjekt(projekt.has_value());
    if (!projekt) {
        // Written back even when unchanged, so an unknown stored value is
        // replaced by the default.
        setzeSortierung(Sortierungen::ausRawValue(Vorgaben::text(QStringLiteral("sortierung"), QString()))
                            .value_or(Sortierung::hinzugefuegt));
    } else {
        setzeBibliothekOhneProjekt(false);
    }
    setzeSchlagwortsuche(std::nullopt);
    setzeFilter(Literaturfilter{});
    setzeAuswahl({});
    schliesseLeser();
    schliesseSichten();
    setzeSichtungsquelle(std::nullopt);
    schliessePapierkorb();
    schliesseEvidenztabelle();
    schliesseSuche();
    setzeLetzteSuche(std::nullopt);
    setzeSuchauswahl(std::nullopt);
    setzeVorschlagsauswahl(std::nullopt);
    setzeWerkstatt(projekt ? projekt->landet(werkstatt_) : Werkstatt::literatur);
}

void Fensterstand::wechsle() { wechsle(umfeld_ ? umfeld_->projekt() : std::nullopt); }

void Fensterstand::oeffneProjekt(const std::optional<QString>& id) {
    if (!umfeld_) return;
    const bool willkommen = umfeld_->projekte().empty() && !bibliothekOhneProjekt_;
    const auto gewaehlt = umfeld_->gewaehltesProjekt();
    if (id && gewaehlt == id) return;
    if (!id && !gewaehlt && !willkommen) return;
    setzeBibliothekOhneProjekt(!id.has_value());
    umfeld_->setzeGewaehltesProjekt(id);
    wechsle(umfeld_->projekt());
    steigeWiederEin(umfeld_->wiederlage(), true);
}

void Fensterstand::oeffneProjekt(const QVariant& id) {
    const QString text = (id.isValid() && !id.isNull()) ? id.toString() : QString();
    oeffneProjekt(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}

bool Fensterstand::liestPdf() const {
    if (!umfeld_) return false;
    if (umfeld_->projekt() && werkstatt_ != Werkstatt::literatur) return false;
    const auto eintrag = umfeld_->gelesen(gelesen_);
    return eintrag && zeigt(*eintrag) == Leseart::pdf;
}

std::optional<Leseart> Fensterstand::zeigt(const Eintragung& eintrag) const {
    if (!gelesen_ || *gelesen_ != eintrag.quelle.id) return std::nullopt;
    if (leseart_ == Leseart::angaben) return Leseart::angaben;
    return leseart(eintrag);
}

bool Fensterstand::filterbar() const {
    if (nurBlatt_) return false;
    if (blatt_) return false;
    const bool projekte = umfeld_ && !umfeld_->projekte().empty();
    if (!projekte && !bibliothekOhneProjekt_) return false;
    if (schreibt()) return wegweiserOffen_;
    const auto projekt = umfeld_ ? umfeld_->projekt() : std::nullopt;
    const auto gewaehlt = umfeld_ ? umfeld_->gewaehltesProjekt() : std::nullopt;
    if (projekt && werkstatt_ != Werkstatt::literatur) return false;
    const bool liest = umfeld_ && umfeld_->gelesen(gelesen_).has_value();
    if (liest) return false;
    if (suchort_ && gewaehlt) return false;
    if (papierkorbOffen_ && !gewaehlt) return false;
    const bool zeigtSichten = sichten_ && projekt && !liest && !suchort_ && !evidenztabelleOffen_ &&
                              !(umfeld_ && umfeld_->schreibtischNurLesen());
    if (zeigtSichten) return false;
    if (evidenztabelleOffen_) return !gewaehlt;
    return true;
}

std::optional<QString> Fensterstand::nurBlattGrund() const {
    if (liestPdf()) return gelesen_;
    if (werkstatt_ == Werkstatt::text && umfeld_) {
        const auto projekt = umfeld_->projekt();
        if (projekt && !umfeld_->zeigtVerzeichnis() && umfeld_->gewaehltesBlatt()) return projekt->id;
    }
    return std::nullopt;
}

QVariant Fensterstand::nurBlattGrundWert() const {
    const auto grund = nurBlattGrund();
    return grund ? QVariant(*grund) : QVariant();
}
