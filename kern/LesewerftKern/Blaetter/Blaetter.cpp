#include "LesewerftKern/Blaetter/Blaetter.hpp"

#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Speicher/Satzform.hpp"
#include "Rechenkern.hpp"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace LesewerftKern {

// -------------------------------------------------------------------- Lage

QString Lagen::rawValue(Lage l) {
    switch (l) {
    case Lage::vorn: return QStringLiteral("vorn");
    case Lage::haupt: return QStringLiteral("haupt");
    case Lage::anhang: return QStringLiteral("anhang");
    case Lage::ablage: return QStringLiteral("ablage");
    }
    return {};
}

std::optional<Lage> Lagen::ausRawValue(const QString& text) {
    for (Lage l : allCases)
        if (rawValue(l) == text) return l;
    return std::nullopt;
}

QString Lagen::etikett(Lage l) {
    switch (l) {
    case Lage::vorn: return QStringLiteral("Vor dem Inhalt");
    case Lage::haupt: return QStringLiteral("Hauptteil");
    case Lage::anhang: return QStringLiteral("Anhang");
    case Lage::ablage: return QStringLiteral("Material");
    }
    return {};
}

QString Lagen::handlung(Lage l) {
    switch (l) {
    case Lage::vorn: return QStringLiteral("Vor den Inhalt");
    case Lage::haupt: return QStringLiteral("In den Hauptteil");
    case Lage::anhang: return QStringLiteral("In den Anhang");
    case Lage::ablage: return QStringLiteral("Ins Material");
    }
    return {};
}

QString Lagen::ort(Lage l) {
    switch (l) {
    case Lage::vorn: return QStringLiteral("vor dem Inhalt");
    case Lage::haupt: return QStringLiteral("im Hauptteil");
    case Lage::anhang: return QStringLiteral("im Anhang");
    case Lage::ablage: return QStringLiteral("im Material");
    }
    return {};
}

// --------------------------------------------------------------- Textblatt

namespace {

const Satzform<Textblatt>& blattform() {
    using T = Textblatt;
    static const Satzform<T> f(
        T::databaseTableName,
        {spalte("id", &T::id), spalte("projekt_id", &T::projektId), spalte("bereich_id", &T::bereichId),
         spalte("lage", &T::lage, &Lagen::rawValue, &Lagen::ausRawValue, "group"), spalte("rang", &T::rang),
         spalte("markdown", &T::markdown), spalte("ohne_nummer", &T::ohneNummer), spalte("material", &T::material),
         spalte("ziel", &T::ziel), spalte("ziel_mass", &T::zielMass), spalte("ziel_art", &T::zielArt),
         spalte("ziel_bis", &T::zielBis), spalte("ziel_tag", &T::zielTag),
         spalte("ziel_tagesanfang", &T::zielTagesanfang), spalte("anmerkung", &T::anmerkung),
         spalte("zustaendig", &T::zustaendig), spalte("erstellt", &T::erstellt), spalte("geaendert", &T::geaendert),
         spalte("geloescht", &T::geloescht)});
    return f;
}

}  // namespace

Textblatt Textblatt::ausZeile(const Anweisung& z) { return blattform().lies(z); }
void Textblatt::fuegeEin(Verbindung& v) const { blattform().fuegeEin(v, *this); }

Platz platzNachRegel(const QString& projekt, const std::optional<QString>& bereich, Lage lage) {
    if (lage == Lage::ablage) return Platz{std::nullopt, lage};
    if (bereich) return Platz{bereich, lage};
    return Platz{arbeitsbereich(projekt), lage};
}

// ------------------------------------------------------------- Feldentwurf

Feldentwurf::Nach Feldentwurf::neu(const std::optional<Feldentwurf>& entwurf, const QString& blatt,
                                   const QString& text, std::uint64_t jetzt) {
    if (!entwurf || entwurf->blatt != blatt) return Nach{Feldentwurf{blatt, text, jetzt, jetzt, false}, entwurf};
    const std::uint64_t erste = entwurf->wartet ? jetzt : entwurf->erste;
    return Nach{Feldentwurf{blatt, text, erste, jetzt, false}, std::nullopt};
}

bool Feldentwurf::faellig(std::uint64_t jetzt) const {
    if (wartet) return false;
    return Rechenkern::sichernFaellig(erste, letzte, jetzt);
}

// ------------------------------------------------------- building blocks

std::vector<Textblatt> lebende(Verbindung& v, const QString& projekt) {
    auto a = v.anweisung("SELECT t.* FROM textblatt t LEFT JOIN bereich r ON r.id = t.bereich_id "
                         "WHERE t.projekt_id = ? AND t.geloescht IS NULL\n"
                         "ORDER BY t.lage = 'ablage', r.arbeit DESC, r.rang, r.rowid, "
                         "CASE t.lage WHEN 'vorn' THEN 0 WHEN 'haupt' THEN 1 ELSE 2 END, t.rang, t.rowid");
    a.mit(projekt);
    std::vector<Textblatt> blaetter;
    while (a.schritt()) blaetter.push_back(Textblatt::ausZeile(a));
    return blaetter;
}

Textblatt lebendig(Verbindung& v, const QString& id) {
    auto a = v.anweisung("SELECT * FROM textblatt WHERE id = ?");
    a.mit(id);
    if (!a.schritt()) throw BlattFehlt();
    Textblatt t = Textblatt::ausZeile(a);
    if (t.geloescht) throw BlattFehlt();
    return t;
}

void schreibeRaenge(Verbindung& v, const std::vector<Textblatt>& blaetter, const std::optional<QString>& bereich,
                    Lage lage) {
    for (std::size_t i = 0; i < blaetter.size(); ++i) {
        const Textblatt& t = blaetter[i];
        const auto rang = static_cast<std::int64_t>(i);
        if (t.rang == rang && t.lage == lage && t.bereichId == bereich && !(lage == Lage::ablage && t.material))
            continue;
        v.fuehreAus("UPDATE textblatt SET rang = ?, lage = ?, bereich_id = ?, material = material AND ? WHERE id = ?",
                    rang, Lagen::rawValue(lage), bereich, lage != Lage::ablage, t.id);
    }
}

std::vector<Textblatt> listenreihe(const std::vector<Textblatt>& blaetter) {
    std::vector<std::optional<QString>> schluessel{std::nullopt};
    for (const Textblatt& t : blaetter)
        if (t.bereichId && std::find(schluessel.begin(), schluessel.end(), t.bereichId) == schluessel.end())
            schluessel.push_back(t.bereichId);
    std::vector<Textblatt> reihe;
    reihe.reserve(blaetter.size());
    for (const auto& s : schluessel)
        for (const Textblatt& t : blaetter)
            if (t.bereichId == s) reihe.push_back(t);
    return reihe;
}

std::vector<std::optional<QString>> abschnitte(const QStringList& bereiche) {
    std::vector<std::optional<QString>> schluessel{std::nullopt};
    for (const QString& b : bereiche) schluessel.emplace_back(b);
    return schluessel;
}

QString ohneZeilenendeAmSchluss(const QString& text) {
    QString rest = text;
    while (!rest.isEmpty()) {
        QTextBoundaryFinder zeichen(QTextBoundaryFinder::Grapheme, rest);
        zeichen.toEnd();
        const qsizetype anfang = zeichen.toPreviousBoundary();
        if (anfang < 0) break;
        const char32_t erstes = QStringView(rest).mid(anfang).toUcs4().value(0);
        switch (erstes) {
        case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029:
            rest.truncate(anfang);
            continue;
        default:
            return rest;
        }
    }
    return rest;
}

QString zusammengefuehrt(const QStringList& texte) {
    QStringList behalten;
    QString letzter;
    for (const QString& t : texte) {
        const QString ohne = ohneZeilenendeAmSchluss(t);
        if (ohne.isEmpty()) continue;
        behalten.push_back(ohne);
        letzter = t;
    }
    if (behalten.isEmpty()) return {};
    behalten.back() = letzter;
    return behalten.join(QStringLiteral("\n\n"));
}

std::uint64_t geraet(Verbindung& v) {
    const auto kennung = v.ganzzahl("SELECT kennung FROM geraet");
    return kennung ? static_cast<std::uint64_t>(*kennung) : 1;
}

QString ichKennung(Verbindung& v) {
    auto a = v.anweisung("SELECT id FROM person WHERE ich = 1");
    if (!a.schritt() || a.istNull(0)) return {};
    return a.text(0);
}

void pruefeText(const QString& markdown) {
    if (markdown.contains(QChar(u'\uFFFC'))) throw PlatzhalterImText();
}

std::vector<Textblatt> blaetterDesPlatzes(Verbindung& v, const Textblatt& blatt) {
    const Platz platz = platzVon(blatt);
    std::vector<Textblatt> reihe;
    for (Textblatt& t : lebende(v, blatt.projektId))
        if (platzVon(t) == platz) reihe.push_back(std::move(t));
    return reihe;
}

std::vector<Textblatt> zeilen(Verbindung& v, const QStringList& ids) {
    std::vector<Textblatt> reihe;
    reihe.reserve(static_cast<std::size_t>(ids.size()));
    for (const QString& id : ids) {
        auto a = v.anweisung("SELECT * FROM textblatt WHERE id = ?");
        a.mit(id);
        if (a.schritt()) reihe.push_back(Textblatt::ausZeile(a));
    }
    return reihe;
}

QStringList kennungen(const std::vector<Textblatt>& blaetter) {
    QStringList liste;
    liste.reserve(static_cast<qsizetype>(blaetter.size()));
    for (const Textblatt& t : blaetter) liste.push_back(t.id);
    return liste;
}

std::optional<QString> einesProjekts(Verbindung& v, const QStringList& blaetter) {
    std::optional<QString> projekt;
    for (const QString& id : blaetter) {
        const QString eigenes = lebendig(v, id).projektId;
        if (projekt && *projekt != eigenes) throw BlattFehlt();
        projekt = eigenes;
    }
    return projekt;
}

QStringList schlagwoerterVon(Verbindung& v, const QString& blatt) {
    auto a = v.anweisung("SELECT name FROM blattschlagwort WHERE blatt_id = ?");
    a.mit(blatt);
    QStringList namen;
    while (a.schritt()) namen.push_back(a.text(0));
    std::stable_sort(namen.begin(), namen.end(), deutschVor);
    return namen;
}

}  // namespace LesewerftKern
