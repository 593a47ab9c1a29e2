#include "Schreiben/Schreibfeld/Schreibspalte.hpp"

#include "Schreiben/Schreibfeld/Schreibfeld.hpp"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace Schreibspalte {

Lage lege(double breite, double mass, double sichthoehe, bool schreibmaschine, const QString& lage, double kopfraum) {
    Lage l;
    l.spalte = std::max(std::min(breite - 96, mass), 0.0);
    const double rand = std::floor((breite - l.spalte) * 0.5);
    l.seitlich = std::max(rand, 48.0) - 48;
    double oben = 48;
    if (schreibmaschine) {
        const double f = lage == QLatin1String("mitte") ? 0.55 : 0.75;
        oben = std::max(std::ceil(f * std::max(sichthoehe, 0.0)), 48.0);
    }
    l.oben = oben + kopfraum;
    return l;
}

bool randnamen(double breite, double seitlich, double spalte, bool nurBlatt) {
    if (nurBlatt) return false;
    return breite - (seitlich + 48 + spalte + 20) >= 112;
}

double zielstand(double mitte, double sichthoehe, double inhaltshoehe, const QString& lage) {
    // a little above the middle, so that more of what follows is in view
    const double p = lage == QLatin1String("oben") ? 0.25 : lage == QLatin1String("unten") ? 0.75 : 0.45;
    return std::min(std::max(mitte - p * sichthoehe, 0.0), std::max(inhaltshoehe - sichthoehe, 0.0));
}

}  // namespace Schreibspalte

void Schreibfeld::setzeSchreibmaschine(bool an) {
    if (schreibmaschine_ == an) return;
    schreibmaschine_ = an;
    emit spalteGeaendert();
}

void Schreibfeld::setzeLage(const QString& lage) {
    if (lage != QLatin1String("oben") && lage != QLatin1String("mitte") && lage != QLatin1String("unten")) return;
    if (lage_ == lage) return;
    lage_ = lage;
    emit spalteGeaendert();
}

void Schreibfeld::setzeNurBlatt(bool an) {
    if (nurBlatt_ == an) return;
    nurBlatt_ = an;
    emit spalteGeaendert();
}

QVariantMap Schreibfeld::legeSpalte(double breite, double sichthoehe) {
    const Schreibspalte::Lage l =
        Schreibspalte::lege(breite, stile_.satz().spalte, sichthoehe, schreibmaschine_, lage_, kopfraum_);
    const bool namen = Schreibspalte::randnamen(breite, l.seitlich, l.spalte, nurBlatt_);
    if (namen != randnamen_ || l.spalte != spaltenbreite_) {
        randnamen_ = namen;
        spaltenbreite_ = l.spalte;
        emit spalteGeaendert();
    }
    QVariantMap m;
    m.insert(QStringLiteral("spalte"), l.spalte);
    m.insert(QStringLiteral("links"), l.seitlich);
    m.insert(QStringLiteral("rechts"), std::max(0.0, breite - l.seitlich - (l.spalte + 48)));
    m.insert(QStringLiteral("oben"), l.oben);
    m.insert(QStringLiteral("unten"), l.oben - kopfraum_);
    return m;
}

double Schreibfeld::schreibzeilenstand(double mitte, double sichthoehe, double inhaltshoehe) const {
    return Schreibspalte::zielstand(mitte, sichthoehe, inhaltshoehe, lage_);
}

void Schreibfeld::merkeAnker(double oben) {
    rollstand_ = oben;
    if (!dokument_) return;
    auto* layout = dokument_->documentLayout();
    int lo = 0, hi = dokument_->blockCount() - 1;
    while (lo < hi) {
        const int mitte = (lo + hi) / 2;
        if (layout->blockBoundingRect(dokument_->findBlockByNumber(mitte)).bottom() <= oben)
            lo = mitte + 1;
        else
            hi = mitte;
    }
    const QTextBlock b = dokument_->findBlockByNumber(lo);
    if (!b.isValid()) {
        ankerBlock_ = -1;
        return;
    }
    ankerBlock_ = b.position();
    ankerAbstand_ = oben - layout->blockBoundingRect(b).top();
    ankerOben_ = oben;
}

double Schreibfeld::ankerstand() const {
    if (!dokument_ || ankerBlock_ < 0 || ankerBlock_ >= imDokument() + 1) return ankerOben_;
    const QTextBlock b = dokument_->findBlock(ankerBlock_);
    if (!b.isValid()) return ankerOben_;
    return dokument_->documentLayout()->blockBoundingRect(b).top() + ankerAbstand_;
}

double Schreibfeld::nimmWiederlage() {
    if (!wiederlage_) return -1;
    const Feldlage l = *wiederlage_;
    wiederlage_.reset();
    const int stelle = int(std::clamp<qint64>(l.stelle, 0, letzterText_.size()));
    if (stelle > imDokument()) fuelleFertig();
    waehle(stelle, stelle);
    return std::max(0.0, l.rollstand);
}

void Schreibfeld::setzeRaender(double oben, double unten) {
    raumOben_ = oben;
    raumUnten_ = unten;
    if (!dokument_) return;
    QTextFrame* wurzel = dokument_->rootFrame();
    QTextFrameFormat f = wurzel->frameFormat();
    if (f.topMargin() == oben && f.bottomMargin() == unten && f.leftMargin() == 0 && f.rightMargin() == 0) return;
    f.setTopMargin(oben);
    f.setBottomMargin(unten);
    f.setLeftMargin(0);
    f.setRightMargin(0);
    eigeneFormate_ = true;
    wurzel->setFrameFormat(f);
    eigeneFormate_ = false;
}
