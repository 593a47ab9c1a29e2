// The sheet the main window presents (at most one at a time) and the small
// values the window keeps about its literature, search and writing areas.
// All are plain values, compared member by member.
#pragma once

#include "LesewerftKern/Quellen/Quelle.hpp"
#include "Arbeitsplatz/Markierung.hpp"

#include <QHashFunctions>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

// A search the user ran in a database the program cannot query: the
// template that prefills its protocol entry.
struct Aussenvorlage {
    QString datenbank;
    QString suchstring;
    std::optional<int> treffer;
    bool operator==(const Aussenvorlage&) const = default;
};

// Why the automatic full-text fetch handed over to the visible page.
struct Volltextanlass {
    enum class Fall { grund, zeitgrenze, bremse, vonHand };
    enum class Grund { anmeldung, bezahlschranke, sperre, keinPdf };
    Fall fall = Fall::vonHand;
    Grund grund = Grund::anmeldung;  // only meaningful for Fall::grund

    bool operator==(const Volltextanlass& o) const {
        return fall == o.fall && (fall != Fall::grund || grund == o.grund);
    }
};

class Blatt {
public:
    // The order is fixed: the position feeds the hash.
    enum class Fall {
        neuesProjekt, hinzufuegen, einfuhr, kennungen, vonAussen, ausschliessen, schlagwort, blattschlagwort, zitat,
        angaben, handsuche, handsuchquellen, handsuchquelle, volltext, export_, bogenwahl, zusammenfuehren, bereich,
        bereichsziel, arbeitsimport, rueckmeldung, teilen, pseudonymisieren, berechnung, feedback
    };
    static constexpr int anzahl = 25;

    using Volltext = std::pair<LesewerftKern::Eintragung, Volltextanlass>;
    using Paar = std::pair<QString, QString>;
    // A running thesis import or supervisor-file reading: the sheet holds the
    // object itself, so two objects are two sheets whatever they hold.
    using Objekt = QPointer<QObject>;
    using Nutzlast = std::variant<std::monostate, QString, Aussenvorlage, std::vector<LesewerftKern::Eintragung>,
                                  QStringList, Markierung, std::optional<LesewerftKern::Eintragung>, Volltext,
                                  LesewerftKern::Eintragung, Paar, std::optional<QString>, Objekt>;

    static Blatt neuesProjekt() { return Blatt(Fall::neuesProjekt); }
    static Blatt hinzufuegen() { return Blatt(Fall::hinzufuegen); }
    static Blatt einfuhr() { return Blatt(Fall::einfuhr); }
    static Blatt kennungen(const QString& t) { return Blatt(Fall::kennungen, t); }
    static Blatt vonAussen(const Aussenvorlage& v) { return Blatt(Fall::vonAussen, v); }
    static Blatt ausschliessen(const std::vector<LesewerftKern::Eintragung>& e) { return Blatt(Fall::ausschliessen, e); }
    static Blatt schlagwort(const QStringList& quellen) { return Blatt(Fall::schlagwort, quellen); }
    static Blatt blattschlagwort(const QStringList& blaetter) { return Blatt(Fall::blattschlagwort, blaetter); }
    static Blatt zitat(const Markierung& m) { return Blatt(Fall::zitat, m); }
    static Blatt angaben(const std::optional<LesewerftKern::Eintragung>& e) { return Blatt(Fall::angaben, e); }
    static Blatt handsuche() { return Blatt(Fall::handsuche); }
    static Blatt handsuchquellen(const QString& id) { return Blatt(Fall::handsuchquellen, id); }
    static Blatt handsuchquelle(const QString& id) { return Blatt(Fall::handsuchquelle, id); }
    static Blatt volltext(const LesewerftKern::Eintragung& e, const Volltextanlass& a) {
        return Blatt(Fall::volltext, Volltext{e, a});
    }
    static Blatt exportieren() { return Blatt(Fall::export_); }
    static Blatt bogenwahl(const LesewerftKern::Eintragung& e) { return Blatt(Fall::bogenwahl, e); }
    static Blatt zusammenfuehren(const QString& a, const QString& b) { return Blatt(Fall::zusammenfuehren, Paar{a, b}); }
    static Blatt bereich(const std::optional<QString>& id) { return Blatt(Fall::bereich, id); }
    static Blatt bereichsziel(const QString& id) { return Blatt(Fall::bereichsziel, id); }
    static Blatt arbeitsimport(QObject* o) { return Blatt(Fall::arbeitsimport, Objekt(o)); }
    static Blatt rueckmeldung(QObject* o) { return Blatt(Fall::rueckmeldung, Objekt(o)); }
    static Blatt teilen() { return Blatt(Fall::teilen); }
    static Blatt pseudonymisieren() { return Blatt(Fall::pseudonymisieren); }
    static Blatt berechnung(const std::optional<QString>& tabelle) { return Blatt(Fall::berechnung, tabelle); }
    static Blatt feedback() { return Blatt(Fall::feedback); }

    // A sheet from its case name and, for the cases that carry one text (or
    // an optional text, or a list of texts), that payload: what the views ask
    // for. Cases whose payload is a record, and unknown names, give none.
    static std::optional<Blatt> ausName(const QString& name, const QVariant& text = {});

    Fall fall() const { return fall_; }
    const Nutzlast& nutzlast() const { return nutzlast_; }
    // The case name ("volltext", "export", …), as the trail of user steps
    // records it.
    QString name() const { return name(fall_); }
    static QString name(Fall f);
    static std::optional<Fall> fallAusName(const QString& name);

    // The payload's text for the cases that carry an id or text; none else.
    std::optional<QString> text() const;
    // The payload's list for `schlagwort` and `blattschlagwort`.
    QStringList texte() const;
    // The entry of `angaben`, `volltext` and `bogenwahl`.
    std::optional<LesewerftKern::Eintragung> eintrag() const;

    // The identifier of a sheet is the value itself.
    const Blatt& id() const { return *this; }

    bool operator==(const Blatt& o) const { return fall_ == o.fall_ && nutzlast_ == o.nutzlast_; }

private:
    explicit Blatt(Fall f, Nutzlast n = std::monostate{}) : fall_(f), nutzlast_(std::move(n)) {}
    Fall fall_;
    Nutzlast nutzlast_;
};

size_t qHash(const Blatt& blatt, size_t seed = 0);

// The search place of the literature workshop.
struct Suchort {
    enum class Fall { alle, suche, vorschlaege, treffer };
    Fall fall = Fall::alle;
    QString id;  // the search's id for `suche` and `treffer`
    // `treffer` only: a re-check over these services (by key); none runs the
    // search over its own services.
    std::optional<QStringList> nachsehen;

    static Suchort alle() { return {Fall::alle, {}, std::nullopt}; }
    static Suchort suche(const QString& id) { return {Fall::suche, id, std::nullopt}; }
    static Suchort vorschlaege() { return {Fall::vorschlaege, {}, std::nullopt}; }
    static Suchort treffer(const QString& id, std::optional<QStringList> dienste = std::nullopt) {
        return {Fall::treffer, id, std::move(dienste)};
    }
    static QString name(Fall f);

    bool operator==(const Suchort& o) const {
        if (fall != o.fall) return false;
        switch (fall) {
        case Fall::alle:
        case Fall::vorschlaege: return true;
        case Fall::suche: return id == o.id;
        case Fall::treffer: return id == o.id && nachsehen == o.nachsehen;
        }
        return false;
    }
};

size_t qHash(const Suchort& ort, size_t seed = 0);

// Tab of the source side panel.
enum class Literaturreiter { angaben, zitate, bewertung, ki };
// Form of the source list.
enum class Literaturansicht { liste, tabelle, bild };
// Tab of the writing workshop's side panel.
enum class Schreibreiter { belege, blatt, ki };
// Tab of the search side panel.
enum class Suchreiter { suchstring, pruefstuecke, begriff };
// Which input of the sheet inspector is asked to take the focus.
enum class Blattfeld { ziel, schlagwort };
// How a source is read.
enum class Leseart { pdf, angaben };

// Stored texts: reading back accepts exactly these texts, case-sensitive.
namespace Literaturreiters {
inline constexpr Literaturreiter allCases[] = {Literaturreiter::angaben, Literaturreiter::zitate,
                                               Literaturreiter::bewertung, Literaturreiter::ki};
QString rawValue(Literaturreiter r);
std::optional<Literaturreiter> ausRawValue(const QString& text);
}  // namespace Literaturreiters
namespace Literaturansichten {
QString rawValue(Literaturansicht a);
std::optional<Literaturansicht> ausRawValue(const QString& text);
}  // namespace Literaturansichten
namespace Schreibreiters {
QString rawValue(Schreibreiter r);
std::optional<Schreibreiter> ausRawValue(const QString& text);
}  // namespace Schreibreiters

// Names of the enums without stored texts, for the views.
QString name(Suchreiter r);
std::optional<Suchreiter> suchreiterAusName(const QString& name);
QString name(Blattfeld f);
std::optional<Blattfeld> blattfeldAusName(const QString& name);
QString name(Leseart a);
std::optional<Leseart> leseartAusName(const QString& name);
