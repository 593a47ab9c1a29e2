#include "LesewerftKern/Ansicht/Schriftwahl.hpp"

#include <algorithm>
#include <cmath>

namespace LesewerftKern {

namespace {

// Rounded to the nearest whole point, halves away from zero.
double gerundet(double wert) { return std::round(wert); }

int begrenzteGroesse(long long g) { return int(std::clamp<long long>(g, 14, 24)); }

int angeboteneBreite(long long z) {
    const auto& breiten = Schriftwahl::zeilenbreiten();
    return std::find(breiten.begin(), breiten.end(), z) != breiten.end() ? int(z) : 70;
}

// The integer reading of a stored value; 0 when it is no whole number.
long long ganzzahl(const QVariant& wert) {
    bool gut = false;
    const long long n = wert.toLongLong(&gut);
    if (gut) return n;
    const double d = wert.toDouble(&gut);
    return gut && std::isfinite(d) ? static_cast<long long>(d) : 0;
}

std::optional<int> alteBreite(const QVariant& wert) {
    if (!wert.isValid()) return std::nullopt;
    const QString name = wert.toString();
    for (const auto& [alt, breite] : Schriftwahl::alteSpalten())
        if (alt == name) return breite;
    return std::nullopt;
}

}  // namespace

QString Zeilenabstaende::rawValue(Zeilenabstand a) {
    switch (a) {
    case Zeilenabstand::eng: return QStringLiteral("eng");
    case Zeilenabstand::normal: return QStringLiteral("normal");
    case Zeilenabstand::weit: return QStringLiteral("weit");
    }
    return {};
}

QString Zeilenabstaende::titel(Zeilenabstand a) {
    switch (a) {
    case Zeilenabstand::eng: return QStringLiteral("Eng");
    case Zeilenabstand::normal: return QStringLiteral("Normal");
    case Zeilenabstand::weit: return QStringLiteral("Weit");
    }
    return {};
}

std::optional<Zeilenabstand> Zeilenabstaende::ausRawValue(QStringView text) {
    for (Zeilenabstand a : allCases)
        if (rawValue(a) == text) return a;
    return std::nullopt;
}

double Zeilenabstaende::faktor(Zeilenabstand a) {
    switch (a) {
    case Zeilenabstand::eng: return 1.4;
    case Zeilenabstand::normal: return 1.6;
    case Zeilenabstand::weit: return 1.8;
    }
    return 1.6;
}

QString Abstaende::rawValue(Abstand a) {
    switch (a) {
    case Abstand::ohne: return QStringLiteral("ohne");
    case Abstand::klein: return QStringLiteral("klein");
    case Abstand::gross: return QStringLiteral("gross");
    }
    return {};
}

QString Abstaende::titel(Abstand a) {
    switch (a) {
    case Abstand::ohne: return QStringLiteral("Ohne");
    case Abstand::klein: return QStringLiteral("Klein");
    case Abstand::gross: return QStringLiteral("Groß");
    }
    return {};
}

std::optional<Abstand> Abstaende::ausRawValue(QStringView text) {
    for (Abstand a : allCases)
        if (rawValue(a) == text) return a;
    return std::nullopt;
}

QString Schreibmarken::rawValue(Schreibmarke m) {
    return m == Schreibmarke::text ? QStringLiteral("text") : QStringLiteral("akzent");
}

QString Schreibmarken::titel(Schreibmarke m) {
    return m == Schreibmarke::text ? QStringLiteral("Text") : QStringLiteral("Akzent");
}

std::optional<Schreibmarke> Schreibmarken::ausRawValue(QStringView text) {
    for (Schreibmarke m : allCases)
        if (rawValue(m) == text) return m;
    return std::nullopt;
}

Schriftwahl::Schriftwahl(QString schrift_, int groesse_, Zeilenabstand abstand_, int zeichen_, Abstand absatz_,
                         Abstand einzug_)
    : schrift(std::move(schrift_)), groesse(begrenzteGroesse(groesse_)), abstand(abstand_),
      zeichen(angeboteneBreite(zeichen_)), absatz(absatz_), einzug(einzug_) {}

const QStringList& Schriftwahl::angeboten() {
    static const QStringList liste = {QStringLiteral("Literata"),       QStringLiteral("Source Serif 4"),
                                      QStringLiteral("Charter"),        QStringLiteral("Iowan Old Style"),
                                      QStringLiteral("New York"),       QStringLiteral("SF Pro"),
                                      QStringLiteral("Atkinson Hyperlegible"), QStringLiteral("IBM Plex Mono")};
    return liste;
}

const std::vector<int>& Schriftwahl::groessen() {
    static const std::vector<int> liste = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    return liste;
}

const std::vector<int>& Schriftwahl::zeilenbreiten() {
    static const std::vector<int> liste = {50, 55, 60, 65, 70, 75, 80, 85, 90};
    return liste;
}

const std::vector<std::pair<QString, int>>& Schriftwahl::alteSpalten() {
    static const std::vector<std::pair<QString, int>> liste = {
        {QStringLiteral("schmal"), 65}, {QStringLiteral("mittel"), 70}, {QStringLiteral("breit"), 80}};
    return liste;
}

Schriftwahl Schriftwahl::aktuell(const QSettings& e) {
    Schriftwahl w;
    const QString schrift = e.value(QStringLiteral("schreibschrift")).toString();
    if (!schrift.isEmpty()) w.schrift = schrift;
    const QVariant groesse = e.value(QStringLiteral("schreibgroesse"));
    w.groesse = begrenzteGroesse(groesse.isValid() ? ganzzahl(groesse) : 17);
    w.abstand = Zeilenabstaende::ausRawValue(e.value(QStringLiteral("zeilenabstand")).toString())
                    .value_or(Zeilenabstand::normal);
    const QVariant breite = e.value(QStringLiteral("zeilenbreite"));
    if (breite.isValid()) w.zeichen = angeboteneBreite(ganzzahl(breite));
    else w.zeichen = alteBreite(e.value(QStringLiteral("spaltenbreite"))).value_or(70);
    w.absatz = Abstaende::ausRawValue(e.value(QStringLiteral("absatzabstand")).toString()).value_or(Abstand::klein);
    w.einzug = Abstaende::ausRawValue(e.value(QStringLiteral("erstzeileneinzug")).toString()).value_or(Abstand::ohne);
    return w;
}

Schriftwahl Schriftwahl::aktuell() { return aktuell(QSettings()); }

void Schriftwahl::ueberfuehre(QSettings& e) {
    if (e.contains(QStringLiteral("zeilenbreite"))) return;
    if (const auto breite = alteBreite(e.value(QStringLiteral("spaltenbreite"))))
        e.setValue(QStringLiteral("zeilenbreite"), *breite);
}

void Schriftwahl::ueberfuehre() {
    QSettings e;
    ueberfuehre(e);
}

void Schriftwahl::schritt(int punkte) { groesse = begrenzteGroesse((long long)groesse + punkte); }

double Schriftwahl::zeilenhoehe() const { return gerundet(groesse * Zeilenabstaende::faktor(abstand)); }
double Schriftwahl::h1() const { return gerundet(groesse * 28.0 / 17.0); }
double Schriftwahl::h2() const { return groesse; }

double Schriftwahl::absatzabstand() const {
    switch (absatz) {
    case Abstand::ohne: return 0;
    case Abstand::klein: return gerundet(zeilenhoehe() * 12 / 27);
    case Abstand::gross: return zeilenhoehe();
    }
    return 0;
}

double Schriftwahl::vorUeberschrift() const { return 2 * gerundet(zeilenhoehe() * 12 / 27); }

double Schriftwahl::erstzeile() const {
    switch (einzug) {
    case Abstand::ohne: return 0;
    case Abstand::klein: return groesse;
    case Abstand::gross: return 2.0 * groesse;
    }
    return 0;
}

QString Schriftwahl::familie(const QString& name) {
    if (name == QLatin1String(".AppleSystemUIFontSerif")) return QStringLiteral("New York");
    if (name == QLatin1String(".AppleSystemUIFont")) return QStringLiteral("SF Pro");
    return name;
}

}  // namespace LesewerftKern
