// A citation run and its state: every citation of a project set in its
// style, per sheet the look of each citation mark (set text, sign, short
// name, cross-reference), the citations the marks were computed for, how
// often each source is cited on which sheet, the bibliography of the work
// and what each key resolved to. Also the warnings and sentences derived
// from a run's state.
#pragma once

#include "LesewerftKern/Belege/Belegdokumente.hpp"
#include "LesewerftKern/Belege/Einschuebe.hpp"
#include "LesewerftKern/Belege/Rtf.hpp"
#include "LesewerftKern/Belege/ZitierteStelle.hpp"
#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "Rechenkern.hpp"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace LesewerftKern {

// The sign at a citation mark; none means the citation is in order.
enum class Belegzeichen {
    fehlt,           // a cited key is unknown
    zurueckgezogen,  // a cited source is marked as retracted
    geloescht,       // a cited source is in the trash or only a kept copy is left
    ausgeschlossen,  // a cited source was excluded or is not in the project
    ohneZiel,        // a cross-reference whose label no target carries
};

struct Markensatz {
    Stuecke gesetzt;
    std::optional<Belegzeichen> zeichen;
    // The short name of the first cited source that has one.
    std::optional<QString> kurzname;
    bool verweis = false;
    bool operator==(const Markensatz&) const = default;
};

struct Laufstand {
    // Per sheet, one entry per citation in text order.
    QHash<QString, std::vector<Markensatz>> markensatz;
    // Per sheet, the citations the marks were computed for.
    QHash<QString, std::vector<Rechenkern::Beleg>> markenfolge;
    // Source id → sheet id → number of citations on that sheet citing it.
    QHash<QString, QHash<QString, int>> belegt;
    // The bibliography of the work document; none when there is none.
    std::optional<std::vector<Rechenkern::Eintrag>> verzeichnis;
    // Every key that resolved to a library source, with that source's id.
    QHash<QString, QString> aufgeloest;
    bool operator==(const Laufstand&) const = default;
};

using Kurzname = std::function<std::optional<QString>(const QString& quelle)>;

// The run state from the documents and the kernel's result for each (none
// where the kernel failed: that document keeps the previous marks).
Laufstand laufstand(const std::vector<Belegdokument>& dokumente,
                    const std::vector<std::optional<Rechenkern::Dokumentsatz>>& saetze,
                    const QHash<QString, Belegquelle>& quellen, const std::optional<QString>& arbeit,
                    const Laufstand& vorher, const Kurzname& kurzname, const std::vector<Einschubzeile>& einschuebe,
                    bool englisch);

// The marks for the open writing fields whose citations did not change
// since the run.
QHash<QString, std::vector<Markensatz>> anzuwenden(const Laufstand& stand,
                                                   const QHash<QString, std::vector<Rechenkern::Beleg>>& felder);

std::optional<Belegzeichen> belegzeichen(const std::vector<Belegquelle>& quellen);
// All signs on the work's sheets, in sheet and mark order.
std::vector<Belegzeichen> zeichenDerArbeit(const QHash<QString, std::vector<Markensatz>>& markensatz,
                                           const std::vector<Textblatt>& blaetter, const std::optional<QString>& arbeit);
// One warning sentence per kind of sign present.
std::vector<std::pair<Belegzeichen, QString>> belegzeilen(const std::vector<Belegzeichen>& zeichen);
QStringList belegsaetze(const std::vector<Belegzeichen>& zeichen);

// How many of the given sources no sheet of the work cites.
int nichtBelegtZahl(const QStringList& quellen, const QHash<QString, QHash<QString, int>>& belegt,
                    const std::vector<Textblatt>& blaetter, const std::optional<QString>& arbeit);
std::optional<QString> nichtBelegtSatz(int anzahl);
// The sentence for sources that stay cited after they were excluded,
// removed from the project or moved to the trash; `zahlen` holds each
// source's number of citations.
std::optional<QString> bleibtInBelegen(const std::vector<int>& zahlen);

// Whether one of the citations cites the highlight's printed page of its
// source.
bool markierungBelegt(const PdfMarkierung& markierung, const std::vector<Rechenkern::Beleg>& belege,
                      const QHash<QString, QString>& aufgeloest);
// A citation taken from the clipboard: its raw text kept only when it reads
// back as exactly this citation.
Rechenkern::Beleg ausDerAblage(const Rechenkern::Beleg& beleg);

// ---- The road of a run, for the writing desk
// Each sheet's citations as the kernel reads them from its Markdown.
QHash<QString, std::vector<Rechenkern::Beleg>> belegeDerBlaetter(const std::vector<Textblatt>& blaetter);
// The distinct source keys of the documents, cross-reference labels left
// out, in order of first citation.
QStringList zuLoesendeKennungen(const std::vector<Belegdokument>& dokumente);
// The kernel's run over each document in the style; none for a document
// whose run failed. The keys are set as what they resolved to, so that a
// merged source's old key is set as its survivor.
// `ersterFehler`, when given, receives the German sentence of the first
// document that failed.
std::vector<std::optional<Rechenkern::Dokumentsatz>> setzeDokumente(const std::vector<Belegdokument>& dokumente,
                                                                    const QHash<QString, Belegquelle>& quellen,
                                                                    const QString& stilCsl, const QString& sprache,
                                                                    std::optional<QString>* ersterFehler = nullptr);
// Whether a project language asks for English words ("de…" does not).
bool englischeWorte(const std::optional<QString>& sprache);

}  // namespace LesewerftKern
