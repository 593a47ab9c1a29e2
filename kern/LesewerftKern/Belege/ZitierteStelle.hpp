// The cited passage of a source: the PDF highlight a citation stems from, the
// quoted words found in the PDF's text, or at least the cited page. Matching
// looks only at letters and digits, folds compatibility forms and case,
// tolerates marked omissions ("[…]", "(...)", "…") and a quotation running
// over a page break, and gives the passage as a UTF-16 range of the page's
// text as the PDF view has it.
#pragma once

#include "LesewerftKern/Belege/Textbereich.hpp"
#include "LesewerftKern/Quellen/Markierung.hpp"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace LesewerftKern {

// A highlight as the citing functions see it: the stored highlight (page
// 0-based, its rectangles with their pages), nothing more.
struct PdfMarkierung : Markierung {
    PdfMarkierung() = default;
    PdfMarkierung(Markierung m) : Markierung(std::move(m)) {}
    bool operator==(const PdfMarkierung&) const = default;
};

// Where a citation's passage comes from.
struct Woher {
    enum Art { markierung, seite, anfang };
    Art art = anfang;
    QString markierungId;
    int seitenindex = 0;
    static Woher ausMarkierung(const QString& id) { return Woher{markierung, id, 0}; }
    static Woher ausSeite(int index) { return Woher{seite, QString(), index}; }
    bool operator==(const Woher&) const = default;
};

// The passage to show.
struct ZitierteStelle {
    enum Art {
        markierung,  // a highlight, its page when known, its text's range there when found
        zitat,       // the quotation found on a page
        seite,       // a page without a range
        angaben,     // only the source's reference data
    };
    Art art = angaben;
    QString markierungId;
    std::optional<int> seitenindex;
    std::optional<Textbereich> bereich;
    bool operator==(const ZitierteStelle&) const = default;
};

// The passage for a citation part's locator, the quotation before the
// citation, the source's highlights, the text of every PDF page, and the
// printed labels of the pages whose label is reliable.
ZitierteStelle zitierteStelle(const QString& fundstelle, const std::optional<QString>& zitatDavor,
                              const std::vector<PdfMarkierung>& markierungen, const QStringList& seiten,
                              const QHash<int, QString>& sicher);
Woher woherStelle(const QString& fundstelle, const std::optional<QString>& zitatDavor,
                  const std::vector<PdfMarkierung>& markierungen, const QHash<int, QString>& gedruckt);
// The quotation in quotation marks that ends right before the UTF-16 offset
// `stelle` (only spaces between); none when there is none.
std::optional<QString> zitatVorStelle(const QString& text, qsizetype stelle);
// The page and range of a quotation, page `zuerst` tried first; quotations
// of fewer than `mindestens` letters and digits are not searched.
std::optional<std::pair<int, Textbereich>> findeZitat(const QString& zitat, const QStringList& seiten,
                                                      std::optional<int> zuerst, int mindestens);

// The building blocks, open for their tests.
std::optional<qint64> fuehrendeZahl(const QString& text);
struct Spur {
    // Letters and digits only, compatibility-composed and in lower case.
    QString text;
    // For every unit of `text`, the range of the original character.
    std::vector<std::pair<qsizetype, qsizetype>> herkunft;
};
Spur spur(const QString& text);
QStringList zitatteile(const QString& zitat);

}  // namespace LesewerftKern
