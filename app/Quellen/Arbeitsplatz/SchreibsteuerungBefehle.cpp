// The editor controller's commands on the shown field (paragraph kind,
// inline markup, list indent, split, focus, typography) and the citing entry
// points the field calls.
#include "Arbeitsplatz/Schreibsteuerung.hpp"

#include "Arbeitsplatz/Schreibtisch.hpp"
#include "Dienste/Probehaken.hpp"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

// Offsets handed to the kernel are unsigned 32-bit numbers.
std::uint32_t steuerungKernstelle(qint64 stelle) {
    return std::uint32_t(std::clamp<qint64>(stelle, 0, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

void Schreibsteuerung::wende(const Gestaltung::Schreibsatz& satz) {
    if (satz == satz_) return;
    satz_ = satz;
    QElapsedTimer uhr;
    uhr.start();
    // The field on screen at once. Restyling a long sheet lays it out anew
    // (a tenth of a second and more for 10,000 words), so the other cached
    // fields take the typography when they are shown next, not all at once
    // on the interface thread.
    satzOffen_.clear();
    for (Feldzugang* f : alle_)
        if (f != gezeigt_) satzOffen_.insert(f);
    if (gezeigt_) gezeigt_->setzeSatz(satz_);
    wendezeit_ = Wendezeit{double(uhr.nsecsElapsed()) / 1e6, int(alle_.size())};
    emit satzGeaendert();
    emit satzGewendet();
}

void Schreibsteuerung::setzeAbsatzart(int art, int stufe) {
    if (art < 0 || art > int(Rechenkern::Absatzart::zitat)) return;
    setze(Rechenkern::Absatzart(art), std::uint8_t(std::clamp(stufe, 0, 255)));
}

void Schreibsteuerung::setze(Rechenkern::Absatzart art, std::uint8_t stufe) {
    Feldzugang* f = gezeigt_;
    if (!f) return;
    f->beendeEingabe();
    const auto aenderung = Rechenkern::setzeAbsatzart(f->letzterText().toStdString(),
                                                      steuerungKernstelle(f->auswahl().first), art, stufe);
    f->wende(aenderung);
}

void Schreibsteuerung::fuehreAus(Rechenkern::Auszeichnung art) {
    Feldzugang* f = gezeigt_;
    if (!f) return;
    f->beendeEingabe();
    const auto [von, laenge] = f->auswahl();
    const auto aenderung = Rechenkern::auszeichnen(f->letzterText().toStdString(), steuerungKernstelle(von),
                                                   steuerungKernstelle(qint64(von) + laenge), art);
    f->wende(aenderung);
}

void Schreibsteuerung::ruecke(bool tiefer) {
    Feldzugang* f = gezeigt_;
    if (!f) return;
    f->beendeEingabe();
    const auto aenderung =
        Rechenkern::einruecken(f->letzterText().toStdString(), steuerungKernstelle(f->auswahl().first), tiefer);
    if (aenderung) f->wende(*aenderung);
}

void Schreibsteuerung::teileHier() {
    if (gezeigt_) gezeigt_->teile();
}

void Schreibsteuerung::nimmFokus(int versuche) {
    if (Probehaken::imHintergrund() || !imFenster_) return;
    QPointer<Schreibsteuerung> selbst(this);
    QTimer::singleShot(0, this, [selbst, versuche] {
        if (!selbst || !selbst->imFenster_ || !selbst->gezeigt_) return;
        if (selbst->gezeigt_->nimmFokus()) return;
        if (versuche > 0) selbst->nimmFokus(versuche - 1);
    });
}

std::optional<QString> Schreibsteuerung::text(const QString& blatt) const {
    const Feldzugang* f = felder_.value(blatt, nullptr);
    if (!f) return std::nullopt;
    return f->letzterText();
}

std::optional<QString> Schreibsteuerung::gewaehlterText() const {
    if (!gezeigt_) return std::nullopt;
    const auto [von, laenge] = gezeigt_->auswahl();
    const QString& t = gezeigt_->letzterText();
    if (laenge < 1 || von < 0 || qint64(von) + laenge > t.size()) return std::nullopt;
    return t.mid(von, laenge);
}

void Schreibsteuerung::zeigeZiel(const QString& kennung) {
    if (auto* tisch = qobject_cast<Schreibtisch*>(parent())) tisch->zeigeZiel(kennung);
}

// ---- Citing state and entry points

void Schreibsteuerung::merkeAufruf(const QString& was, int stelle, const QString& blatt) {
    belegaufrufe_.push_back(Belegaufruf{was, stelle, blatt});
}

void Schreibsteuerung::setzeBelegfeld(const std::optional<Belegfeld>& b) {
    if (belegfeld_ == b) return;
    belegfeld_ = b;
    emit belegstandGeaendert();
}

void Schreibsteuerung::setzeKarte(const std::optional<Kartenstand>& k) {
    if (kartenstand_ == k) return;
    kartenstand_ = k;
    emit belegstandGeaendert();
}

void Schreibsteuerung::setzeKurzblick(const std::optional<Kurzblickstand>& k) {
    if (kurzblick_ == k) return;
    kurzblick_ = k;
    emit belegstandGeaendert();
}

void Schreibsteuerung::nachAt(Feldzugang* feld) {
    if (!feld) return;
    merkeAufruf(QStringLiteral("nachAt"), feld->auswahl().first, feld->blatt());
}

bool Schreibsteuerung::belegtaste(Feldzugang* feld, const QString& befehl) {
    // only an open "@" field takes keys
    if (!feld || !belegfeld_ || belegfeld_->blatt != feld->blatt()) return false;
    merkeAufruf(QStringLiteral("belegtaste ") + befehl, feld->auswahl().first, feld->blatt());
    return false;
}

void Schreibsteuerung::belegfeldBearbeitet(Feldzugang* feld, int von, int laenge, int delta) {
    Q_UNUSED(laenge);
    Q_UNUSED(delta);
    if (!feld || !belegfeld_ || belegfeld_->blatt != feld->blatt()) return;
    merkeAufruf(QStringLiteral("belegfeldBearbeitet"), von, feld->blatt());
}

void Schreibsteuerung::belegfeldAuswahl(Feldzugang* feld) {
    if (!feld || !belegfeld_) return;
    merkeAufruf(QStringLiteral("belegfeldAuswahl"), feld->auswahl().first, feld->blatt());
}

void Schreibsteuerung::oeffneKarte(int an) {
    if (!gezeigt_) return;
    setzeBelegfeld(std::nullopt);
    if (kartenstand_) schliesseKarte(true, false);
    merkeAufruf(QStringLiteral("oeffneKarte"), an, gezeigt_->blatt());
    setzeKarte(Kartenstand{gezeigt_->blatt(), an});
}

void Schreibsteuerung::schliesseKarte(bool bestaetigen, bool zumText) {
    if (!kartenstand_) return;
    const Kartenstand k = *kartenstand_;
    merkeAufruf(QStringLiteral("schliesseKarte") + (bestaetigen ? QStringLiteral(" bestaetigen") : QString()) +
                    (zumText ? QStringLiteral(" zumText") : QString()),
                k.stelle, k.blatt);
    setzeKarte(std::nullopt);
    if (zumText && gezeigt_ && gezeigt_->blatt() == k.blatt && !Probehaken::imHintergrund()) gezeigt_->nimmFokus();
}

void Schreibsteuerung::escapeInKarte() {
    if (!kartenstand_) return;
    // the card has no search of its own yet: Escape closes it, its changes
    // dropped, the focus back in the text
    merkeAufruf(QStringLiteral("escapeInKarte"), kartenstand_->stelle, kartenstand_->blatt);
    schliesseKarte(false, true);
}

void Schreibsteuerung::oeffneKurzblick(int an, bool mitMaus) {
    if (!gezeigt_) return;
    merkeAufruf(QStringLiteral("oeffneKurzblick"), an, gezeigt_->blatt());
    setzeKurzblick(Kurzblickstand{gezeigt_->blatt(), an, mitMaus});
}

void Schreibsteuerung::schliesseKurzblick() {
    if (!kurzblick_) return;
    merkeAufruf(QStringLiteral("schliesseKurzblick"), kurzblick_->stelle, kurzblick_->blatt);
    setzeKurzblick(std::nullopt);
}

void Schreibsteuerung::zeigerUeberMarke(std::optional<int> stelle, Feldzugang* feld, QPointF ort) {
    if (!feld) return;
    if (schwebe_.stelle == stelle) {
        schwebe_.ort = ort;
        return;
    }
    schwebe_.stelle = stelle;
    schwebe_.ort = ort;
    merkeAufruf(QStringLiteral("zeigerUeberMarke"), stelle.value_or(-1), feld->blatt());
}

void Schreibsteuerung::getipptOhneZeiger() {
    schwebe_.getippt = true;
    schwebe_.stelle = std::nullopt;
}

void Schreibsteuerung::planeBelegNah(Feldzugang* feld) {
    if (!feld || schwebe_.nahGeplant) return;
    schwebe_.nahGeplant = true;
    QPointer<Schreibsteuerung> selbst(this);
    QTimer::singleShot(100, this, [selbst] {
        if (selbst) selbst->schwebe_.nahGeplant = false;
    });
}

void Schreibsteuerung::karteNachLauf(Feldzugang* feld) {
    if (!feld || !kartenstand_ || kartenstand_->blatt != feld->blatt()) return;
    merkeAufruf(QStringLiteral("karteNachLauf"), kartenstand_->stelle, feld->blatt());
}
