// The filter of the literature lists as the window keeps it: the screening
// states it lets through, a feature, keywords, a search text, a kind, a year
// range and a citation condition. Every absent part means "no condition".
#pragma once

#include "LesewerftKern/Quellen/Quelle.hpp"

#include <QString>
#include <QStringList>

#include <optional>
#include <set>

struct Literaturfilter {
    std::set<LesewerftKern::Sichtung> sichtungen;
    // Stored name of a list feature, e.g. "ohnePdf".
    std::optional<QString> merkmal;
    std::set<QString> schlagwoerter;
    QString suchtext;
    std::optional<QString> art;
    std::optional<int> abJahr;
    std::optional<int> bisJahr;
    std::optional<bool> belegt;

    static inline const QString ohnePdfMerkmal = QStringLiteral("ohnePdf");

    // The filter that lets every source through.
    static Literaturfilter offen() { return {}; }
    // Only the sources without a PDF, nothing else restricted.
    static Literaturfilter ohnePdf() {
        Literaturfilter f;
        f.merkmal = ohnePdfMerkmal;
        return f;
    }

    // Makes the keyword set that one keyword, or empty for none.
    void setzeSchlagwort(const std::optional<QString>& wort) {
        schlagwoerter.clear();
        if (wort) schlagwoerter.insert(*wort);
    }
    // The one keyword when exactly one is asked for.
    std::optional<QString> schlagwort() const {
        if (schlagwoerter.size() == 1) return *schlagwoerter.begin();
        return std::nullopt;
    }
    // Makes the screening states that one state (none: all).
    void setzeSichtung(const std::optional<LesewerftKern::Sichtung>& s) {
        sichtungen.clear();
        if (s) sichtungen.insert(*s);
    }
    QStringList schlagwortliste() const { return QStringList(schlagwoerter.begin(), schlagwoerter.end()); }

    bool operator==(const Literaturfilter&) const = default;
};

// What shows the library through a filter (a window's state) and can tell
// that filter, so that the workspace can describe it without knowing windows.
class Filterhalter {
public:
    virtual ~Filterhalter() = default;
    virtual const Literaturfilter& filter() const = 0;
};
