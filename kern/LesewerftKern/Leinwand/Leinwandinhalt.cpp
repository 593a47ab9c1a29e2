#include "LesewerftKern/Leinwand/Leinwandinhalt.hpp"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace LesewerftKern::Leinwaende {

bool liestVor(const Karte& a, const Karte& b) {
    if (std::abs(a.y - b.y) < 24) return a.x < b.x;
    return a.y < b.y;
}

Leinwandinhalt Leinwandinhalt::ohne(const QSet<QString>& kennungen) const {
    Leinwandinhalt neu;
    QSet<QString> bleiben;
    for (const Karte& k : karten)
        if (!kennungen.contains(k.id)) {
            neu.karten.push_back(k);
            bleiben.insert(k.id);
        }
    for (const Verbindung& v : verbindungen)
        if (!kennungen.contains(v.id) && bleiben.contains(v.von) && bleiben.contains(v.nach))
            neu.verbindungen.push_back(v);
    return neu;
}

Leinwandinhalt Leinwandinhalt::mit(const Verbindung& pfeil) const {
    Leinwandinhalt neu = *this;
    for (Verbindung& v : neu.verbindungen)
        if (v.von == pfeil.von && v.nach == pfeil.nach) {
            v.art = pfeil.art;
            return neu;
        }
    neu.verbindungen.push_back(pfeil);
    return neu;
}

Belegzahl Leinwandinhalt::belege(const QString& karte) const {
    Belegzahl z;
    for (const Verbindung& v : verbindungen) {
        if (v.nach != karte) continue;
        if (v.art == Verbindungsart::stuetzt) ++z.stuetzen;
        else if (v.art == Verbindungsart::widerspricht) ++z.widersprechen;
    }
    return z;
}

bool liegtIn(const Karte& karte, const Karte& rahmen) {
    const double mx = karte.x + karte.breite / 2;
    const double my = karte.y + karte.hoehe / 2;
    return rahmen.x <= mx && mx <= rahmen.x + rahmen.breite && rahmen.y <= my && my <= rahmen.y + rahmen.hoehe;
}

std::vector<Karte> Leinwandinhalt::kartenIn(const Karte& rahmen) const {
    std::vector<Karte> drin;
    for (const Karte& k : karten)
        if (k.id != rahmen.id && k.art != Kartenart::rahmen && liegtIn(k, rahmen)) drin.push_back(k);
    std::stable_sort(drin.begin(), drin.end(), liestVor);
    return drin;
}

}  // namespace LesewerftKern::Leinwaende
