#include "LesewerftKern/Ansicht/Schreibzeile.hpp"

#include <algorithm>
#include <cmath>

namespace LesewerftKern {

QString Fokusstufen::rawValue(Fokusstufe f) {
    switch (f) {
    case Fokusstufe::zeile: return QStringLiteral("zeile");
    case Fokusstufe::satz: return QStringLiteral("satz");
    case Fokusstufe::absatz: return QStringLiteral("absatz");
    }
    return {};
}

QString Fokusstufen::titel(Fokusstufe f) {
    switch (f) {
    case Fokusstufe::zeile: return QStringLiteral("Zeile");
    case Fokusstufe::satz: return QStringLiteral("Satz");
    case Fokusstufe::absatz: return QStringLiteral("Absatz");
    }
    return {};
}

std::optional<Fokusstufe> Fokusstufen::ausRawValue(QStringView text) {
    for (Fokusstufe f : allCases)
        if (rawValue(f) == text) return f;
    return std::nullopt;
}

QString Schreibmaschinenlagen::rawValue(Schreibmaschinenlage l) {
    switch (l) {
    case Schreibmaschinenlage::oben: return QStringLiteral("oben");
    case Schreibmaschinenlage::mitte: return QStringLiteral("mitte");
    case Schreibmaschinenlage::unten: return QStringLiteral("unten");
    }
    return {};
}

QString Schreibmaschinenlagen::titel(Schreibmaschinenlage l) {
    switch (l) {
    case Schreibmaschinenlage::oben: return QStringLiteral("Oben");
    case Schreibmaschinenlage::mitte: return QStringLiteral("Mitte");
    case Schreibmaschinenlage::unten: return QStringLiteral("Unten");
    }
    return {};
}

std::optional<Schreibmaschinenlage> Schreibmaschinenlagen::ausRawValue(QStringView text) {
    for (Schreibmaschinenlage l : allCases)
        if (rawValue(l) == text) return l;
    return std::nullopt;
}

double Schreibmaschinenlagen::anteil(Schreibmaschinenlage l) {
    switch (l) {
    case Schreibmaschinenlage::oben: return 0.25;
    case Schreibmaschinenlage::mitte: return 0.45;
    case Schreibmaschinenlage::unten: return 0.75;
    }
    return 0.45;
}

double Schreibzeile::einzug(double sicht, double rand, double anteil) {
    return std::max(rand, std::ceil(sicht * std::max(anteil, 1 - anteil)));
}

double Schreibzeile::rollziel(double mitte, double sicht, double hoehe, double anteil) {
    return std::min(std::max(hoehe - sicht, 0.0), std::max(mitte - anteil * sicht, 0.0));
}

Textspanne Schreibzeile::hell(const Textspanne& l, const Textspanne& e, std::int64_t delta) {
    const std::int64_t anfang = std::min(l.stelle, e.stelle);
    std::int64_t ende = l.ende();
    if (e.stelle < l.ende()) {
        if (l.ende() < e.stelle + e.laenge - delta) ende = e.stelle + e.laenge;
        else ende = l.ende() + delta;
    }
    ende = std::max(ende, e.stelle + e.laenge);
    return {anfang, ende - anfang};
}

}  // namespace LesewerftKern
