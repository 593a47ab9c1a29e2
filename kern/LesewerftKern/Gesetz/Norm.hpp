// The provisions of a project: a copy of one provision of a federal law with,
// per paragraph, its current wording, the draft bill's and the statement's
// proposal. Stored one row per provision in table `norm`, the paragraphs as a
// JSON array.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace LesewerftKern {

struct Normabsatz {
    // The current wording; empty for a paragraph the draft adds.
    QString alt;
    // The draft's wording: none when the draft leaves the paragraph as it
    // is, empty when it repeals it.
    std::optional<QString> entwurf;
    // The proposed wording; blank means no proposal.
    QString vorschlag;
    // Wording produced by the AI and not yet confirmed.
    bool ungeprueft = false;
    bool operator==(const Normabsatz&) const = default;
};

struct Norm {
    QString id;
    QString projekt;
    std::optional<QString> quelle;
    QString gesetz;
    QString kennung;
    QString bezeichnung;
    QString titel;
    QString stand;
    std::vector<Normabsatz> absaetze;
    std::int64_t rang = 0;

    // How the provision is cited: "§ 1 BGB".
    QString zitat() const { return bezeichnung + QLatin1Char(' ') + gesetz; }

    // Throws `Datenbankfehler` when the paragraphs column does not read.
    static Norm ausZeile(const Anweisung& zeile);
    // Inserts the row, or writes every column of the row with this id.
    void speichere(Verbindung& v) const;

    bool operator==(const Norm&) const = default;
};

// The paragraphs as the column keeps them: compact, keys sorted, "entwurf"
// left out when absent.
QString normabsaetzeJson(const std::vector<Normabsatz>& absaetze);
// The paragraphs of the column; none when it is no array of such objects
// ("entwurf" may be missing or null, the other three keys are required).
std::optional<std::vector<Normabsatz>> normabsaetzeAusJson(const QString& json);

}  // namespace LesewerftKern
