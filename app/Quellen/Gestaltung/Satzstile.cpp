#include "Gestaltung/Satzstile.hpp"

#include <QFontMetricsF>

#include <algorithm>

Satzstile::Satzstile(const Gestaltung::Schreibsatz& satz) : satz_(satz) {
    for (int i = 0; i < 4; ++i) absatz_[i] = {satz.absatzstil(16.0 * i, false, 0), satz.inhalt, 1 + i};
    const std::array<QFont, 4> schriften = {satz.h1, satz.h2, satz.starkKursiv, satz.kursiv};
    for (int i = 0; i < 4; ++i) {
        // The heading's marks hang in the margin: its words start at the body's edge.
        const QString marke = QString(i + 1, QLatin1Char('#')) + QLatin1Char(' ');
        const double w = QFontMetricsF(schriften[i]).horizontalAdvance(marke);
        ueberschrift_[i] = {satz.absatzstil(0, true, w), schriften[i], 5 + i};
    }
    if (satz.erstzeile != 0) {
        fliesstext_ = {satz.absatzstil(0, false, -satz.erstzeile), satz.inhalt, 0};
    } else {
        fliesstext_ = absatz_[0];  // the same set, so switching between them changes no block
    }
}

const Satzstil& Satzstile::attribute(const Rechenkern::Zeile& zeile) const {
    switch (zeile.art) {
        case Rechenkern::Absatzart::ueberschrift: {
            const int k = std::clamp<int>(zeile.stufe == 0 ? 1 : zeile.stufe, 1, 4);
            return ueberschrift_[k - 1];
        }
        case Rechenkern::Absatzart::aufzaehlung:
        case Rechenkern::Absatzart::nummeriert: return absatz_[std::min<int>(zeile.stufe, 3)];
        case Rechenkern::Absatzart::zitat: return absatz_[1];
        case Rechenkern::Absatzart::absatz: break;
    }
    return fliesstext_;
}

QFont Satzstile::gesetzt(const QFont& basis, bool kursiv, bool fett) const {
    QFont f = basis;
    if (kursiv) {
        if (f == satz_.inhalt) f = satz_.kursiv;
        else if (f == satz_.stark) f = satz_.starkKursiv;
        else if (f == satz_.h1) f = satz_.h1Kursiv;
        else if (f == satz_.h2) f = satz_.h2Kursiv;
    }
    if (fett) {
        if (f == satz_.inhalt) f = satz_.stark;
        else if (f == satz_.kursiv) f = satz_.starkKursiv;
    }
    return f;
}
