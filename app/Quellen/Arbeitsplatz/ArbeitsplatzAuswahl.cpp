// The selected project: what happens, in which order, when another project
// is selected, and the re-entry point of a project.
#include "Arbeitsplatz/Arbeitsplatz.hpp"

#include "Arbeitsplatz/Schreibtisch.hpp"
#include "Dienste/Vorgaben.hpp"

using namespace LesewerftKern;

void Arbeitsplatz::setzeGewaehltesProjekt(const std::optional<QString>& id) {
    if (id == gewaehltesProjekt_) return;
    // Before: the desk saves, the point of the project left is stored.
    schreibtisch()->sichereAlles();
    merkeWiedereinstieg(true);

    gewaehltesProjekt_ = id;
    emit gewaehltesProjektGeaendert();
    emit projektGeaendert();
    emit stilGeaendert();

    if (id) Vorgaben::setze(QStringLiteral("letztesProjekt"), *id);
    if (hinweis_ && hinweis_->projekt && (!id || *hinweis_->projekt != *id)) zeige(std::nullopt, false);
    vergissWiderrufe([&id](const Widerruf& w) { return w.projekt_ && (!id || *w.projekt_ != *id); });

    const bool erster = !aufgebaut_;
    neuLaden(
        [this, erster] {
            nachDemWechsel();
            if (erster && !aufgebaut_) {
                aufgebaut_ = true;
                emit aufgebaut();
            }
        },
        true);
}

namespace {

QString textEigenschaft(const QObject* o, const char* name) {
    const QVariant v = o->property(name);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

}  // namespace

void Arbeitsplatz::merkeWiedereinstieg(bool genau) {
    if (genau && pdfSteuerung_) {
        const QString quelle = textEigenschaft(pdfSteuerung_, "quelle");
        if (!quelle.isEmpty())
            merkeLesestand(quelle, pdfSteuerung_->property("seite").toLongLong(),
                           pdfSteuerung_->property("seiten").toLongLong());
    }
    if (!gewaehltesProjekt_ || !fensterstand_) return;
    const QObject* stand = fensterstand_;
    // A running guided tour moves the window itself; its places are no
    // point to come back to.
    const QVariant rundgang = stand->property("rundgangLaeuft");
    if (rundgang.isValid() && rundgang.toBool()) return;
    const auto& deskProjekt = schreibtisch()->projekt();
    if (!deskProjekt || deskProjekt->id != *gewaehltesProjekt_) return;
    if (!projekt()) return;

    const Schreibtisch::Stelle stelle = schreibtisch()->wiedereinstieg(genau);
    Wiedereinstieg w;
    w.projektId = *gewaehltesProjekt_;
    w.werkstatt = textEigenschaft(stand, "werkstatt");
    if (w.werkstatt.isEmpty()) w.werkstatt = QStringLiteral("uebersicht");
    w.textblattId = stelle.textblattId;
    w.stelle = stelle.stelle.value_or(0);
    w.rollstand = stelle.rollstand.value_or(0);
    const QString gelesen = textEigenschaft(stand, "gelesen");
    if (!gelesen.isEmpty()) w.quelleId = gelesen;
    const QVariant vorTabelle = stand->property("beiblattVorTabelle");
    w.beiblattOffen = vorTabelle.isValid() && !vorTabelle.isNull() ? vorTabelle.toBool()
                                                                    : stand->property("beiblattOffen").toBool();
    w.beiblattReiter = w.werkstatt == QLatin1String("literatur") ? textEigenschaft(stand, "literaturreiter")
                                                                  : textEigenschaft(stand, "schreibreiter");
    w.literaturansicht = textEigenschaft(stand, "literaturansicht");
    w.sortierung = textEigenschaft(stand, "sortierung");
    QStringList zu = stand->property("wegweiserZu").toStringList();
    zu.removeDuplicates();
    std::sort(zu.begin(), zu.end());
    w.wegweiserZu = zu.join(QLatin1Char(','));
    w.zeit = QDateTime::currentDateTimeUtc();

    auto bib = bibliothek_;
    // A point that cannot be stored is not worth an error line.
    imHintergrund([bib, w] { bib->merke(w); }, [](std::exception_ptr) {});
}

std::optional<Wiederlage> Arbeitsplatz::wiederlage() const {
    const auto p = projekt();
    if (!p || !wiedereinstieg_) return std::nullopt;
    QSet<QString> quellen;
    for (const Eintragung& e : eintraege_) quellen.insert(e.id());
    const QStringList blaetter = schreibtisch_ ? schreibtisch_->blaetter() : QStringList();
    return wiedereinstieg_->aufgeloest(*p, blaetter, quellen);
}

QVariantMap Arbeitsplatz::wiederlageFuerAnsicht() const {
    const auto l = wiederlage();
    if (!l) return {};
    QStringList zu(l->wegweiserZu.begin(), l->wegweiserZu.end());
    zu.sort();
    return {{QStringLiteral("werkstatt"), Werkstaetten::rawValue(l->werkstatt)},
            {QStringLiteral("textblattId"), l->textblattId.value_or(QString())},
            {QStringLiteral("stelle"), qlonglong(l->stelle)},
            {QStringLiteral("rollstand"), l->rollstand},
            {QStringLiteral("quelleId"), l->quelleId.value_or(QString())},
            {QStringLiteral("beiblattOffen"), l->beiblattOffen},
            {QStringLiteral("beiblattReiter"), l->beiblattReiter},
            {QStringLiteral("literaturansicht"), l->literaturansicht},
            {QStringLiteral("sortierung"), Sortierungen::rawValue(l->sortierung)},
            {QStringLiteral("wegweiserZu"), zu}};
}

void Arbeitsplatz::gleicheAb(bool sofort) {
    // Only a shared project is synchronised. The library keeps no sharing
    // records yet, so no project is shared and there is nothing to do; an
    // explicit run still saves first, as it will then.
    if (sofort) schreibtisch()->sichereAlles();
}

bool Arbeitsplatz::hatBlaetter(const QString& projekt, bool samtPapierkorb) {
    try {
        return bibliothek_->hatBlaetter(projekt, samtPapierkorb);
    } catch (...) {
        return false;
    }
}

void Arbeitsplatz::setzePdfSteuerung(QObject* steuerung) {
    if (steuerung == pdfSteuerung_) return;
    pdfSteuerung_ = steuerung;
    emit pdfSteuerungGeaendert();
}

void Arbeitsplatz::merkeLesestand(const QString& quelle, qint64 seite, qint64 seiten) {
    const QDateTime jetzt = QDateTime::currentDateTimeUtc();
    mitBibliothek([quelle, seite, seiten, jetzt](Bibliothek& b) { b.merkeLesestand(quelle, seite, seiten, jetzt); },
                  [this, quelle, seite, seiten, jetzt] {
                      if (seite < 0 || seite >= seiten) return;
                      auto e = std::find_if(eintraege_.begin(), eintraege_.end(),
                                            [&](const Eintragung& x) { return x.id() == quelle; });
                      if (e == eintraege_.end() || !e->quelle.pdfSeit) return;
                      e->quelle.lesestandSeite = seite;
                      e->quelle.lesestandSeiten = seiten;
                      e->quelle.lesestandZeit = jetzt;
                      emit eintraegeGeaendert();
                  });
}
