// The source record with its row in `quelle`, the screening decision and the
// in-memory entry of a source in a project.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace LesewerftKern {

struct Quelle {
    QString id;
    QString cslJson;
    std::optional<QString> doi;
    std::optional<QString> pmid;
    std::optional<QString> openalex;
    std::optional<QString> titelSchluessel;
    std::optional<QString> herkunft;
    bool zurueckgezogen = false;
    std::optional<QDateTime> rueckzugGeprueft;
    QDateTime hinzugefuegt;
    std::optional<QDateTime> pdfSeit;
    QString notiz;
    std::optional<QDateTime> geloescht;
    QString studieDesign;
    QString studieTeilnehmende;
    QString studieErgebnis;
    QString studieSetting;
    QString studieMassnahme;
    QString studieHerkunft = QStringLiteral("{}");
    std::optional<std::int64_t> lesestandSeite;
    std::optional<std::int64_t> lesestandSeiten;
    std::optional<QDateTime> lesestandZeit;
    std::optional<QString> zusammengefuehrtIn;

    static constexpr const char* databaseTableName = "quelle";

    // Never to be sent to an AI: sources from these two databases.
    bool nieAnKI() const {
        return herkunft && (*herkunft == QLatin1String("cinahl") || *herkunft == QLatin1String("ebsco"));
    }

    // A law text: the entry's CSL type is "legislation" or "bill".
    bool istRecht() const;

    static Quelle ausZeile(const Anweisung& zeile);
    void fuegeEin(Verbindung& v) const;
    // Inserts many sources in order, in blocks of rows per statement.
    static void fuegeAlleEin(Verbindung& v, const std::vector<const Quelle*>& quellen);
    void aktualisiere(Verbindung& v) const;

    bool operator==(const Quelle&) const = default;
};

enum class Sichtung { offen, eingeschlossen, ausgeschlossen };
namespace Sichtungen {
inline constexpr std::array<Sichtung, 3> allCases = {Sichtung::offen, Sichtung::eingeschlossen,
                                                     Sichtung::ausgeschlossen};
QString rawValue(Sichtung s);
QString titel(Sichtung s);
std::optional<Sichtung> ausRawValue(const QString& text);
}  // namespace Sichtungen

struct Eintragung {
    Quelle quelle;
    std::optional<Sichtung> sichtung;
    std::optional<QString> grund;
    std::optional<QDateTime> gesichtet;
    std::optional<QDateTime> zurueckgestellt;

    const QString& id() const { return quelle.id; }
    bool operator==(const Eintragung&) const = default;
};

// The outcome of adding a source; each case carries the source as written.
struct Hinzufuegung {
    struct Neu { Quelle quelle; bool operator==(const Neu&) const = default; };
    struct SchonDa { Quelle quelle; bool operator==(const SchonDa&) const = default; };
    struct Zurueckgelegt { Quelle quelle; bool operator==(const Zurueckgelegt&) const = default; };
    std::variant<Neu, SchonDa, Zurueckgelegt> fall;

    const Quelle& quelle() const;
    bool operator==(const Hinzufuegung&) const = default;
};

// The stored entries of the sources as one CSL-JSON array, in list order.
QString cslListe(const std::vector<Quelle>& quellen);
// The sources of the included entries, in list order.
std::vector<Quelle> eingeschlossene(const std::vector<Eintragung>& eintraege);

}  // namespace LesewerftKern
