#include "LesewerftKern/Personen/Personen.hpp"

#include "LesewerftKern/Speicher/Satzform.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QTextBoundaryFinder>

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

QString erstesZeichenDesNamens(const QString& wort) {
    QTextBoundaryFinder zeichen(QTextBoundaryFinder::Grapheme, wort);
    const qsizetype ende = zeichen.toNextBoundary();
    return ende > 0 ? wort.left(ende) : wort;
}

const Satzform<Teammitglied>& personenform() {
    using T = Teammitglied;
    static const Satzform<T> f(T::databaseTableName,
                               {spalte("id", &T::id), spalte("name", &T::name),
                                spalte("farbe", &T::farbe, &Schlagwortfarben::rawValue,
                                       &Schlagwortfarben::ausRawValue, "colour"),
                                spalte("ich", &T::ich), spalte("erstellt", &T::erstellt)});
    return f;
}

}  // namespace

Teammitglied neuePerson(Verbindung& v, const QString& name, bool ich) {
    Teammitglied p{neueKennung(), name, naechsteFarbe(v), ich, QDateTime::currentDateTimeUtc()};
    p.fuegeEin(v);
    return p;
}

QString Teammitglied::kuerzel() const {
    const QStringList woerter = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString anfaenge;
    for (qsizetype i = 0; i < woerter.size() && i < 2; ++i) anfaenge += erstesZeichenDesNamens(woerter[i]);
    return anfaenge.toUpper();
}

Teammitglied Teammitglied::ausZeile(const Anweisung& z) { return personenform().lies(z); }
void Teammitglied::fuegeEin(Verbindung& v) const { personenform().fuegeEin(v, *this); }
void Teammitglied::aktualisiere(Verbindung& v) const { personenform().aktualisiere(v, *this); }

}  // namespace LesewerftKern
