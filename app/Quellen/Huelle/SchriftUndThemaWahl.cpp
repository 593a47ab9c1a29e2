#include "Huelle/SchriftUndThemaWahl.hpp"

#include "Gestaltung/Farben.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Gestaltung/Schrift.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QJSEngine>
#include <QVariantMap>

#include <algorithm>

using namespace Gestaltung;

namespace {
const QString schriftSchluessel = QStringLiteral("schreibschrift");
const QString groesseSchluessel = QStringLiteral("schreibgroesse");
const QString themaSchluessel = QStringLiteral("thema");
const QString akzentSchluessel = QStringLiteral("akzent");
}  // namespace

SchriftUndThemaWahl::SchriftUndThemaWahl() {
    connect(&Vorgaben::gemeinsam(), &Vorgaben::geaendert, this, [this](const QString& schluessel) {
        if (schluessel == schriftSchluessel || schluessel == groesseSchluessel || schluessel == themaSchluessel ||
            schluessel == akzentSchluessel) {
            ++stand_;
            emit geaendert();
        }
    });
    connect(&Farbwahl::gemeinsam(), &Farbwahl::farbenGeaendert, this, [this] {
        ++stand_;
        emit geaendert();
    });
}

SchriftUndThemaWahl& SchriftUndThemaWahl::gemeinsam() {
    static SchriftUndThemaWahl* w = new SchriftUndThemaWahl();
    return *w;
}

SchriftUndThemaWahl* SchriftUndThemaWahl::create(QQmlEngine*, QJSEngine*) {
    auto* w = &gemeinsam();
    QJSEngine::setObjectOwnership(w, QJSEngine::CppOwnership);
    return w;
}

QString SchriftUndThemaWahl::gesetzteSchrift() const {
    Schriftwahl wahl;
    wahl.schrift = Vorgaben::text(schriftSchluessel, Schriftwahl::vorgabe().schrift);
    return wahl.gesetzt([](const QString& f) { return Schreibsatz::vorhanden(f); });
}

QStringList SchriftUndThemaWahl::familien() const {
    QStringList liste;
    for (const QString& f : Schriftwahl::angeboten())
        if (Schreibsatz::vorhanden(f)) liste << f;
    const QString gezeigt = gesetzteSchrift();
    if (!liste.contains(gezeigt)) liste.prepend(gezeigt);
    return liste;
}

QString SchriftUndThemaWahl::kurzname(const QString& familie) const {
    if (familie == QLatin1String("Source Serif 4")) return QStringLiteral("Source Serif");
    if (familie == QLatin1String("Iowan Old Style")) return QStringLiteral("Iowan");
    if (familie == QLatin1String("Atkinson Hyperlegible")) return QStringLiteral("Atkinson");
    if (familie == QLatin1String("IBM Plex Mono")) return QStringLiteral("Plex Mono");
    return familie;
}

QString SchriftUndThemaWahl::schriftfamilie(const QString& familie) const { return Schreibsatz::familie(familie); }

int SchriftUndThemaWahl::groesse() const {
    return std::clamp(Vorgaben::zahl(groesseSchluessel, Schriftwahl::vorgabe().groesse), 14, 24);
}

QString SchriftUndThemaWahl::thema() const { return rohwert(themaAus(Vorgaben::text(themaSchluessel, QString()))); }

QString SchriftUndThemaWahl::akzent() const { return rohwert(akzentAus(Vorgaben::text(akzentSchluessel, QString()))); }

QVariantList SchriftUndThemaWahl::themen() const {
    const std::pair<Thema, const char*> titel[] = {{Thema::automatisch, "Wie das System"},
                                                   {Thema::hell, "Hell"},
                                                   {Thema::papier, "Papier"},
                                                   {Thema::graphit, "Graphit"},
                                                   {Thema::daemmerung, "Dämmerung"}};
    QVariantList liste;
    for (const auto& [t, name] : titel)
        liste << QVariantMap{{QStringLiteral("wert"), rohwert(t)}, {QStringLiteral("titel"), QString::fromUtf8(name)}};
    return liste;
}

QVariantList SchriftUndThemaWahl::akzente() const {
    const std::pair<Akzent, const char*> namen[] = {{Akzent::koenigsblau, "Königsblau"}, {Akzent::petrol, "Petrol"},
                                                    {Akzent::waldgruen, "Waldgrün"},     {Akzent::aubergine, "Aubergine"},
                                                    {Akzent::bordeaux, "Bordeaux"},      {Akzent::graphit, "Graphit"}};
    QVariantList liste;
    for (const auto& [a, name] : namen)
        liste << QVariantMap{{QStringLiteral("wert"), rohwert(a)}, {QStringLiteral("titel"), QString::fromUtf8(name)}};
    return liste;
}

QColor SchriftUndThemaWahl::akzentfarbe(const QString& akzent) const {
    const Farbwahl& f = Farbwahl::gemeinsam();
    // The swatch shows the accent's light value in a light appearance and
    // its dark value in a dark one, whatever the theme.
    const Thema palette = f.dunkel() ? Thema::daemmerung : Thema::hell;
    return QColor::fromRgb(Tonwert::wert(Ton::akzent, palette, akzentAus(akzent), f.dunkel()));
}

void SchriftUndThemaWahl::setzeSchrift(const QString& familie) { Vorgaben::setze(schriftSchluessel, familie); }

void SchriftUndThemaWahl::setzeGroesse(int groesse) { Vorgaben::setze(groesseSchluessel, groesse); }

void SchriftUndThemaWahl::setzeThema(const QString& thema) {
    Vorgaben::setze(themaSchluessel, rohwert(themaAus(thema)));
    Farbwahl::gemeinsam().uebernimm();
}

void SchriftUndThemaWahl::setzeAkzent(const QString& akzent) {
    Vorgaben::setze(akzentSchluessel, rohwert(akzentAus(akzent)));
    Farbwahl::gemeinsam().uebernimm();
}

QVariantList SchriftUndThemaWahl::muster(const QString& thema) const {
    const auto m = Gestaltung::muster(themaAus(thema));
    if (!m) return {};
    QVariantList liste;
    for (std::uint32_t w : {m->grund, m->leiste, m->blatt, m->linie, m->text}) liste << QColor::fromRgb(w);
    return liste;
}
