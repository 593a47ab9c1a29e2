#include "Arbeitsplatz/Schreibtisch.hpp"

Schreibtisch::Schreibtisch(LesewerftKern::Bibliothek& bibliothek, Rueckrufe rueckrufe, QObject* eltern)
    : QObject(eltern), bibliothek_(bibliothek), rueckrufe_(std::move(rueckrufe)) {}

void Schreibtisch::wechsle(const std::optional<LesewerftKern::Projekt>& projekt, const std::optional<Stelle>&) {
    const bool anderes = (projekt ? std::optional<QString>(projekt->id) : std::nullopt) !=
                         (projekt_ ? std::optional<QString>(projekt_->id) : std::nullopt);
    if (projekt == projekt_) return;
    projekt_ = projekt;
    if (anderes) {
        // No sheet is loaded yet, so another project brings no sheets,
        // counts or bibliography with it.
        blaetter_.clear();
        belegt_.clear();
        verzeichnis_.reset();
    }
    emit projektGeaendert();
}

bool Schreibtisch::sichereAlles() { return true; }

void Schreibtisch::setzeNurLesen(bool nurLesen) {
    if (nurLesen == nurLesen_) return;
    nurLesen_ = nurLesen;
    emit nurLesenGeaendert();
}

void Schreibtisch::setzeBelegeNeu() {
    // With no sheet there is nothing to format: the run is done at once and
    // the work cites nothing.
    verzeichnis_.reset();
    belegt_.clear();
    const bool neu = !gelaufen_;
    gelaufen_ = true;
    if (neu) emit belegeGesetzt();
}

Schreibtisch::Stelle Schreibtisch::wiedereinstieg(bool) const { return {}; }

QVariantMap Schreibtisch::belegtFuerAnsicht() const {
    QVariantMap m;
    for (auto it = belegt_.cbegin(); it != belegt_.cend(); ++it) {
        QVariantMap je;
        for (auto b = it->cbegin(); b != it->cend(); ++b) je.insert(b.key(), *b);
        m.insert(it.key(), je);
    }
    return m;
}

bool Schreibtisch::darfBeenden(bool systemEndet) {
    const bool gesichert = sichereAlles();
    return gesichert || systemEndet || beendenOhneEinspruch_;
}

void Schreibtisch::merkeGesehen() {
    // No sheet is shown while no sheet is loaded.
}

void Schreibtisch::oeffne(const QString& blatt) {
    // Only a sheet the desk holds can be opened; none is loaded yet.
    if (!blaetter_.contains(blatt)) return;
}

void Schreibtisch::neuesBlatt(const std::optional<QString>&, bool) {
    if (rueckrufe_.fehler) rueckrufe_.fehler(QStringLiteral("Neue Blätter legt Lesewerft hier noch nicht an."));
}

void Schreibtisch::setzeBlattfilter(const LesewerftKern::Blattfilter& filter) {
    if (filter == blattfilter_) return;
    blattfilter_ = filter;
    emit blattfilterGeaendert();
}

std::optional<QString> Schreibtisch::filterzeile() const {
    if (blattfilter_.facetten() < 1) return std::nullopt;
    return LesewerftKern::filterteile(blattfilter_).join(QStringLiteral(" · "));
}

namespace {
QVariant schreibtischJaNein(const std::optional<bool>& wert) { return wert ? QVariant(*wert) : QVariant(); }
std::optional<bool> schreibtischJaNein(const QVariant& wert) {
    if (!wert.isValid() || wert.isNull()) return std::nullopt;
    return wert.toBool();
}
}  // namespace

QVariantMap Schreibtisch::blattfilterFuerAnsicht() const {
    QStringList woerter(blattfilter_.schlagwoerter.begin(), blattfilter_.schlagwoerter.end());
    return {{QStringLiteral("schlagwoerter"), woerter},
            {QStringLiteral("belege"), schreibtischJaNein(blattfilter_.belege)},
            {QStringLiteral("ziel"), schreibtischJaNein(blattfilter_.ziel)},
            {QStringLiteral("material"), schreibtischJaNein(blattfilter_.material)},
            {QStringLiteral("leer"), blattfilter_.leer},
            {QStringLiteral("facetten"), blattfilter_.facetten()}};
}

void Schreibtisch::setzeBlattfilterAusAnsicht(const QVariantMap& m) {
    LesewerftKern::Blattfilter f;
    for (const QString& w : m.value(QStringLiteral("schlagwoerter")).toStringList()) f.schlagwoerter.insert(w);
    f.belege = schreibtischJaNein(m.value(QStringLiteral("belege")));
    f.ziel = schreibtischJaNein(m.value(QStringLiteral("ziel")));
    f.material = schreibtischJaNein(m.value(QStringLiteral("material")));
    f.leer = m.value(QStringLiteral("leer")).toBool();
    setzeBlattfilter(f);
}

QVariantMap Schreibtisch::schlagwoerterFuerAnsicht() const {
    QVariantMap m;
    for (auto it = schlagwoerter_.cbegin(); it != schlagwoerter_.cend(); ++it) m.insert(it.key(), it.value());
    return m;
}
