// Bringing sources in from outside: the state of one identifier row while
// sources are added by DOI, PMID or ISBN, the result of importing one
// reference file, the origin label of an identifier, and the one decoder of
// reference files.
#pragma once

#include "Rechenkern.hpp"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace LesewerftKern {

// The state of one identifier row.
struct Zeilenstand {
    struct Wartet { bool operator==(const Wartet&) const = default; };
    struct Laeuft { bool operator==(const Laeuft&) const = default; };
    struct Neu { bool operator==(const Neu&) const = default; };
    struct SchonDa { bool operator==(const SchonDa&) const = default; };
    struct Fehler {
        QString text;
        bool operator==(const Fehler&) const = default;
    };
    std::variant<Wartet, Laeuft, Neu, SchonDa, Fehler> fall;

    static Zeilenstand wartet() { return {Wartet{}}; }
    static Zeilenstand laeuft() { return {Laeuft{}}; }
    static Zeilenstand neu() { return {Neu{}}; }
    static Zeilenstand schonDa() { return {SchonDa{}}; }
    static Zeilenstand fehler(QString text) { return {Fehler{std::move(text)}}; }
    bool operator==(const Zeilenstand&) const = default;
};

// The result of importing one reference file.
struct Dateiergebnis {
    std::int64_t neu = 0;
    std::int64_t schonDa = 0;
    // One German line per problem, each beginning with the file name and ": ".
    QStringList fehler;
    bool keinNetz = false;
    // New sources whose PMID was left out of the PubMed completion.
    std::int64_t ohnePubmed = 0;
    // Entries whose source was taken back from the trash (also in `schonDa`).
    std::int64_t zurueckgelegt = 0;
    // The database the file came from, empty when the kernel names none.
    QString datenbank;

    std::int64_t treffer() const { return neu + schonDa; }
    bool operator==(const Dateiergebnis&) const = default;
};

// What the PubMed completion left: whether it stopped for want of a network,
// and the PMIDs of the failed batch and every batch after it.
struct Pubmedergaenzung {
    bool keinNetz = false;
    QSet<QString> offen;
    bool operator==(const Pubmedergaenzung&) const = default;
};

// The origin label stored with a source fetched for the identifier:
// "crossref", "pubmed" or "dnb".
QString herkunft(const Rechenkern::Kennung& kennung);
// "DOI", "PMID" or "ISBN".
QString art(const Rechenkern::Kennung& kennung);

// The text of a reference file: UTF-8 when the bytes are valid UTF-8, else
// Windows-1252 when every byte is defined there, else empty.
QString referenzdateiText(const QByteArray& bytes);

// The PMID of a CSL-JSON entry: its member "PMID" when that is a text.
std::optional<QString> pmidDesEintrags(const QString& cslJson);

}  // namespace LesewerftKern
