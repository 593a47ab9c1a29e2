// Pure helpers of the literature list around its rows: the short marks of a
// row and their spoken form, the screening sentence, the order of the
// table's status columns, the keywords offered first, a source's search
// text, the queue of a full-text series with its closing hint, and which
// rows stay selected after the list changed.
#pragma once

#include "LesewerftKern/Blaetter/Kalender.hpp"
#include "LesewerftKern/Literatur/Literaturfilter.hpp"
#include "LesewerftKern/Quellen/Markierung.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace LesewerftKern {

// The keywords of `zahlen` by count, highest first; equal counts in German
// order ignoring case; at most `hoechstens` of them (none for a limit of 0 or
// less).
std::vector<QString> haeufigste(const std::map<QString, int>& zahlen, int hoechstens);

// One mark of a source row.
struct Zeichenteil {
    struct SichtungsTeil {
        std::optional<Sichtung> sichtung;
        std::optional<QString> grund;
        bool operator==(const SichtungsTeil&) const = default;
    };
    struct ArtTeil {
        Trefferart art;
        bool operator==(const ArtTeil&) const = default;
    };
    struct MarkierungsTeil {
        int zahl;
        bool operator==(const MarkierungsTeil&) const = default;
    };
    struct BelegTeil {
        int zahl;
        bool operator==(const BelegTeil&) const = default;
    };
    struct DublettenTeil {
        QString von;
        bool operator==(const DublettenTeil&) const = default;
    };
    struct RueckzugTeil {
        bool operator==(const RueckzugTeil&) const = default;
    };
    struct PdfTeil {
        bool operator==(const PdfTeil&) const = default;
    };
    std::variant<SichtungsTeil, ArtTeil, MarkierungsTeil, BelegTeil, DublettenTeil, RueckzugTeil, PdfTeil> fall;

    // The mark as one word group ("zu sichten", "belegt 3 ×", "PDF").
    QString wort() const;
    bool operator==(const Zeichenteil&) const = default;
};

std::vector<Zeichenteil> zeichenteile(const Eintragung& e, Trefferart art, int markierungen, bool mitSichtung,
                                      int belegt, const std::optional<QString>& dubletteVon);
QString zeichenzeileVorlesen(const std::vector<Zeichenteil>& teile, const QStringList& schlagwoerter);
// The reason of an exclusion as stored, when it has more than white space.
std::optional<QString> ausschlussgrund(const Eintragung& e);
QString sichtungssatz(const Eintragung& e, const QDateTime& jetzt, const Kalender& kalender);

std::vector<Eintragung> tabellenreihe(const std::vector<Eintragung>& eintraege, Tabellenspalte nach, bool absteigend,
                                      const QHash<QString, Trefferart>& arten, const QHash<QString, int>& belegt);

// The search text of a source: reference data, note, keywords, each
// highlight's text and note, appraisal texts; blanks dropped.
QString suchtext(const QString& angaben, const QString& notiz, const QStringList& schlagwoerter,
                 const std::vector<Markierung>& zitate, const QStringList& bewertung);

struct Volltextreihe {
    std::vector<Eintragung> dran;
    int uebrig = 0;
};
// Sources with a DOI and no PDF, the first `hoechstens` of them.
Volltextreihe volltextreihe(const std::vector<Eintragung>& eintraege, int hoechstens);
std::optional<QString> volltexthinweis(int geholt, int brauchen, bool abgebrochen);

// The source ids to select after the list changed from `vorher` to `nachher`.
QSet<QString> naechsteAuswahl(const std::vector<Eintragung>& vorher, const std::vector<Eintragung>& nachher,
                              const QSet<QString>& auswahl);

}  // namespace LesewerftKern
