#include "Huelle/Sprung/Sprung.hpp"

#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Dienste/Ansage.hpp"
#include "Fenster/Fensterstand.hpp"
#include "Fenster/Stillewache.hpp"

#include "LesewerftKern/Belege/Belegmuster.hpp"
#include "LesewerftKern/Quellen/Kurzlabel.hpp"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStringMatcher>

#include <algorithm>

using LesewerftKern::Werkstatt;
using SprungBereich = Gestaltung::Bereichsfarbe;

namespace {

QString sprungFalte(const QString& text) { return LesewerftKern::gefaltet(text).text; }

QString sprungArtName(Sprungtreffer::Art art) {
    switch (art) {
    case Sprungtreffer::Art::blatt: return QStringLiteral("blatt");
    case Sprungtreffer::Art::quelle: return QStringLiteral("quelle");
    case Sprungtreffer::Art::werkstatt: return QStringLiteral("werkstatt");
    case Sprungtreffer::Art::befehl: return QStringLiteral("befehl");
    case Sprungtreffer::Art::interview: return QStringLiteral("interview");
    case Sprungtreffer::Art::tabelle: return QStringLiteral("tabelle");
    case Sprungtreffer::Art::kategorie: return QStringLiteral("kategorie");
    case Sprungtreffer::Art::rechnung: return QStringLiteral("rechnung");
    case Sprungtreffer::Art::ki: return QStringLiteral("ki");
    }
    return {};
}

struct SprungWerkstattzeile {
    Werkstatt werkstatt;
    const char* zeichen;
    SprungBereich bereich;
};

// The workshops' symbols and colour areas, in the order of the workshops.
const SprungWerkstattzeile& sprungWerkstattzeile(Werkstatt w) {
    static const SprungWerkstattzeile tabelle[] = {
        {Werkstatt::uebersicht, "square.grid.2x2", SprungBereich::uebersicht},
        {Werkstatt::gesetz, "building.columns", SprungBereich::uebersicht},
        {Werkstatt::plan, "map", SprungBereich::uebersicht},
        {Werkstatt::literatur, "book", SprungBereich::literatur},
        {Werkstatt::leinwand, "rectangle.3.group", SprungBereich::uebersicht},
        {Werkstatt::daten, "tablecells", SprungBereich::uebersicht},
        {Werkstatt::auswertung, "circle.grid.3x3", SprungBereich::uebersicht},
        {Werkstatt::text, "pencil", SprungBereich::schreiben},
        {Werkstatt::abgabe, "flag", SprungBereich::abgabe},
    };
    return tabelle[int(w)];
}

struct SprungBefehlszeile {
    Sprungbefehl befehl;
    const char* name;
    const char* titel;
    const char* zeichen;
    SprungBereich bereich;
};

const SprungBefehlszeile& sprungBefehlszeile(Sprungbefehl b) {
    static const SprungBefehlszeile tabelle[] = {
        {Sprungbefehl::neuesBlatt, "neuesBlatt", "Neues Blatt", "plus", SprungBereich::schreiben},
        {Sprungbefehl::quellenHinzufuegen, "quellenHinzufuegen", "Quellen hinzufügen …", "plus", SprungBereich::literatur},
        {Sprungbefehl::exportieren, "exportieren", "Exportieren …", "square.and.arrow.up", SprungBereich::abgabe},
        {Sprungbefehl::neuesProjekt, "neuesProjekt", "Neues Projekt …", "folder.badge.plus", SprungBereich::uebersicht},
        {Sprungbefehl::einstellungen, "einstellungen", "Einstellungen …", "gearshape", SprungBereich::uebersicht},
    };
    return tabelle[int(b)];
}

constexpr Sprungbefehl sprungAlleBefehle[] = {Sprungbefehl::neuesBlatt, Sprungbefehl::quellenHinzufuegen,
                                              Sprungbefehl::exportieren, Sprungbefehl::neuesProjekt,
                                              Sprungbefehl::einstellungen};

const QString sprungBetreut = QStringLiteral(
    "Du betreust dieses Projekt. Ändern können alle, die mitschreiben; du liest und schreibst Randnotizen.");

std::optional<LesewerftKern::Projekt> sprungProjekt(const Arbeitsplatz& a) {
    const auto& id = a.gewaehltesProjekt();
    if (!id) return std::nullopt;
    for (const auto& p : a.projekte())
        if (p.id == *id) return p;
    return std::nullopt;
}

}  // namespace

QString Sprungtreffer::id() const { return sprungArtName(art) + QLatin1Char(':') + ziel; }

QVariantMap Sprungtreffer::fuerAnsicht() const {
    return {{QStringLiteral("id"), id()},          {QStringLiteral("art"), sprungArtName(art)},
            {QStringLiteral("ziel"), ziel},        {QStringLiteral("titel"), titel},
            {QStringLiteral("zusatz"), zusatz},    {QStringLiteral("zeichen"), zeichen},
            {QStringLiteral("bereich"), int(bereich)}};
}

Sprung::Sprung(QObject* eltern) : QObject(eltern) {
    tipppause_.setSingleShot(true);
    tipppause_.setInterval(pause);
    connect(&tipppause_, &QTimer::timeout, this, [this] {
        if (offen_) suche();
    });
}

Sprung::~Sprung() {
    if (filtert_ && qApp) qApp->removeEventFilter(this);
}

void Sprung::setzeText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    emit textGeaendert();
    // Only the text at the end of a typing pause is searched; a closed jump
    // searches nothing (opening searches at once).
    if (offen_) tipppause_.start();
}

void Sprung::setzeGewaehlt(int nr) {
    if (nr == gewaehlt_) return;
    gewaehlt_ = nr;
    emit gewaehltGeaendert();
}

void Sprung::setzeLage(const std::optional<QPointF>& lage) {
    if (lage == lage_) return;
    lage_ = lage;
    emit lageGeaendert();
}

void Sprung::setzeUeberListe(bool wert) {
    if (wert == ueberListe_) return;
    ueberListe_ = wert;
    emit ueberListeGeaendert();
}

void Sprung::setzeArbeitsplatz(Arbeitsplatz* a) {
    if (a == arbeitsplatz_) return;
    arbeitsplatz_ = a;
    emit verbunden();
}

void Sprung::setzeStand(Fensterstand* s) {
    if (s == stand_) return;
    stand_ = s;
    emit verbunden();
}

void Sprung::setzeFeld(QQuickItem* f) {
    if (f == feld_) return;
    feld_ = f;
    emit verbunden();
}

void Sprung::setzeBefehle(QObject* b) {
    if (b == befehle_) return;
    befehle_ = b;
    emit verbunden();
}

void Sprung::setzeTreffer(std::vector<Sprungtreffer> treffer) {
    treffer_ = std::move(treffer);
    emit trefferGeaendert();
}

// ---- opening, searching, moving, closing

void Sprung::oeffne() {
    // Typing in the field keeps the top bar visible.
    if (stand_) stand_->stillewache()->wecke();
    if (offen_) return;
    bestand_ = baueBestand();
    offen_ = true;
    emit offenGeaendert();
    suche();
    if (!klickwaechter_) wacheUeberKlicks();
}

void Sprung::suche() {
    ++suchlaeufe_;
    setzeTreffer(suche(text_, bestand_, kiErlaubt()));
    gewaehlt_ = -1;  // every search selects the first hit again, and says so
    setzeGewaehlt(0);
}

void Sprung::holeFokus() {
    ++fokusWunsch_;
    emit fokusWunschGeaendert();
    oeffne();
}

void Sprung::bewege(int schritt) {
    if (treffer_.empty()) return;
    setzeGewaehlt(std::clamp(gewaehlt_ + schritt, 0, int(treffer_.size()) - 1));
}

void Sprung::springe() {
    if (gewaehlt_ >= 0 && gewaehlt_ < int(treffer_.size())) springe(treffer_[std::size_t(gewaehlt_)]);
}

void Sprung::springeZu(int nr) {
    if (nr >= 0 && nr < int(treffer_.size())) springe(treffer_[std::size_t(nr)]);
}

void Sprung::schliesse() {
    tipppause_.stop();
    const bool warOffen = offen_;
    offen_ = false;
    if (!text_.isEmpty()) {
        text_.clear();
        emit textGeaendert();
    }
    if (!treffer_.empty()) setzeTreffer({});
    setzeGewaehlt(0);
    setzeUeberListe(false);
    endeKlickwaechter();
    if (warOffen) emit offenGeaendert();
}

void Sprung::stelle(bool kompakt) {
    if (kompakt == kompakt_) return;
    schliesse();
    kompakt_ = kompakt;
    emit kompaktGeaendert();
}

void Sprung::miss(QQuickItem* schicht) {
    if (!schicht || !feld_) return;
    if (schicht->window() != feld_->window()) return;
    const QRectF r = feld_->mapRectToItem(schicht, QRectF(0, 0, feld_->width(), feld_->height()));
    // The list is 440 wide in all: 424 of content and 8 of card on each side.
    setzeLage(QPointF(r.right() - 440, r.bottom() + 6));
}

bool Sprung::kiErlaubt() const {
    if (!kiStellung().zeigtKIFunktionen()) return false;
    if (!arbeitsplatz_) return true;
    const auto projekt = sprungProjekt(*arbeitsplatz_);
    if (!projekt) return true;
    return !LesewerftKern::kiRegelSperre(*projekt).has_value();
}

// ---- matching and ranking

std::vector<Sprungtreffer> Sprung::suche(const QString& text, const std::vector<Sprungkandidat>& bestand, bool ki) {
    std::vector<Sprungtreffer> ergebnis;
    const QString anfrage = text.trimmed();
    if (anfrage.isEmpty()) {
        for (const auto& k : bestand)
            if (k.treffer.art == Sprungtreffer::Art::werkstatt || k.treffer.art == Sprungtreffer::Art::befehl)
                ergebnis.push_back(k.treffer);
        return ergebnis;
    }
    const QString gefaltet = sprungFalte(anfrage);
    const QStringList woerter = gefaltet.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString vorWort = QLatin1Char(' ') + woerter.value(0);
    struct Fund {
        int rang;
        int nr;
    };
    std::vector<Fund> funde;
    // One matcher per word, prepared once for the whole pass.
    std::vector<QStringMatcher> sucher;
    for (const QString& w : woerter) sucher.emplace_back(w);
    for (int nr = 0; nr < int(bestand.size()); ++nr) {
        const Sprungkandidat& k = bestand[std::size_t(nr)];
        bool passt = true;
        for (const QStringMatcher& w : sucher)
            if (w.indexIn(k.alles) < 0) {
                passt = false;
                break;
            }
        if (!passt) continue;
        const int rang = k.titel.startsWith(gefaltet) ? 0 : k.titel.contains(vorWort) ? 1 : 2;
        funde.push_back({rang, nr});
    }
    std::stable_sort(funde.begin(), funde.end(), [](const Fund& a, const Fund& b) { return a.rang < b.rang; });
    int quellen = 0;
    for (const Fund& f : funde) {
        if (ergebnis.size() >= 10) break;
        const Sprungtreffer& t = bestand[std::size_t(f.nr)].treffer;
        if (t.art == Sprungtreffer::Art::quelle) {
            if (quellen >= 6) continue;
            ++quellen;
        }
        ergebnis.push_back(t);
    }
    if (ergebnis.empty() && ki) {
        Sprungtreffer frage;
        frage.art = Sprungtreffer::Art::ki;
        frage.titel = QStringLiteral("KI fragen: „") + anfrage + QStringLiteral("“");
        frage.zeichen = QStringLiteral("sparkles");
        frage.bereich = SprungBereich::uebersicht;
        ergebnis.push_back(frage);
    }
    return ergebnis;
}

// ---- the stock

const char* const sprungWeitereZeichen[] = {"doc.text", "text.alignleft", "tablecells", "tag", "chart.bar",
                                            "text.book.closed", "sparkles"};

QStringList Sprung::zeichennamen() {
    QStringList namen;
    for (Werkstatt w : LesewerftKern::Werkstaetten::allCases) namen << QString::fromLatin1(sprungWerkstattzeile(w).zeichen);
    for (Sprungbefehl b : sprungAlleBefehle) namen << QString::fromLatin1(sprungBefehlszeile(b).zeichen);
    for (const char* z : sprungWeitereZeichen) namen << QString::fromLatin1(z);
    namen.removeDuplicates();
    return namen;
}

QString Sprung::titel(Sprungbefehl befehl) { return QString::fromUtf8(sprungBefehlszeile(befehl).titel); }
QString Sprung::name(Sprungbefehl befehl) { return QString::fromLatin1(sprungBefehlszeile(befehl).name); }

bool Sprung::befehlGebaut(Sprungbefehl befehl) const {
    // Adding sources, exporting and a new project present a sheet, which the
    // sheets' stage always shows; a new sheet and the settings need their
    // own parts, which the command table says are built or not.
    if (befehl != Sprungbefehl::neuesBlatt && befehl != Sprungbefehl::einstellungen) return true;
    if (!befehle_) return false;
    bool gebaut = false;
    QMetaObject::invokeMethod(befehle_.data(), "gebaut", Q_RETURN_ARG(bool, gebaut), Q_ARG(QString, name(befehl)));
    return gebaut;
}

QString Sprung::tastentext(const QString& befehl) const {
    if (!befehle_) return {};
    QString text;
    QMetaObject::invokeMethod(befehle_.data(), "anzeige", Q_RETURN_ARG(QString, text), Q_ARG(QString, befehl));
    return text;
}

std::vector<Sprungkandidat> Sprung::baueBestand() const {
    if (!arbeitsplatz_) return {};
    Arbeitsplatz& a = *arbeitsplatz_;
    Bestandsquellen q;
    if (const auto projekt = sprungProjekt(a)) q.werkstaetten = projekt->aktiveWerkstaetten();
    q.zeilen = &a.schreibtisch()->zeilen();
    const Studientisch* studien = a.studientisch();
    q.interviews = &studien->interviews();
    q.tabellen = &studien->tabellen();
    q.kategorien = &studien->kategorien();
    q.rechnungen = &studien->rechnungen();
    q.kopf = [studien](const Rechnung& r) { return studien->kopf(r); };
    q.eintraege = &a.eintraege();
    q.anzeigen = &a.anzeigen();
    for (Sprungbefehl b : sprungAlleBefehle)
        if (befehlGebaut(b)) q.befehle.push_back({b, tastentext(name(b))});
    return baueBestand(q);
}

std::vector<Sprungkandidat> Sprung::baueBestand(const Bestandsquellen& q) {
    std::vector<Sprungkandidat> bestand;
    const std::vector<Werkstatt> w = q.werkstaetten.value_or(std::vector<Werkstatt>{Werkstatt::literatur});
    const auto hat = [&w](Werkstatt x) { return std::find(w.begin(), w.end(), x) != w.end(); };
    bestand.reserve(w.size() + (q.zeilen ? q.zeilen->size() : 0) + (q.eintraege ? q.eintraege->size() : 0) + 8);
    // Folding goes character by character, so the search text, which begins
    // with the title, is folded once and the title is its folded beginning.
    const auto nimm = [&bestand](Sprungtreffer t, const QString& alles) {
        Sprungkandidat k;
        if (alles.startsWith(t.titel)) {
            LesewerftKern::Faltung f = LesewerftKern::gefaltet(alles);
            qsizetype n = 0;
            while (n < f.text.size() && f.herkunft[std::size_t(n)] < t.titel.size()) ++n;
            k.titel = f.text.left(n);
            k.alles = std::move(f.text);
        } else {
            k.titel = sprungFalte(t.titel);
            k.alles = sprungFalte(alles);
        }
        k.treffer = std::move(t);
        bestand.push_back(std::move(k));
    };
    for (Werkstatt x : w) {
        const SprungWerkstattzeile& z = sprungWerkstattzeile(x);
        Sprungtreffer t{Sprungtreffer::Art::werkstatt, LesewerftKern::Werkstaetten::rawValue(x),
                        LesewerftKern::Werkstaetten::titel(x), QStringLiteral("Werkstatt"),
                        QString::fromLatin1(z.zeichen), z.bereich};
        const QString alles = t.titel;
        nimm(std::move(t), alles);
    }
    if (hat(Werkstatt::text) && q.zeilen) {
        for (const Rechenkern::Wegeintrag& z : *q.zeilen) {
            const QString nummer = QString::fromStdString(z.nummer), titel = QString::fromStdString(z.titel);
            Sprungtreffer t{Sprungtreffer::Art::blatt, QString::fromStdString(z.blatt),
                            nummer.isEmpty() ? titel : nummer + QLatin1Char(' ') + titel,
                            z.material ? QStringLiteral("Material") : QStringLiteral("Blatt"),
                            QString::fromLatin1(sprungWeitereZeichen[0]), SprungBereich::schreiben};
            const QString alles = t.titel;
            nimm(std::move(t), alles);
        }
    }
    const auto art = [&nimm](Sprungtreffer::Art art, const QString& id, const QString& titel, const QString& wort,
                             const char* zeichen) {
        nimm(Sprungtreffer{art, id, titel, wort, QString::fromLatin1(zeichen), SprungBereich::uebersicht},
             titel + QLatin1Char(' ') + wort);
    };
    if (hat(Werkstatt::daten)) {
        if (q.interviews)
            for (const ::Interview& i : *q.interviews)
                art(Sprungtreffer::Art::interview, i.id, i.kuerzel, QStringLiteral("Interview"), "text.alignleft");
        if (q.tabellen)
            for (const ::Datentabelle& d : *q.tabellen)
                art(Sprungtreffer::Art::tabelle, d.id, d.name, QStringLiteral("Tabelle"), "tablecells");
    }
    if (hat(Werkstatt::auswertung)) {
        if (q.kategorien)
            for (const ::Kategorie& k : *q.kategorien)
                art(Sprungtreffer::Art::kategorie, k.id, k.name, QStringLiteral("Kategorie"), "tag");
        if (q.rechnungen)
            for (const Rechnung& r : *q.rechnungen)
                art(Sprungtreffer::Art::rechnung, r.id, r.titel(q.kopf ? q.kopf(r) : QStringList()),
                    QStringLiteral("Berechnung"), "chart.bar");
    }
    if (hat(Werkstatt::literatur) && q.eintraege) {
        for (const LesewerftKern::Eintragung& e : *q.eintraege) {
            Sprungtreffer t{Sprungtreffer::Art::quelle, e.id(), QStringLiteral("Quelle"), QString(),
                            QStringLiteral("text.book.closed"), SprungBereich::literatur};
            QString autoren, jahr;
            if (q.anzeigen) {
                const auto it = q.anzeigen->constFind(e.id());
                if (it != q.anzeigen->constEnd()) {
                    t.titel = QString::fromStdString(it->titel);
                    t.zusatz = LesewerftKern::kurz(*it);
                    autoren = QString::fromStdString(it->autoren);
                    jahr = QString::fromStdString(it->jahr);
                }
            }
            const QString alles = t.titel + QLatin1Char(' ') + autoren + QLatin1Char(' ') + jahr;
            nimm(std::move(t), alles);
        }
    }
    for (const auto& [b, zusatz] : q.befehle) {
        if (b == Sprungbefehl::neuesBlatt && !hat(Werkstatt::text)) continue;
        const SprungBefehlszeile& z = sprungBefehlszeile(b);
        Sprungtreffer t{Sprungtreffer::Art::befehl, name(b), titel(b), zusatz, QString::fromLatin1(z.zeichen),
                        z.bereich};
        const QString alles = t.titel;
        nimm(std::move(t), alles);
    }
    return bestand;
}

// ---- jumping

void Sprung::springe(const Sprungtreffer& gewaehlterTreffer) {
    // A copy: closing empties the hits the argument may point into.
    const Sprungtreffer treffer = gewaehlterTreffer;
    const QString frage = text_.trimmed();
    schliesse();
    if (!arbeitsplatz_ || !stand_) return;
    Arbeitsplatz& a = *arbeitsplatz_;
    Fensterstand& s = *stand_;
    QString satz;
    switch (treffer.art) {
    case Sprungtreffer::Art::blatt:
        s.setzeWerkstatt(Werkstatt::text);
        a.schreibtisch()->oeffne(treffer.ziel);
        satz = QStringLiteral("Blatt ") + treffer.titel + QStringLiteral(" geöffnet.");
        break;
    case Sprungtreffer::Art::quelle: {
        s.setzePapierkorbOffen(false);
        s.setzeEvidenztabelleOffen(false);
        s.schliesseSuche();
        s.setzeWerkstatt(Werkstatt::literatur);
        Leseart art = Leseart::angaben;
        for (const auto& e : a.eintraege())
            if (e.id() == treffer.ziel) {
                art = Fensterstand::leseart(e);
                break;
            }
        s.lies(treffer.ziel, art, std::nullopt);
        satz = QStringLiteral("Quelle ") + treffer.titel + QStringLiteral(" geöffnet.");
        break;
    }
    case Sprungtreffer::Art::werkstatt: {
        const auto w = LesewerftKern::Werkstaetten::ausRawValue(treffer.ziel);
        if (!w) return;
        s.setzeWerkstatt(*w);
        satz = LesewerftKern::Werkstaetten::titel(*w) + QStringLiteral(" geöffnet.");
        break;
    }
    case Sprungtreffer::Art::befehl: {
        std::optional<Sprungbefehl> befehl;
        for (Sprungbefehl b : sprungAlleBefehle)
            if (name(b) == treffer.ziel) befehl = b;
        if (!befehl) return;
        satz = tu(*befehl);
        break;
    }
    case Sprungtreffer::Art::interview:
        s.setzeWerkstatt(Werkstatt::daten);
        a.studientisch()->zeige(std::optional<QString>(treffer.ziel));
        satz = QStringLiteral("Interview ") + treffer.titel + QStringLiteral(" geöffnet.");
        break;
    case Sprungtreffer::Art::tabelle:
        s.setzeWerkstatt(Werkstatt::daten);
        a.studientisch()->halte();
        a.studientisch()->setzeGezeigteTabelle(treffer.ziel);
        satz = QStringLiteral("Tabelle ") + treffer.titel + QStringLiteral(" geöffnet.");
        break;
    case Sprungtreffer::Art::kategorie:
        s.setzeWerkstatt(Werkstatt::auswertung);
        a.studientisch()->zeige(Studientisch::Blick{Studientisch::Blick::Fall::kategorie, treffer.ziel});
        satz = QStringLiteral("Kategorie ") + treffer.titel + QStringLiteral(" geöffnet.");
        break;
    case Sprungtreffer::Art::rechnung:
        s.setzeWerkstatt(Werkstatt::auswertung);
        a.studientisch()->zeige(Studientisch::Blick{Studientisch::Blick::Fall::rechnung, treffer.ziel});
        satz = QStringLiteral("Berechnung ") + treffer.titel + QStringLiteral(" geöffnet.");
        break;
    case Sprungtreffer::Art::ki: {
        const auto projekt = sprungProjekt(a);
        bool literatur = !projekt || s.werkstatt() == Werkstatt::literatur;
        if (projekt) {
            const auto w = projekt->aktiveWerkstaetten();
            if (std::find(w.begin(), w.end(), Werkstatt::text) == w.end()) literatur = true;
        }
        const KIOrt ort = literatur ? KIOrt::literatur : KIOrt::schreiben;
        a.setzeKIFrage(ort, KIFragestand{frage, std::nullopt, std::nullopt});
        if (literatur) {
            s.setzeWerkstatt(Werkstatt::literatur);
            s.setzeLiteraturreiter(Literaturreiter::ki);
        } else {
            s.setzeWerkstatt(Werkstatt::text);
            s.setzeSchreibreiter(Schreibreiter::ki);
        }
        s.setzeBeiblattOffen(true);
        satz = QStringLiteral("Die Frage steht im Reiter KI. Gefragt wird erst, wenn du dort auf Fragen klickst.");
        break;
    }
    }
    Ansage::gemeinsam().sage(satz);
}

QString Sprung::tu(Sprungbefehl befehl) {
    Arbeitsplatz& a = *arbeitsplatz_;
    Fensterstand& s = *stand_;
    QString satz = titel(befehl);
    satz.chop(2);  // " …"
    satz += QStringLiteral(" geöffnet.");
    switch (befehl) {
    case Sprungbefehl::neuesBlatt:
        if (a.schreibtisch()->nurLesen()) return sprungBetreut;
        s.setzeWerkstatt(Werkstatt::text);
        a.schreibtisch()->neuesBlatt(std::nullopt, false);
        return QStringLiteral("Neues Blatt angelegt.");
    case Sprungbefehl::quellenHinzufuegen:
        if (a.schreibtisch()->nurLesen()) return sprungBetreut;
        s.setzeBlatt(Blatt::hinzufuegen());
        return satz;
    case Sprungbefehl::exportieren:
        s.setzeBlatt(Blatt::exportieren());
        return satz;
    case Sprungbefehl::neuesProjekt:
        s.setzeBlatt(Blatt::neuesProjekt());
        return satz;
    case Sprungbefehl::einstellungen:
        emit einstellungenGewuenscht();
        return satz;
    }
    return satz;
}

// ---- the click watcher and the jump's key

void Sprung::setzeFenster(QQuickWindow* f) {
    if (f == fenster_) return;
    fenster_ = f;
    richteFilter();
    emit verbunden();
}

void Sprung::richteFilter() {
    // One filter on the application serves both: it is there while the jump
    // has a window or the click watcher runs.
    const bool noetig = klickwaechter_ || fenster_;
    if (noetig == filtert_ || !qApp) return;
    if (noetig)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    filtert_ = noetig;
}

void Sprung::wacheUeberKlicks() {
    klickwaechter_ = true;
    richteFilter();
}

void Sprung::endeKlickwaechter() {
    klickwaechter_ = false;
    richteFilter();
}

bool Sprung::eventFilter(QObject* ziel, QEvent* ereignis) {
    if (ereignis->type() == QEvent::ShortcutOverride) return sprungtaste(ziel, ereignis);
    if (ereignis->type() == QEvent::MouseButtonPress && klickwaechter_) klick(ziel, ereignis);
    return false;
}

bool Sprung::sprungtaste(QObject* ziel, QEvent* ereignis) const {
    // Text items claim their editing keys before the menus see them; on
    // this key a text field would delete to the line end. In this window
    // the key belongs to the menu command, so the text item is not asked.
    auto* item = qobject_cast<QQuickItem*>(ziel);
    if (!fenster_ || !item || item->window() != fenster_ || !befehle_) return false;
    QString kuerzel;
    QMetaObject::invokeMethod(befehle_.data(), "kuerzel", Q_RETURN_ARG(QString, kuerzel),
                              Q_ARG(QString, QStringLiteral("springeZu")));
    if (kuerzel.isEmpty()) return false;
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (QKeySequence(taste->keyCombination()) != QKeySequence(kuerzel)) return false;
    // The window delivers the override to the focus item and its parents
    // until one accepts it; none of them is asked, and unaccepted the key
    // goes on to the shortcut.
    ereignis->ignore();
    return true;
}

bool Sprung::klick(QObject* ziel, QEvent* ereignis) {
    // Only the window's own delivery counts, so that one click is one event;
    // the click always passes on.
    if (!ziel->isWindowType()) return false;
    auto* maus = static_cast<QMouseEvent*>(ereignis);
    if (maus->button() != Qt::LeftButton && maus->button() != Qt::RightButton) return false;
    if (!offen_ || ueberListe_) return false;
    auto* fenster = static_cast<QWindow*>(ziel);
    bool schliessen = true;
    if (feld_ && feld_->window() && feld_->window() == fenster) {
        const QPointF innen = feld_->mapFromScene(maus->scenePosition());
        schliessen = !QRectF(0, 0, feld_->width(), feld_->height()).contains(innen);
    }
    if (schliessen) schliesse();
    return false;
}

// ---- for the views and the probe

QVariantList Sprung::trefferFuerAnsicht() const {
    QVariantList l;
    for (const auto& t : treffer_) l.append(t.fuerAnsicht());
    return l;
}

QVariantMap Sprung::bericht() const {
    QVariantList titel;
    for (const auto& t : treffer_) titel.append(t.titel);
    QVariantMap m{{QStringLiteral("offen"), offen_},
                  {QStringLiteral("text"), text_},
                  {QStringLiteral("treffer"), titel},
                  {QStringLiteral("gewaehlt"), gewaehlt_},
                  {QStringLiteral("feld"), !feld_.isNull()},
                  {QStringLiteral("liste"), offen_ && lage_.has_value()}};
    if (stand_) {
        m.insert(QStringLiteral("blatt"), stand_->blattFall());
        m.insert(QStringLiteral("gelesen"), stand_->gelesenWert());
        m.insert(QStringLiteral("beiblatt"), stand_->beiblattOffen());
        m.insert(QStringLiteral("gezeigt"), stand_->werkstattWert());
    }
    if (arbeitsplatz_) {
        QVariantMap fragen;
        for (const auto& [ort, stand] : arbeitsplatz_->kiFragen())
            fragen.insert(ort == KIOrt::literatur ? QStringLiteral("literatur") : QStringLiteral("schreiben"),
                          stand.frage);
        m.insert(QStringLiteral("ki_fragen"), fragen);
    }
    return m;
}
