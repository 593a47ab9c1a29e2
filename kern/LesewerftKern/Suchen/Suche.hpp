// A saved literature search of a project with its current draft, and the
// numbered versions of its strategy that taking hits over keeps.
#pragma once

#include "LesewerftKern/Netz/Suchdienst.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"
#include "Rechenkern.hpp"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace LesewerftKern {

struct Suche {
    QString id;
    QString projekt;
    QString titel;
    Rechenkern::Suchstrategie strategie;  // the draft (column `entwurf`)
    QDateTime erstellt;
    QDateTime geaendert;
    std::int64_t fassungen = 0;
    // The newest run of any version of the search.
    std::optional<QDateTime> zuletztUebernommen;
    QList<Suchdienst> dienste{Suchdienst::pubmed(), Suchdienst::openalex()};
    // New hits of the last re-check, while that re-check is later than the
    // newest run; 0 otherwise.
    std::int64_t neueTreffer = 0;
    std::optional<QDateTime> nachgesehen;
    std::optional<Rechenkern::Artzahlen> neueArten;

    // The later of `nachgesehen` and `zuletztUebernommen`.
    std::optional<QDateTime> zuletztGesehen() const;

    bool operator==(const Suche&) const = default;
};

struct Suchfassung {
    QString id;
    QString suche;
    std::int64_t nummer = 0;
    Rechenkern::Suchstrategie strategie;
    QDateTime erstellt;

    bool operator==(const Suchfassung&) const = default;
};

namespace Suchen {

// Every column of `suche` plus the computed `fassungen`, `zuletzt`, `neue`
// and `arten`; callers append their own WHERE clause (columns of `suche`
// are named unqualified).
const std::string& mitZahlen();

// A row of `mitZahlen` as a search; none when the kernel cannot read the
// stored draft. Other unreadable columns fail with a database error.
std::optional<Suche> ausZeile(const Anweisung& zeile);
// A row of `suchfassung`; none when the kernel cannot read its strategy.
std::optional<Suchfassung> fassungAusZeile(const Anweisung& zeile);

// The kinds of new hits as stored: exactly four unsigned 32-bit decimal
// numbers joined by ",", else none.
std::optional<Rechenkern::Artzahlen> artenAusText(const QString& text);
QString artenText(const Rechenkern::Artzahlen& arten);

// The kernel's reading of a stored strategy; none when it refuses the text.
std::optional<Rechenkern::Suchstrategie> strategieAus(const QString& json);
QString alsJson(const Rechenkern::Suchstrategie& strategie);

}  // namespace Suchen

}  // namespace LesewerftKern
