#include "LesewerftKern/Literatur/Literaturfilter.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"

#include <unicode/listformatter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace LesewerftKern {

// ---- names of the cases -------------------------------------------------

QString Trefferarten::rawValue(Trefferart a) {
    switch (a) {
    case Trefferart::uebersicht: return QStringLiteral("uebersicht");
    case Trefferart::leitlinie: return QStringLiteral("leitlinie");
    case Trefferart::studie: return QStringLiteral("studie");
    case Trefferart::sonstiges: return QStringLiteral("sonstiges");
    }
    return {};
}

QString Trefferarten::titel(Trefferart a) {
    switch (a) {
    case Trefferart::uebersicht: return QStringLiteral("Übersichtsarbeit");
    case Trefferart::leitlinie: return QStringLiteral("Leitlinie");
    case Trefferart::studie: return QStringLiteral("Studie");
    case Trefferart::sonstiges: return QStringLiteral("Sonstiges");
    }
    return {};
}

std::optional<Trefferart> Trefferarten::ausRawValue(const QString& text) {
    for (Trefferart a : allCases)
        if (rawValue(a) == text) return a;
    return std::nullopt;
}

QString Merkmale::rawValue(Merkmal m) {
    switch (m) {
    case Merkmal::mitPdf: return QStringLiteral("mitPdf");
    case Merkmal::ohnePdf: return QStringLiteral("ohnePdf");
    case Merkmal::mitZitaten: return QStringLiteral("mitZitaten");
    case Merkmal::zurueckgezogen: return QStringLiteral("zurueckgezogen");
    case Merkmal::angabenPruefen: return QStringLiteral("angabenPruefen");
    case Merkmal::graueLiteratur: return QStringLiteral("graueLiteratur");
    }
    return {};
}

QString Merkmale::titel(Merkmal m) {
    switch (m) {
    case Merkmal::mitPdf: return QStringLiteral("Mit PDF");
    case Merkmal::ohnePdf: return QStringLiteral("Ohne PDF");
    case Merkmal::mitZitaten: return QStringLiteral("Mit Markierungen");
    case Merkmal::zurueckgezogen: return QStringLiteral("Zurückgezogen");
    case Merkmal::angabenPruefen: return QStringLiteral("Angaben prüfen");
    case Merkmal::graueLiteratur: return QStringLiteral("Graue Literatur");
    }
    return {};
}

std::optional<Merkmal> Merkmale::ausRawValue(const QString& text) {
    for (Merkmal m : allCases)
        if (rawValue(m) == text) return m;
    return std::nullopt;
}

QString Tabellenspalten::rawValue(Tabellenspalte s) {
    switch (s) {
    case Tabellenspalte::art: return QStringLiteral("art");
    case Tabellenspalte::sichtung: return QStringLiteral("sichtung");
    case Tabellenspalte::pdf: return QStringLiteral("pdf");
    case Tabellenspalte::belegt: return QStringLiteral("belegt");
    }
    return {};
}

std::optional<Tabellenspalte> Tabellenspalten::ausRawValue(const QString& text) {
    for (Tabellenspalte s : allCases)
        if (rawValue(s) == text) return s;
    return std::nullopt;
}

// ---- the filter value ----------------------------------------------------

Literaturfilter::Literaturfilter(std::optional<Sichtung> sichtung, std::optional<Merkmal> merkmal,
                                 std::optional<QString> schlagwort, QString suchtext_, std::optional<Trefferart> art,
                                 std::optional<int> ab, std::optional<int> bis, std::optional<bool> belegt_)
    : suchtext(std::move(suchtext_)), abJahr(ab), bisJahr(bis), belegt(belegt_) {
    setzeSichtung(sichtung);
    setzeSchlagwort(schlagwort);
    if (art) arten.insert(*art);
    setze(merkmal);
}

std::optional<Sichtung> Literaturfilter::sichtung() const {
    if (sichtungen.size() == 1) return *sichtungen.begin();
    return std::nullopt;
}

void Literaturfilter::setzeSichtung(std::optional<Sichtung> s) {
    sichtungen.clear();
    if (s) sichtungen.insert(*s);
}

std::optional<QString> Literaturfilter::schlagwort() const {
    if (schlagwoerter.size() == 1) return *schlagwoerter.begin();
    return std::nullopt;
}

void Literaturfilter::setzeSchlagwort(const std::optional<QString>& wort) {
    schlagwoerter.clear();
    if (wort) schlagwoerter.insert(*wort);
}

void Literaturfilter::setze(std::optional<Merkmal> merkmal) {
    pdf.reset();
    markierungen.reset();
    merkmale.clear();
    if (!merkmal) return;
    switch (*merkmal) {
    case Merkmal::mitPdf: pdf = true; break;
    case Merkmal::ohnePdf: pdf = false; break;
    case Merkmal::mitZitaten: markierungen = true; break;
    default: merkmale.insert(*merkmal); break;
    }
}

int Literaturfilter::facetten() const {
    return int(!arten.empty()) + int(pdf.has_value()) + int(markierungen.has_value()) + int(abstract.has_value()) +
           int(!merkmale.empty()) + int(!schlagwoerter.empty()) + int(abJahr.has_value() || bisJahr.has_value()) +
           int(belegt.has_value());
}

bool Literaturfilter::istLeer() const {
    return sichtungen.empty() && facetten() == 0 && listenwoerter(suchtext).isEmpty();
}

Literaturfilter Literaturfilter::ohneFacetten() const {
    Literaturfilter o;
    o.sichtungen = sichtungen;
    o.suchtext = suchtext;
    return o;
}

namespace {

icu::UnicodeString filterAlsIcuText(const QString& s) {
    return icu::UnicodeString(false, reinterpret_cast<const char16_t*>(s.utf16()), static_cast<int32_t>(s.size()));
}

QString filterAusIcuText(const icu::UnicodeString& u) {
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

// A German conjunction list ("A, B und C"); without ICU's data the words
// joined the same way by hand.
QString deutscheListe(const QStringList& teile) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::ListFormatter> f(icu::ListFormatter::createInstance(icu::Locale("de", "DE"), status));
    if (U_SUCCESS(status) && f) {
        std::vector<icu::UnicodeString> u;
        for (const QString& t : teile) u.push_back(filterAlsIcuText(t));
        icu::UnicodeString aus;
        f->format(u.data(), static_cast<int32_t>(u.size()), aus, status);
        if (U_SUCCESS(status)) return filterAusIcuText(aus);
    }
    if (teile.size() <= 1) return teile.value(0);
    return teile.mid(0, teile.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + teile.last();
}

}  // namespace

QString Literaturfilter::sammlung() const {
    if (sichtungen.empty()) return QStringLiteral("Alle Quellen");
    QStringList titel;
    for (Sichtung s : Sichtungen::allCases)
        if (sichtungen.count(s)) titel << Sichtungen::titel(s);
    return deutscheListe(titel);
}

// ---- the facts per source ------------------------------------------------

Literaturlage::Literaturlage(QHash<QString, int> zitate_, QHash<QString, QString> suchtexte_,
                             QHash<QString, QStringList> schlagwoerter_, QSet<QString> grau_,
                             QHash<QString, Trefferart> arten_, QHash<QString, int> jahre_,
                             QHash<QString, int> belegt_, QSet<QString> abstracts_)
    : zitate(std::move(zitate_)), schlagwoerter(std::move(schlagwoerter_)), grau(std::move(grau_)),
      arten(std::move(arten_)), jahre(std::move(jahre_)), belegt(std::move(belegt_)),
      abstracts(std::move(abstracts_)) {
    for (auto it = suchtexte_.cbegin(); it != suchtexte_.cend(); ++it) setzeSuchtext(it.key(), it.value());
}

void Literaturlage::setzeSuchtext(const QString& id, const QString& text) {
    suchtexte.insert(id, text);
    gefaltet_.insert(id, {text, suchfaltung(text)});
}

QString Literaturlage::gefalteterSuchtext(const QString& id) const {
    const auto roh = suchtexte.constFind(id);
    if (roh == suchtexte.constEnd()) return {};
    const auto it = gefaltet_.constFind(id);
    // A text assigned straight into `suchtexte` has no folded copy, or one of
    // an older text: fold it now.
    if (it != gefaltet_.constEnd() && (it->first.isSharedWith(*roh) || it->first == *roh)) return it->second;
    return suchfaltung(*roh);
}

bool Literaturlage::operator==(const Literaturlage& o) const {
    return zitate == o.zitate && suchtexte == o.suchtexte && schlagwoerter == o.schlagwoerter && grau == o.grau &&
           arten == o.arten && jahre == o.jahre && belegt == o.belegt && abstracts == o.abstracts &&
           pruefen == o.pruefen;
}

// ---- the search ----------------------------------------------------------


QStringList listenwoerter(const QString& text) {
    QStringList woerter;
    QString wort;
    for (int32_t i = 0; i < text.size();) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        const int laenge = c > 0xFFFF ? 2 : 1;
        if (u_isUWhiteSpace(static_cast<UChar32>(c))) {
            if (!wort.isEmpty()) woerter << wort;
            wort.clear();
        } else {
            wort += text.mid(i, laenge);
        }
        i += laenge;
    }
    if (!wort.isEmpty()) woerter << wort;
    return woerter;
}

namespace {

bool enthaeltAlleGefaltet(const QString& gefalteterText, const QStringList& gefalteteWoerter) {
    for (const QString& w : gefalteteWoerter)
        if (!gefalteterText.contains(w)) return false;
    return true;
}

QStringList gefalteteWoerter(const QStringList& woerter) {
    QStringList g;
    g.reserve(woerter.size());
    for (const QString& w : woerter) g << suchfaltung(w);
    return g;
}

}  // namespace

bool passtZumSuchtext(const QString& text, const QStringList& woerter) {
    if (woerter.isEmpty()) return true;
    return enthaeltAlleGefaltet(suchfaltung(text), gefalteteWoerter(woerter));
}

std::optional<QSet<QString>> suchtreffer(const std::vector<Eintragung>& eintraege, const QString& text,
                                         const Literaturlage& lage) {
    const QStringList woerter = listenwoerter(text);
    if (woerter.isEmpty()) return std::nullopt;
    const QStringList g = gefalteteWoerter(woerter);
    QSet<QString> treffer;
    for (const Eintragung& e : eintraege) {
        // A source without a search text matches no word.
        if (!lage.suchtexte.contains(e.id())) continue;
        if (enthaeltAlleGefaltet(lage.gefalteterSuchtext(e.id()), g)) treffer.insert(e.id());
    }
    return treffer;
}

// ---- the test of one entry -----------------------------------------------

bool hat(const Eintragung& e, Merkmal merkmal, const Literaturlage& lage) {
    switch (merkmal) {
    case Merkmal::mitPdf: return e.quelle.pdfSeit.has_value();
    case Merkmal::ohnePdf: return !e.quelle.pdfSeit.has_value();
    case Merkmal::mitZitaten: return lage.zitate.value(e.id(), 0) > 0;
    case Merkmal::zurueckgezogen: return e.quelle.zurueckgezogen;
    case Merkmal::angabenPruefen: return lage.pruefen.contains(e.id());
    case Merkmal::graueLiteratur: return lage.grau.contains(e.id());
    }
    return false;
}

namespace {

bool hatSchlagwort(const QStringList& eigene, const std::set<QString>& gesucht) {
    for (const QString& w : eigene)
        for (const QString& g : gesucht)
            if (gleichOhneGross(w, g)) return true;
    return false;
}

// The ids whose keywords meet the filter's, found once for all the passes
// of one call (the keyword test is the one that compares texts).
QSet<QString> schlagwortTreffer(const std::vector<Eintragung>& eintraege, const std::set<QString>& gesucht,
                                const Literaturlage& lage) {
    QSet<QString> ids;
    if (gesucht.empty()) return ids;
    for (const Eintragung& e : eintraege) {
        const auto it = lage.schlagwoerter.constFind(e.id());
        if (it != lage.schlagwoerter.constEnd() && hatSchlagwort(*it, gesucht)) ids.insert(e.id());
    }
    return ids;
}

// What the test of one entry reads, looked up once per entry and call: the
// passes of the counts then test plain values.
struct Fakten {
    std::optional<Sichtung> sichtung;
    Trefferart art = Trefferart::sonstiges;
    std::optional<int> jahr;
    bool zitiert = false;
    bool markiert = false;
    bool abstract = false;
    bool schlagwort = false;
    bool treffer = true;
    bool merkmal[6] = {};
};

Fakten faktenVon(const Eintragung& e, const Literaturfilter& f, const std::optional<QSet<QString>>& treffer,
                 const Literaturlage& lage, const QSet<QString>* mitSchlagwort) {
    const QString& id = e.id();
    Fakten x;
    x.sichtung = e.sichtung;
    x.art = lage.arten.value(id, Trefferart::sonstiges);
    if (const auto it = lage.jahre.constFind(id); it != lage.jahre.constEnd()) x.jahr = *it;
    x.zitiert = lage.belegt.value(id, 0) > 0;
    x.markiert = lage.zitate.value(id, 0) >= 1;
    x.abstract = lage.abstracts.contains(id);
    if (!f.schlagwoerter.empty()) {
        if (mitSchlagwort) {
            x.schlagwort = mitSchlagwort->contains(id);
        } else {
            const auto it = lage.schlagwoerter.constFind(id);
            x.schlagwort = it != lage.schlagwoerter.constEnd() && hatSchlagwort(*it, f.schlagwoerter);
        }
    }
    x.treffer = !treffer || treffer->contains(id);
    for (std::size_t i = 0; i < Merkmale::allCases.size(); ++i) x.merkmal[i] = hat(e, Merkmale::allCases[i], lage);
    return x;
}

// The restrictions in their order; the first that fails ends the test.
bool passtFakten(const Fakten& x, const Literaturfilter& f) {
    if (!f.sichtungen.empty() && (!x.sichtung || !f.sichtungen.count(*x.sichtung))) return false;
    if (!f.arten.empty() && !f.arten.count(x.art)) return false;
    if (!f.schlagwoerter.empty() && !x.schlagwort) return false;
    if (f.abJahr || f.bisJahr) {
        if (!x.jahr) return false;
        if (f.abJahr && *x.jahr < *f.abJahr) return false;
        if (f.bisJahr && *x.jahr > *f.bisJahr) return false;
    }
    if (f.belegt && x.zitiert != *f.belegt) return false;
    if (f.pdf && *f.pdf != x.merkmal[static_cast<int>(Merkmal::mitPdf)]) return false;
    if (f.abstract && *f.abstract != x.abstract) return false;
    if (f.markierungen && x.markiert != *f.markierungen) return false;
    if (!f.merkmale.empty()) {
        bool eines = false;
        for (Merkmal m : f.merkmale) eines = eines || x.merkmal[static_cast<int>(m)];
        if (!eines) return false;
    }
    return x.treffer;
}

}  // namespace

bool passt(const Eintragung& e, const Literaturfilter& f, const std::optional<QSet<QString>>& treffer,
           const Literaturlage& lage) {
    return passtFakten(faktenVon(e, f, treffer, lage, nullptr), f);
}

std::vector<Eintragung> gefiltert(const std::vector<Eintragung>& eintraege, const Literaturfilter& filter,
                                  const Literaturlage& lage, const std::optional<QSet<QString>>& treffer) {
    const QSet<QString> mitSchlagwort = schlagwortTreffer(eintraege, filter.schlagwoerter, lage);
    std::vector<Eintragung> aus;
    for (const Eintragung& e : eintraege)
        if (passtFakten(faktenVon(e, filter, treffer, lage, &mitSchlagwort), filter)) aus.push_back(e);
    return aus;
}

std::vector<Eintragung> gefiltert(const std::vector<Eintragung>& eintraege, const Literaturfilter& filter,
                                  const Literaturlage& lage) {
    return gefiltert(eintraege, filter, lage, suchtreffer(eintraege, filter.suchtext, lage));
}

// ---- counts ----------------------------------------------------------------

Literaturzahlen literaturzahlen(const std::vector<Eintragung>& eintraege, const Literaturfilter& filter,
                                const Literaturlage& lage, const std::optional<QSet<QString>>& treffer) {
    Literaturzahlen z;
    const QSet<QString> mitSchlagwort = schlagwortTreffer(eintraege, filter.schlagwoerter, lage);
    std::vector<Fakten> fakten;
    fakten.reserve(eintraege.size());
    for (const Eintragung& e : eintraege) fakten.push_back(faktenVon(e, filter, treffer, lage, &mitSchlagwort));
    const auto zaehle = [&](const Literaturfilter& f) {
        int n = 0;
        for (const Fakten& x : fakten) n += passtFakten(x, f);
        return n;
    };
    {
        Literaturfilter f = filter;
        f.schlagwoerter.clear();
        for (std::size_t i = 0; i < eintraege.size(); ++i) {
            if (!passtFakten(fakten[i], f)) continue;
            const auto it = lage.schlagwoerter.constFind(eintraege[i].id());
            if (it == lage.schlagwoerter.constEnd()) continue;
            for (const QString& w : *it) ++z.schlagwort[w];
        }
    }
    {
        Literaturfilter f = filter;
        f.sichtungen.clear();
        z.alle = zaehle(f);
    }
    for (Sichtung s : Sichtungen::allCases) {
        Literaturfilter f = filter;
        f.setzeSichtung(s);
        z.sichtung[s] = zaehle(f);
    }
    for (Merkmal m : Merkmale::allCases) {
        Literaturfilter f = filter;
        f.setze(m);
        z.merkmal[m] = zaehle(f);
    }
    for (Trefferart a : Trefferarten::allCases) {
        Literaturfilter f = filter;
        f.arten = {a};
        z.art[a] = zaehle(f);
    }
    return z;
}

Literaturzahlen literaturzahlen(const std::vector<Eintragung>& eintraege, const Literaturfilter& filter,
                                const Literaturlage& lage) {
    return literaturzahlen(eintraege, filter, lage, suchtreffer(eintraege, filter.suchtext, lage));
}

// ---- texts -----------------------------------------------------------------

std::optional<QString> jahresangabe(std::optional<int> ab, std::optional<int> bis) {
    if (!ab && !bis) return std::nullopt;
    if (!ab) return QStringLiteral("bis ") + QString::number(*bis);
    if (!bis) return QStringLiteral("ab ") + QString::number(*ab);
    if (*ab == *bis) return QString::number(*ab);
    return QString::number(*ab) + QChar(0x2013) + QString::number(*bis);
}

QStringList filterteile(const Literaturfilter& f) {
    QStringList teile;
    const QString oder = QStringLiteral(" oder ");
    if (!f.arten.empty()) {
        QStringList t;
        for (Trefferart a : Trefferarten::allCases)
            if (f.arten.count(a)) t << Trefferarten::titel(a);
        teile << t.join(oder);
    }
    if (f.pdf) teile << (*f.pdf ? QStringLiteral("Mit PDF") : QStringLiteral("Ohne PDF"));
    if (f.abstract) teile << (*f.abstract ? QStringLiteral("Mit Abstract") : QStringLiteral("Ohne Abstract"));
    if (f.markierungen)
        teile << (*f.markierungen ? QStringLiteral("Mit Markierungen") : QStringLiteral("Ohne Markierungen"));
    if (!f.merkmale.empty()) {
        QStringList t;
        for (Merkmal m : Merkmale::allCases)
            if (f.merkmale.count(m)) t << Merkmale::titel(m);
        teile << t.join(oder);
    }
    if (f.belegt) teile << (*f.belegt ? QStringLiteral("Belegt") : QStringLiteral("Nicht belegt"));
    if (const auto j = jahresangabe(f.abJahr, f.bisJahr)) teile << *j;
    if (!f.schlagwoerter.empty()) {
        QStringList w(f.schlagwoerter.begin(), f.schlagwoerter.end());
        std::stable_sort(w.begin(), w.end(), dateinameVor);
        teile << w.join(oder);
    }
    return teile;
}

std::optional<QString> filterzeile(const QStringList& teile, int gezeigt, int von) {
    if (teile.isEmpty()) return std::nullopt;
    return teile.join(QStringLiteral(" · ")) + QStringLiteral(" — ") + QString::number(gezeigt) +
           QStringLiteral(" von ") + QString::number(von);
}

}  // namespace LesewerftKern
