#include "Personen.hpp"

#include "Bibliothek.hpp"
#include "Fehler.hpp"
#include "Speicherform.hpp"

#include <QTextBoundaryFinder>

#include <sqlite3.h>

#include <array>

namespace LesewerftKern {

namespace {

// New persons take the colours in this order, so that the first few people
// of a team are told apart at a glance.
constexpr std::array<Schlagwortfarbe, 6> kFarbreihe = {Schlagwortfarbe::petrol, Schlagwortfarbe::pflaume,
                                                       Schlagwortfarbe::moos,   Schlagwortfarbe::rost,
                                                       Schlagwortfarbe::ocker,  Schlagwortfarbe::grau};

Schlagwortfarbe naechsteFarbe(Verbindung& v) {
    QStringList vergeben;
    auto a = v.anweisung("SELECT farbe FROM person");
    while (a.schritt()) vergeben.push_back(a.text(0));
    for (Schlagwortfarbe f : kFarbreihe)
        if (!vergeben.contains(Schlagwortfarben::rawValue(f))) return f;
    return kFarbreihe[static_cast<std::size_t>(vergeben.size()) % kFarbreihe.size()];
}

QString erstesZeichen(const QString& wort) {
    QTextBoundaryFinder zeichen(QTextBoundaryFinder::Grapheme, wort);
    const qsizetype ende = zeichen.toNextBoundary();
    return ende > 0 ? wort.left(ende) : wort;
}

Teammitglied neuePerson(Verbindung& v, const QString& name, bool ich) {
    Teammitglied p{neueKennung(), name, naechsteFarbe(v), ich, QDateTime::currentDateTimeUtc()};
    p.fuegeEin(v);
    return p;
}

}  // namespace

QString Teammitglied::kuerzel() const {
    const QStringList woerter = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString anfaenge;
    for (qsizetype i = 0; i < woerter.size() && i < 2; ++i) anfaenge += erstesZeichen(woerter[i]);
    return anfaenge.toUpper();
}

Teammitglied Teammitglied::ausZeile(const Anweisung& z) {
    Teammitglied p;
    p.id = z.textFeld("id");
    p.name = z.textFeld("name");
    const auto farbe = Schlagwortfarben::ausRawValue(z.textFeld("farbe"));
    if (!farbe) throw Datenbankfehler(SQLITE_MISMATCH, std::string("row cannot be read: column farbe is no colour"));
    p.farbe = *farbe;
    p.ich = z.flagFeld("ich");
    p.erstellt = z.zeitFeld("erstellt");
    return p;
}

void Teammitglied::fuegeEin(Verbindung& v) const {
    v.fuehreAus("INSERT INTO person (id, name, farbe, ich, erstellt) VALUES (?, ?, ?, ?, ?)", id, name,
                Schlagwortfarben::rawValue(farbe), ich, erstellt);
}

void Teammitglied::aktualisiere(Verbindung& v) const {
    v.fuehreAus("UPDATE person SET name = ?, farbe = ?, ich = ?, erstellt = ? WHERE id = ?", name,
                Schlagwortfarben::rawValue(farbe), ich, erstellt, id);
}

std::vector<Teammitglied> Bibliothek::personen() {
    return lies([](Verbindung& v) {
        std::vector<Teammitglied> alle;
        auto a = v.anweisung("SELECT * FROM person ORDER BY ich DESC, name COLLATE NOCASE");
        while (a.schritt()) alle.push_back(Teammitglied::ausZeile(a));
        return alle;
    });
}

std::optional<Teammitglied> Bibliothek::ich() {
    return lies([](Verbindung& v) -> std::optional<Teammitglied> {
        auto a = v.anweisung("SELECT * FROM person WHERE ich = 1");
        if (!a.schritt()) return std::nullopt;
        return Teammitglied::ausZeile(a);
    });
}

Teammitglied Bibliothek::setzeIch(const QString& name) {
    const QString sauber = name.trimmed();
    if (sauber.isEmpty()) throw LeererName();
    return schreibe([&](Verbindung& v) {
        std::optional<Teammitglied> bisher;
        {
            auto a = v.anweisung("SELECT * FROM person WHERE ich = 1");
            if (a.schritt()) bisher = Teammitglied::ausZeile(a);
        }
        if (!bisher) return neuePerson(v, sauber, true);
        bisher->name = sauber;
        bisher->aktualisiere(v);
        return *bisher;
    });
}

std::optional<Teammitglied> Bibliothek::person(Verbindung& v, const QString& namens) {
    const QString sauber = namens.trimmed();
    if (sauber.isEmpty()) return std::nullopt;
    {
        auto a = v.anweisung("SELECT * FROM person WHERE ich = 0 AND name = ? COLLATE NOCASE");
        a.mit(sauber);
        if (a.schritt()) return Teammitglied::ausZeile(a);
    }
    return neuePerson(v, sauber, false);
}

Teammitglied Bibliothek::person(const QString& namens) {
    if (namens.trimmed().isEmpty()) throw LeererName();
    return schreibe([&](Verbindung& v) { return *person(v, namens); });
}

}  // namespace LesewerftKern
