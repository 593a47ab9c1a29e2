// The filter of the literature lists, the facts per source it is tested
// against, the counts beside each choice of the navigator and the texts that
// describe a filter. Everything here is a pure function over values and may
// run on any thread.
#pragma once

#include "LesewerftKern/Literatur/Filterzeile.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace LesewerftKern {

// The kind of a source; the stored names are the kernel's kind names.
enum class Trefferart { uebersicht, leitlinie, studie, sonstiges };
// A feature facet of the filter.
enum class Merkmal { mitPdf, ohnePdf, mitZitaten, zurueckgezogen, angabenPruefen, graueLiteratur };
// A status column of the source table by which the table can be ordered.
enum class Tabellenspalte { art, sichtung, pdf, belegt };

namespace Trefferarten {
inline constexpr std::array<Trefferart, 4> allCases = {Trefferart::uebersicht, Trefferart::leitlinie,
                                                       Trefferart::studie, Trefferart::sonstiges};
QString rawValue(Trefferart a);
QString titel(Trefferart a);
// The case whose stored name is exactly `text` (letter case counts).
std::optional<Trefferart> ausRawValue(const QString& text);
}  // namespace Trefferarten

namespace Merkmale {
inline constexpr std::array<Merkmal, 6> allCases = {Merkmal::mitPdf,         Merkmal::ohnePdf,
                                                    Merkmal::mitZitaten,     Merkmal::zurueckgezogen,
                                                    Merkmal::angabenPruefen, Merkmal::graueLiteratur};
QString rawValue(Merkmal m);
QString titel(Merkmal m);
std::optional<Merkmal> ausRawValue(const QString& text);
}  // namespace Merkmale

namespace Tabellenspalten {
inline constexpr std::array<Tabellenspalte, 4> allCases = {Tabellenspalte::art, Tabellenspalte::sichtung,
                                                           Tabellenspalte::pdf, Tabellenspalte::belegt};
QString rawValue(Tabellenspalte s);
std::optional<Tabellenspalte> ausRawValue(const QString& text);
}  // namespace Tabellenspalten

struct Literaturfilter {
    std::set<Sichtung> sichtungen;
    std::set<Trefferart> arten;
    std::optional<bool> pdf;
    std::optional<bool> markierungen;
    std::optional<bool> abstract;
    std::set<Merkmal> merkmale;
    std::set<QString> schlagwoerter;
    QString suchtext;
    std::optional<int> abJahr;
    std::optional<int> bisJahr;
    std::optional<bool> belegt;

    Literaturfilter() = default;
    Literaturfilter(std::optional<Sichtung> sichtung, std::optional<Merkmal> merkmal,
                    std::optional<QString> schlagwort, QString suchtext, std::optional<Trefferart> art,
                    std::optional<int> abJahr, std::optional<int> bisJahr, std::optional<bool> belegt);

    // The one screening state when exactly one is admitted.
    std::optional<Sichtung> sichtung() const;
    void setzeSichtung(std::optional<Sichtung> s);
    // The one keyword when exactly one is asked for.
    std::optional<QString> schlagwort() const;
    void setzeSchlagwort(const std::optional<QString>& wort);
    QStringList schlagwortliste() const { return QStringList(schlagwoerter.begin(), schlagwoerter.end()); }
    // At most one feature choice: PDF and highlights go to their flags,
    // the other features to the set; `abstract` stays as it is.
    void setze(std::optional<Merkmal> merkmal);

    int facetten() const;
    bool istLeer() const;
    Literaturfilter ohneFacetten() const;
    // "Alle Quellen", or the admitted states as a German list.
    QString sammlung() const;

    bool operator==(const Literaturfilter&) const = default;
};

// The facts about each source of the shown list, keyed by source id.
struct Literaturlage {
    QHash<QString, int> zitate;
    QHash<QString, QString> suchtexte;
    QHash<QString, QStringList> schlagwoerter;
    QSet<QString> grau;
    QHash<QString, Trefferart> arten;
    QHash<QString, int> jahre;
    QHash<QString, int> belegt;
    QSet<QString> abstracts;
    QSet<QString> pruefen;

    Literaturlage() = default;
    Literaturlage(QHash<QString, int> zitate, QHash<QString, QString> suchtexte,
                  QHash<QString, QStringList> schlagwoerter, QSet<QString> grau, QHash<QString, Trefferart> arten,
                  QHash<QString, int> jahre, QHash<QString, int> belegt, QSet<QString> abstracts);

    // Sets a source's search text and keeps its folded form, so that a search
    // folds each text once and not on every keystroke.
    void setzeSuchtext(const QString& id, const QString& text);
    // The folded search text of a source (folded now when it was set directly).
    QString gefalteterSuchtext(const QString& id) const;

    // The nine facts; the folded copies are a cache of `suchtexte`.
    bool operator==(const Literaturlage& o) const;

private:
    // per id: the text that was folded, and its folded form
    QHash<QString, std::pair<QString, QString>> gefaltet_;
};

struct Literaturzahlen {
    int alle = 0;
    std::map<Sichtung, int> sichtung;
    std::map<Merkmal, int> merkmal;
    std::map<QString, int> schlagwort;
    std::map<Trefferart, int> art;
    bool operator==(const Literaturzahlen&) const = default;
};

// The words of a search: pieces between Unicode white space.
QStringList listenwoerter(const QString& text);

bool passtZumSuchtext(const QString& text, const QStringList& woerter);
std::optional<QSet<QString>> suchtreffer(const std::vector<Eintragung>& eintraege, const QString& text,
                                         const Literaturlage& lage);

bool hat(const Eintragung& e, Merkmal merkmal, const Literaturlage& lage);
bool passt(const Eintragung& e, const Literaturfilter& filter, const std::optional<QSet<QString>>& treffer,
           const Literaturlage& lage);

std::vector<Eintragung> gefiltert(const std::vector<Eintragung>& eintraege, const Literaturfilter& filter,
                                  const Literaturlage& lage);
std::vector<Eintragung> gefiltert(const std::vector<Eintragung>& eintraege, const Literaturfilter& filter,
                                  const Literaturlage& lage, const std::optional<QSet<QString>>& treffer);

Literaturzahlen literaturzahlen(const std::vector<Eintragung>& eintraege, const Literaturfilter& filter,
                                const Literaturlage& lage);
Literaturzahlen literaturzahlen(const std::vector<Eintragung>& eintraege, const Literaturfilter& filter,
                                const Literaturlage& lage, const std::optional<QSet<QString>>& treffer);

QStringList filterteile(const Literaturfilter& filter);
std::optional<QString> jahresangabe(std::optional<int> ab, std::optional<int> bis);

}  // namespace LesewerftKern
