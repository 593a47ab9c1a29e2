#include "LesewerftKern/Leinwand/Leinwand.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace LesewerftKern::Leinwaende {

namespace {

[[noreturn]] void nichtLesbar(const char* spalte, const char* warum) {
    throw Datenbankfehler(SQLITE_MISMATCH, std::string("row cannot be read: column ") + spalte + " " + warum);
}

}  // namespace

QString Kartenarten::rawValue(Kartenart a) {
    switch (a) {
    case Kartenart::gedanke: return QStringLiteral("gedanke");
    case Kartenart::rahmen: return QStringLiteral("rahmen");
    case Kartenart::quelle: return QStringLiteral("quelle");
    case Kartenart::markierung: return QStringLiteral("markierung");
    case Kartenart::blatt: return QStringLiteral("blatt");
    }
    return {};
}

std::optional<Kartenart> Kartenarten::ausRawValue(QStringView text) {
    for (Kartenart a : allCases)
        if (rawValue(a) == text) return a;
    return std::nullopt;
}

QString Verbindungsarten::rawValue(Verbindungsart a) {
    switch (a) {
    case Verbindungsart::stuetzt: return QStringLiteral("stuetzt");
    case Verbindungsart::widerspricht: return QStringLiteral("widerspricht");
    case Verbindungsart::ergaenzt: return QStringLiteral("ergaenzt");
    case Verbindungsart::methode: return QStringLiteral("methode");
    case Verbindungsart::frei: return QStringLiteral("frei");
    }
    return {};
}

std::optional<Verbindungsart> Verbindungsarten::ausRawValue(QStringView text) {
    for (Verbindungsart a : allCases)
        if (rawValue(a) == text) return a;
    return std::nullopt;
}

QString Verbindungsarten::wort(Verbindungsart a) {
    switch (a) {
    case Verbindungsart::stuetzt: return QStringLiteral("stützt");
    case Verbindungsart::widerspricht: return QStringLiteral("widerspricht");
    case Verbindungsart::ergaenzt: return QStringLiteral("ergänzt");
    case Verbindungsart::methode: return QStringLiteral("Methode");
    case Verbindungsart::frei: return {};
    }
    return {};
}

Leinwand Leinwand::ausZeile(const Anweisung& z) {
    return {z.textFeld("id"), z.textFeld("projekt_id"), z.textFeld("titel"), z.ganzzahlFeld("rang")};
}

Karte Karte::ausZeile(const Anweisung& z) {
    Karte k;
    k.id = z.textFeld("id");
    k.leinwandId = z.textFeld("leinwand_id");
    const auto art = Kartenarten::ausRawValue(z.textFeld("art"));
    if (!art) nichtLesbar("art", "is no known kind");
    k.art = *art;
    k.bezug = z.optText("bezug");
    k.text = z.textFeld("text");
    const std::pair<double*, const char*> masse[] = {{&k.x, "x"}, {&k.y, "y"}, {&k.breite, "breite"}, {&k.hoehe, "hoehe"}};
    for (const auto& [feld, name] : masse) {
        const int s = z.spalte(name);
        if (z.istNull(s)) nichtLesbar(name, "is NULL");
        *feld = z.zahl(s);
    }
    return k;
}

Verbindung Verbindung::ausZeile(const Anweisung& z) {
    Verbindung v;
    v.id = z.textFeld("id");
    v.leinwandId = z.textFeld("leinwand_id");
    v.von = z.textFeld("von");
    v.nach = z.textFeld("nach");
    const auto art = Verbindungsarten::ausRawValue(z.textFeld("art"));
    if (!art) nichtLesbar("art", "is no known kind");
    v.art = *art;
    return v;
}

}  // namespace LesewerftKern::Leinwaende
