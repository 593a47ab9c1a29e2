#include "Fenster/Blatt.hpp"

#include <QVariant>

#include <array>

using LesewerftKern::Eintragung;

namespace {

constexpr std::array<const char*, Blatt::anzahl> blattnamen = {
    "neuesProjekt", "hinzufuegen",  "einfuhr",         "kennungen",      "vonAussen",    "ausschliessen",
    "schlagwort",   "blattschlagwort", "zitat",        "angaben",        "handsuche",    "handsuchquellen",
    "handsuchquelle", "volltext",   "export",          "bogenwahl",      "zusammenfuehren", "bereich",
    "bereichsziel", "arbeitsimport", "rueckmeldung",   "teilen",         "pseudonymisieren", "berechnung",
    "feedback"};

size_t mische(size_t seed, size_t wert) { return seed ^ (wert + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

size_t hashOptional(const std::optional<QString>& t, size_t seed) {
    return t ? mische(mische(seed, 1), qHash(*t)) : mische(seed, 0);
}

// The entry's identity and screening decision; equal entries hash equally,
// which is all a hash must give.
size_t hashEintrag(const Eintragung& e, size_t seed) {
    seed = mische(seed, qHash(e.quelle.id));
    seed = mische(seed, e.sichtung ? size_t(*e.sichtung) + 1 : 0);
    return hashOptional(e.grund, seed);
}

template <typename E>
std::optional<E> ausNamen(const QString& text, std::initializer_list<std::pair<E, const char*>> paare) {
    for (const auto& [wert, name] : paare)
        if (text == QLatin1String(name)) return wert;
    return std::nullopt;
}

template <typename E>
QString nameAus(E wert, std::initializer_list<std::pair<E, const char*>> paare) {
    for (const auto& [w, name] : paare)
        if (w == wert) return QString::fromLatin1(name);
    return {};
}

}  // namespace

QString Blatt::name(Fall f) { return QString::fromLatin1(blattnamen[size_t(f)]); }

std::optional<Blatt::Fall> Blatt::fallAusName(const QString& name) {
    for (size_t i = 0; i < blattnamen.size(); ++i)
        if (name == QLatin1String(blattnamen[i])) return Fall(i);
    return std::nullopt;
}

std::optional<Blatt> Blatt::ausName(const QString& name, const QVariant& text) {
    const auto fall = fallAusName(name);
    if (!fall) return std::nullopt;
    const bool hatText = text.isValid() && !text.isNull();
    switch (*fall) {
    case Fall::neuesProjekt:
    case Fall::hinzufuegen:
    case Fall::handsuche:
    case Fall::export_:
    case Fall::teilen:
    case Fall::pseudonymisieren:
    case Fall::feedback: return Blatt(*fall);
    case Fall::kennungen:
    case Fall::handsuchquellen:
    case Fall::handsuchquelle:
    case Fall::bereichsziel:
        if (!hatText) return std::nullopt;
        return Blatt(*fall, text.toString());
    case Fall::bereich:
    case Fall::berechnung:
        return Blatt(*fall, hatText ? std::optional<QString>(text.toString()) : std::nullopt);
    case Fall::schlagwort:
    case Fall::blattschlagwort: return Blatt(*fall, text.toStringList());
    case Fall::angaben: return hatText ? std::nullopt : std::optional<Blatt>(angaben(std::nullopt));
    default: return std::nullopt;
    }
}

std::optional<QString> Blatt::text() const {
    if (const auto* t = std::get_if<QString>(&nutzlast_)) return *t;
    if (const auto* t = std::get_if<std::optional<QString>>(&nutzlast_)) return *t;
    return std::nullopt;
}

QStringList Blatt::texte() const {
    if (const auto* t = std::get_if<QStringList>(&nutzlast_)) return *t;
    if (const auto* p = std::get_if<Paar>(&nutzlast_)) return {p->first, p->second};
    return {};
}

std::optional<Eintragung> Blatt::eintrag() const {
    if (const auto* e = std::get_if<Eintragung>(&nutzlast_)) return *e;
    if (const auto* e = std::get_if<std::optional<Eintragung>>(&nutzlast_)) return *e;
    if (const auto* v = std::get_if<Volltext>(&nutzlast_)) return v->first;
    return std::nullopt;
}

size_t qHash(const Blatt& blatt, size_t seed) {
    seed = mische(seed, size_t(blatt.fall()));
    return std::visit(
        [seed](const auto& n) -> size_t {
            using T = std::decay_t<decltype(n)>;
            if constexpr (std::is_same_v<T, std::monostate>) return seed;
            else if constexpr (std::is_same_v<T, QString>) return mische(seed, qHash(n));
            else if constexpr (std::is_same_v<T, Aussenvorlage>)
                return mische(mische(mische(seed, qHash(n.datenbank)), qHash(n.suchstring)),
                              n.treffer ? size_t(*n.treffer) + 1 : 0);
            else if constexpr (std::is_same_v<T, std::vector<Eintragung>>) {
                size_t s = mische(seed, n.size());
                for (const auto& e : n) s = hashEintrag(e, s);
                return s;
            } else if constexpr (std::is_same_v<T, QStringList>) {
                size_t s = mische(seed, size_t(n.size()));
                for (const auto& t : n) s = mische(s, qHash(t));
                return s;
            } else if constexpr (std::is_same_v<T, Markierung>)
                return mische(mische(seed, qHash(n.id)), qHash(n.quelleId));
            else if constexpr (std::is_same_v<T, std::optional<Eintragung>>)
                return n ? hashEintrag(*n, mische(seed, 1)) : mische(seed, 0);
            else if constexpr (std::is_same_v<T, Blatt::Volltext>)
                return mische(hashEintrag(n.first, seed), size_t(n.second.fall) * 8 +
                                                              (n.second.fall == Volltextanlass::Fall::grund
                                                                   ? size_t(n.second.grund) + 1
                                                                   : 0));
            else if constexpr (std::is_same_v<T, Eintragung>) return hashEintrag(n, seed);
            else if constexpr (std::is_same_v<T, Blatt::Paar>) return mische(mische(seed, qHash(n.first)), qHash(n.second));
            else if constexpr (std::is_same_v<T, std::optional<QString>>) return hashOptional(n, seed);
            else return mische(seed, qHash(static_cast<const void*>(n.data())));
        },
        blatt.nutzlast());
}

QString Suchort::name(Fall f) {
    switch (f) {
    case Fall::alle: return QStringLiteral("alle");
    case Fall::suche: return QStringLiteral("suche");
    case Fall::vorschlaege: return QStringLiteral("vorschlaege");
    case Fall::treffer: return QStringLiteral("treffer");
    }
    return {};
}

size_t qHash(const Suchort& ort, size_t seed) {
    seed = mische(seed, size_t(ort.fall));
    if (ort.fall == Suchort::Fall::suche) return mische(seed, qHash(ort.id));
    if (ort.fall == Suchort::Fall::treffer) {
        seed = mische(seed, qHash(ort.id));
        if (!ort.nachsehen) return mische(seed, 0);
        seed = mische(seed, 1 + size_t(ort.nachsehen->size()));
        for (const auto& d : *ort.nachsehen) seed = mische(seed, qHash(d));
    }
    return seed;
}

namespace Literaturreiters {
QString rawValue(Literaturreiter r) {
    return nameAus(r, {{Literaturreiter::angaben, "angaben"},
                       {Literaturreiter::zitate, "zitate"},
                       {Literaturreiter::bewertung, "bewertung"},
                       {Literaturreiter::ki, "ki"}});
}
std::optional<Literaturreiter> ausRawValue(const QString& text) {
    return ausNamen<Literaturreiter>(text, {{Literaturreiter::angaben, "angaben"},
                                            {Literaturreiter::zitate, "zitate"},
                                            {Literaturreiter::bewertung, "bewertung"},
                                            {Literaturreiter::ki, "ki"}});
}
}  // namespace Literaturreiters

namespace Literaturansichten {
QString rawValue(Literaturansicht a) {
    return nameAus(a, {{Literaturansicht::liste, "liste"}, {Literaturansicht::tabelle, "tabelle"},
                       {Literaturansicht::bild, "bild"}});
}
std::optional<Literaturansicht> ausRawValue(const QString& text) {
    return ausNamen<Literaturansicht>(
        text, {{Literaturansicht::liste, "liste"}, {Literaturansicht::tabelle, "tabelle"}, {Literaturansicht::bild, "bild"}});
}
}  // namespace Literaturansichten

namespace Schreibreiters {
QString rawValue(Schreibreiter r) {
    return nameAus(r, {{Schreibreiter::belege, "belege"}, {Schreibreiter::blatt, "blatt"}, {Schreibreiter::ki, "ki"}});
}
std::optional<Schreibreiter> ausRawValue(const QString& text) {
    return ausNamen<Schreibreiter>(
        text, {{Schreibreiter::belege, "belege"}, {Schreibreiter::blatt, "blatt"}, {Schreibreiter::ki, "ki"}});
}
}  // namespace Schreibreiters

QString name(Suchreiter r) {
    return nameAus(r, {{Suchreiter::suchstring, "suchstring"}, {Suchreiter::pruefstuecke, "pruefstuecke"},
                       {Suchreiter::begriff, "begriff"}});
}
std::optional<Suchreiter> suchreiterAusName(const QString& n) {
    return ausNamen<Suchreiter>(n, {{Suchreiter::suchstring, "suchstring"},
                                    {Suchreiter::pruefstuecke, "pruefstuecke"},
                                    {Suchreiter::begriff, "begriff"}});
}
QString name(Blattfeld f) { return nameAus(f, {{Blattfeld::ziel, "ziel"}, {Blattfeld::schlagwort, "schlagwort"}}); }
std::optional<Blattfeld> blattfeldAusName(const QString& n) {
    return ausNamen<Blattfeld>(n, {{Blattfeld::ziel, "ziel"}, {Blattfeld::schlagwort, "schlagwort"}});
}
QString name(Leseart a) { return nameAus(a, {{Leseart::pdf, "pdf"}, {Leseart::angaben, "angaben"}}); }
std::optional<Leseart> leseartAusName(const QString& n) {
    return ausNamen<Leseart>(n, {{Leseart::pdf, "pdf"}, {Leseart::angaben, "angaben"}});
}
