// libFuzzer target: any text as an amending article, cut into items, each
// read, every wording cut into blocks, and applied to a small provision.
// Nothing may throw; applying twice gives equal results; an item is either
// applied or listed as not understood.
#include "LesewerftKern/Gesetz/Aenderungsbefehl.hpp"
#include "LesewerftKern/Gesetz/Fassung.hpp"
#include "kernbefund.hpp"

#include <cstddef>
#include <cstdint>

using namespace LesewerftKern;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    const auto punkte = Aenderungsbefehl::zerlege(text);
    for (const auto& p : punkte) {
        const auto l = Aenderungsbefehl::lies(p.text);
        if (l.fassung && !l.woerter.isEmpty()) kernfuzz::befund(QStringLiteral("Wörter neben einer Neufassung"));
        if (l.fassung && Aenderungsbefehl::bloecke(*l.fassung).empty()) kernfuzz::befund(QStringLiteral("keine Blöcke"));
        if (Aenderungsbefehl::verbinde(p.text).contains(u'\n')) kernfuzz::befund(QStringLiteral("verbinde mit Umbruch"));
    }
    if (Aenderungsbefehl::bloecke(text).empty()) kernfuzz::befund(QStringLiteral("keine Blöcke"));
    Aenderungsbefehl::absatznummer(text);

    const std::vector<Normabsatz> absaetze = {
        {QStringLiteral("(1) Die umfassende Pflege wird gefördert."), std::nullopt, QString(), false},
        {QStringLiteral("(2) Das gilt für Pflege und Hebammen."), std::nullopt, QStringLiteral("(2) Vorschlag"), false},
        {QString(), QStringLiteral("(2a) Von Hand."), QString(), false},
        {QStringLiteral("(3) Weiteres."), std::nullopt, QString(), false}};
    const Befehlslesung eins = wendeAn(text, absaetze);
    if (!(wendeAn(text, absaetze) == eins)) kernfuzz::befund(QStringLiteral("zweimal verschieden"));
    if (eins.verstanden + eins.unverstanden.size() > qsizetype(punkte.size()))
        kernfuzz::befund(QStringLiteral("mehr gezählt als Punkte"));
    return 0;
}
