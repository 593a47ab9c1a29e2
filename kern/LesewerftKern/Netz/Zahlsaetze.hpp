// How the search builder words counts and the search that "Suchen" would
// start: a live count, the PubMed count line, the sentence for too many hits,
// the search bar; German digit grouping and enumeration.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace LesewerftKern {

struct Suchdienst;

// The state of one live count.
struct Zahlstand {
    struct Zahl {
        std::int64_t n;
        bool operator==(const Zahl&) const = default;
    };
    struct Fehler {
        QString text;
        bool operator==(const Fehler&) const = default;
    };
    struct Zaehlt {
        bool operator==(const Zaehlt&) const = default;
    };
    std::variant<Zahl, Fehler, Zaehlt> fall;
    bool operator==(const Zahlstand&) const = default;
    static Zahlstand zahl(std::int64_t n) { return {Zahl{n}}; }
    static Zahlstand fehler(QString t) { return {Fehler{std::move(t)}}; }
    static Zahlstand zaehlt() { return {Zaehlt{}}; }
};

// A sentence in two lengths, for places of different width.
struct Fehlersatz {
    QString kurz;
    QString ganz;
    bool operator==(const Fehlersatz&) const = default;
};

// How one live count is shown.
struct Zahlanzeige {
    QString text;
    std::optional<std::int64_t> zahl;
    bool blass = false;
    std::optional<QString> fehler;
    bool operator==(const Zahlanzeige&) const = default;

    // What a screen reader announces for the count place `name`; none when
    // there is nothing to announce.
    std::optional<QString> ansage(const QString& name) const;
};

// What the search bar of the builder shows.
struct Suchleiste {
    Suchleiste(QString satz, QString hilfe, bool suchen, std::optional<QString> kurz = std::nullopt)
        : satz(std::move(satz)), hilfe(std::move(hilfe)), suchen(suchen), kurz(kurz ? *kurz : this->satz) {}
    QString satz;
    QString hilfe;
    bool suchen;
    QString kurz;
    bool operator==(const Suchleiste&) const = default;
};

// "1.234.567"; a leading minus for negative numbers.
QString tausender(std::int64_t zahl);
// "A", "A und B", "A, B und C".
QString aufzaehlung(const QStringList& teile);
// The hit limit per service, read once from the kernel.
std::uint32_t grenze();

Zahlanzeige zahlanzeige(const std::optional<Zahlstand>& stand, std::optional<std::int64_t> alt);
QString pfadsatz(const std::optional<Zahlstand>& gesamt, bool leer, bool zaehlt);
Fehlersatz grenzsatz(std::int64_t zahl);
Suchleiste suchleiste(const std::optional<QString>& fehler, const QList<Suchdienst>& dienste,
                      std::optional<std::int64_t> pubmed);

}  // namespace LesewerftKern
