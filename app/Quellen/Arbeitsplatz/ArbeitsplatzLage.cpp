// The literature situation: per source the facts the lists and their filter
// need, list searches with a one-entry cache, the citation counts of the
// writing desk, and the bibliography of the included sources, formatted off
// the interface thread.
#include "Arbeitsplatz/Arbeitsplatz.hpp"

#include "Arbeitsplatz/ArbeitsplatzLaden.hpp"
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"

#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QThreadPool>

using namespace LesewerftKern;

QString suchzeileVon(const Eintragung& e, const Rechenkern::Anzeige* anzeige, const QStringList& schlagwoerter,
                     const std::vector<LesewerftKern::Markierung>& markierungen,
                     const LesewerftKern::Bewertung* bewertung) {
    QStringList teile;
    if (anzeige) teile << QString::fromStdString(anzeige->suchtext);
    teile << e.quelle.notiz;
    teile << schlagwoerter;
    for (const LesewerftKern::Markierung& m : markierungen) teile << m.text << m.notiz;
    // The study profile and the reasons given in the chosen appraisal.
    teile << LesewerftKern::bewertungstexte(
        e.quelle, bewertung ? std::optional<LesewerftKern::Bewertung>(*bewertung) : std::nullopt);
    teile.removeAll(QString());
    return teile.join(QLatin1Char(' '));
}

QString Arbeitsplatz::suchzeile(const Eintragung& e, const QStringList& schlagwoerter) const {
    const auto it = anzeigen_.constFind(e.id());
    const auto b = bewertungen_.constFind(e.id());
    return suchzeileVon(e, it != anzeigen_.constEnd() ? &*it : nullptr, schlagwoerter, markierungen_.value(e.id()),
                        b != bewertungen_.constEnd() ? &*b : nullptr);
}

Literaturlage berechneLage(const std::vector<Eintragung>& eintraege, const std::vector<Eintragung>& papierkorb,
                           const QHash<QString, Rechenkern::Anzeige>& anzeigen,
                           const QHash<QString, QStringList>& schlagwoerter,
                           const QHash<QString, std::vector<LesewerftKern::Markierung>>& markierungen,
                           const QHash<QString, LesewerftKern::Bewertung>& bewertungen) {
    Literaturlage neu;
    neu.schlagwoerter = schlagwoerter;
    for (const Eintragung& e : eintraege) {
        const QString& id = e.id();
        const std::vector<LesewerftKern::Markierung> eigene = markierungen.value(id);
        neu.zitate.insert(id, static_cast<int>(eigene.size()));
        const auto it = anzeigen.constFind(id);
        const Rechenkern::Anzeige* a = it != anzeigen.constEnd() ? &*it : nullptr;
        const auto b = bewertungen.constFind(id);
        neu.setzeSuchtext(id, suchzeileVon(e, a, schlagwoerter.value(id), eigene,
                                           b != bewertungen.constEnd() ? &*b : nullptr));
        if (!a) continue;
        if (a->graueLiteratur) neu.grau.insert(id);
        if (a->angabenPruefen) neu.pruefen.insert(id);
        if (const auto art = Trefferarten::ausRawValue(QString::fromStdString(a->trefferart))) neu.arten.insert(id, *art);
        bool zahl = false;
        const int jahr = QString::fromStdString(a->jahr).toInt(&zahl, 10);
        if (zahl) neu.jahre.insert(id, jahr);
        if (!a->zusammenfassung.empty()) neu.abstracts.insert(id);
    }
    for (const Eintragung& e : papierkorb) neu.zitate.insert(e.id(), static_cast<int>(markierungen.value(e.id()).size()));
    return neu;
}

void Arbeitsplatz::rechneLage() {
    Literaturlage neu =
        berechneLage(eintraege_, papierkorb_, anzeigen_, schlagwoerterDerEintraege_, markierungen_, bewertungen_);
    uebernimmLage(std::move(neu));
}

void Arbeitsplatz::uebernimmLage(Literaturlage neu) {
    suche_.reset();
    neu.belegt = lage_.belegt;
    if (neu == lage_) return;
    lage_ = std::move(neu);
    emit lageGeaendert();
}

void Arbeitsplatz::rechneLage(const QString& quelle) {
    const auto e = std::find_if(eintraege_.begin(), eintraege_.end(), [&](const Eintragung& x) { return x.id() == quelle; });
    if (e == eintraege_.end()) return;
    bool geaendert = false;
    // The highlights the workspace holds for the source, else the count the
    // last reload found.
    const int zitate = markierungen_.contains(quelle) ? static_cast<int>(markierungen_.value(quelle).size())
                                                      : lage_.zitate.value(quelle, 0);
    if (!lage_.zitate.contains(quelle) || lage_.zitate.value(quelle) != zitate) {
        lage_.zitate.insert(quelle, zitate);
        geaendert = true;
    }
    const QString zeile = suchzeile(*e, lage_.schlagwoerter.value(quelle));
    if (lage_.suchtexte.value(quelle) != zeile || !lage_.suchtexte.contains(quelle)) {
        if (suche_) {
            if (passtZumSuchtext(zeile, listenwoerter(suche_->first)))
                suche_->second.insert(quelle);
            else
                suche_->second.remove(quelle);
        }
        lage_.setzeSuchtext(quelle, zeile);
        geaendert = true;
    }
    if (geaendert) emit lageGeaendert();
}

std::optional<QSet<QString>> Arbeitsplatz::suchtreffer(const QString& text) {
    if (suche_ && suche_->first == text) return suche_->second;
    auto treffer = LesewerftKern::suchtreffer(eintraege_, text, lage_);
    if (!treffer) {
        suche_.reset();
        return std::nullopt;
    }
    suche_ = std::make_pair(text, *treffer);
    return treffer;
}

// "<facets> — <shown> von <of>": of = the sources the screening states let
// through before any facet or search narrows them.
std::optional<QString> Arbeitsplatz::filterzeile(const Literaturfilter& filter) {
    if (filter.facetten() < 1) return std::nullopt;
    const QStringList teile = filterteile(filter);
    if (teile.isEmpty()) return std::nullopt;
    const int gezeigt = static_cast<int>(gefiltert(eintraege_, filter, lage_, suchtreffer(filter.suchtext)).size());
    const int von = static_cast<int>(gefiltert(eintraege_, filter.ohneFacetten(), lage_, std::nullopt).size());
    return LesewerftKern::filterzeile(teile, gezeigt, von);
}

QString Arbeitsplatz::filterzeileFuer(QObject* stand) {
    const auto* fenster = dynamic_cast<const Filterhalter*>(stand);
    if (!fenster) return {};
    return filterzeile(fenster->filter()).value_or(QString());
}

QVariant Arbeitsplatz::suchtrefferListe(const QString& text) {
    const auto t = suchtreffer(text);
    if (!t) return QVariant();
    return QVariant(QStringList(t->begin(), t->end()));
}

void Arbeitsplatz::setzeBelegt(const QHash<QString, QHash<QString, int>>& belegt) {
    QHash<QString, int> summen;
    for (auto it = belegt.cbegin(); it != belegt.cend(); ++it) {
        int summe = 0;
        for (int n : *it) summe += n;
        if (summe > 0) summen.insert(it.key(), summe);
    }
    if (summen == lage_.belegt) return;
    lage_.belegt = std::move(summen);
    emit lageGeaendert();
}

void Arbeitsplatz::rechneLiteratur() {
    const auto p = projekt();
    if (!p) {
        const bool war = eingeschlosseneLiteratur_.has_value();
        eingeschlosseneLiteratur_.reset();
        literaturSchluessel_.clear();
        literaturProjekt_.reset();
        if (war) emit literaturGeaendert();
        return;
    }
    const std::vector<Quelle> quellen = eingeschlossene(eintraege_);
    const Stil s = Stil::waehle(p->zitierstil, stile_).stil;
    const QString sprache = belegsprache();
    QStringList teile;
    for (const Quelle& q : quellen) teile << q.cslJson;
    teile << p->id << s.kennung << sprache;
    const QString schluessel = teile.join(QLatin1Char('|'));
    if (schluessel == literaturSchluessel_) return;
    if (p->id != literaturProjekt_) {
        eingeschlosseneLiteratur_.reset();
        literaturProjekt_ = p->id;
        emit literaturGeaendert();
    }
    literaturSchluessel_ = schluessel;
    QString csl;
    try {
        csl = stilCsl(s);
    } catch (...) {
        eingeschlosseneLiteratur_ = Literaturergebnis(std::current_exception());
        emit literaturGeaendert();
        return;
    }
    const std::string liste = cslListe(quellen).toStdString();
    const std::string stilText = csl.toStdString();
    const std::string spr = sprache.toStdString();
    beginne();
    // The destructor waits for this pool, so the task may name the workspace.
    rechnen_.start([this, liste, stilText, spr, schluessel] {
        QElapsedTimer uhr;
        uhr.start();
        auto ergebnis = std::make_shared<Literaturergebnis>(std::exception_ptr{});
        try {
            Literatur l;
            l.verzeichnis = Rechenkern::literaturverzeichnis(liste, stilText, spr);
            for (const Rechenkern::Eintrag& e : Rechenkern::belegeImVerzeichnis(liste, stilText, spr)) {
                const QString id = QString::fromStdString(e.id);
                if (!l.kurzbelege.contains(id)) l.kurzbelege.insert(id, Rechenkern::belegOhneKlammern(e.stuecke));
            }
            *ergebnis = std::move(l);
        } catch (...) {
            *ergebnis = std::current_exception();
        }
        zeiten().imHintergrund += uhr.nsecsElapsed();
        QMetaObject::invokeMethod(
            this,
            [this, ergebnis, schluessel] {
                if (literaturSchluessel_ == schluessel) {
                    eingeschlosseneLiteratur_ = std::move(*ergebnis);
                    emit literaturGeaendert();
                }
                ende();
            },
            Qt::QueuedConnection);
    });
}

std::optional<Arbeitsplatz::Literaturergebnis> Arbeitsplatz::literatur() const {
    if (!schreibtisch_ || !schreibtisch_->gelaufen()) return std::nullopt;
    if (const auto& werk = schreibtisch_->verzeichnisDerArbeit()) {
        if (eingeschlosseneLiteratur_ && std::holds_alternative<Literatur>(*eingeschlosseneLiteratur_)) {
            Literatur l;
            l.verzeichnis = *werk;
            l.kurzbelege = std::get<Literatur>(*eingeschlosseneLiteratur_).kurzbelege;
            l.belegt = true;
            return Literaturergebnis(std::move(l));
        }
        return eingeschlosseneLiteratur_;
    }
    return eingeschlosseneLiteratur_;
}

static QVariantList stueckeKarte(const std::vector<Rechenkern::Textstueck>& stuecke) {
    QVariantList liste;
    for (const auto& s : stuecke)
        liste << QVariantMap{{QStringLiteral("text"), QString::fromStdString(s.text)},
                             {QStringLiteral("kursiv"), s.kursiv},
                             {QStringLiteral("fett"), s.fett}};
    return liste;
}

QVariantMap Arbeitsplatz::literaturFuerAnsicht() const {
    const auto l = literatur();
    if (!l) return {};
    if (auto* f = std::get_if<std::exception_ptr>(&*l)) return {{QStringLiteral("fehler"), meldung(*f)}};
    const Literatur& lit = std::get<Literatur>(*l);
    QVariantList verzeichnis;
    for (const auto& e : lit.verzeichnis)
        verzeichnis << QVariantMap{{QStringLiteral("id"), QString::fromStdString(e.id)},
                                   {QStringLiteral("stuecke"), stueckeKarte(e.stuecke)}};
    QVariantMap kurz;
    for (auto it = lit.kurzbelege.cbegin(); it != lit.kurzbelege.cend(); ++it) kurz.insert(it.key(), stueckeKarte(*it));
    return {{QStringLiteral("verzeichnis"), verzeichnis},
            {QStringLiteral("kurzbelege"), kurz},
            {QStringLiteral("belegt"), lit.belegt}};
}

void Arbeitsplatz::setzeBelegtAusAnsicht(const QVariantMap& belegt) {
    QHash<QString, QHash<QString, int>> zahlen;
    for (auto it = belegt.cbegin(); it != belegt.cend(); ++it) {
        const QVariantMap je = it->toMap();
        for (auto b = je.cbegin(); b != je.cend(); ++b) zahlen[it.key()].insert(b.key(), b->toInt());
    }
    setzeBelegt(zahlen);
}
