// A question to the AI is always about something of the user's: a sheet or a
// selection in it, a source, or the citations of a sheet. What the AI may
// read of it, under which label, and when nothing may go out at all; and the
// short texts around an answer. Everything here is pure.
#pragma once

#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "LesewerftKern/KI/KIStellung.hpp"
#include "LesewerftKern/KI/KIWahl.hpp"
#include "LesewerftKern/KI/KIZugang.hpp"
#include "LesewerftKern/Quellen/Markierung.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"

#include "Rechenkern.hpp"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QTimeZone>

#include <array>
#include <optional>
#include <vector>

namespace LesewerftKern {

// The sheet or source a conversation is about.
struct KIGegenstand {
    enum Art { quelle, blatt };
    Art art = blatt;
    QString id;
    static KIGegenstand ueberQuelle(const QString& id) { return {quelle, id}; }
    static KIGegenstand ueberBlatt(const QString& id) { return {blatt, id}; }
    bool operator==(const KIGegenstand&) const = default;
};
inline size_t qHash(const KIGegenstand& g, size_t seed = 0) noexcept { return qHashMulti(seed, int(g.art), g.id); }

struct KIKontext {
    QString projekt;
    QString sieht;
    QString text;
    Rechenkern::KiKontextart art = Rechenkern::KiKontextart::eigenerText;
    std::optional<KIGegenstand> gegenstand;
    bool operator==(const KIKontext&) const = default;
};

// Either the context may go out, or a sentence says why nothing goes out.
struct KIKontextlage {
    std::optional<KIKontext> kontext;
    QString satz;
    static KIKontextlage bereit(KIKontext k) { return {std::move(k), {}}; }
    static KIKontextlage gesperrt(QString s) { return {std::nullopt, std::move(s)}; }
    bool istBereit() const { return kontext.has_value(); }
    bool operator==(const KIKontextlage&) const = default;
};

// One answered question.
struct KIAuskunft {
    QString protokoll;
    QString modell;
    std::optional<std::uint64_t> kostenMikro;
    QString frage;
    QString sieht;
    QString text;
    KIHerkunft herkunft = KIHerkunft::anthropic();
    std::int64_t woerterHinein = 0;
    std::int64_t woerterHeraus = 0;
    bool operator==(const KIAuskunft&) const = default;
};

// The sentence when a context belongs to another project.
extern const QString kiAndersProjekt;

// The text trimmed, when something is left.
std::optional<QString> nichtLeer(const QString& text);
// Unicode scalar values of a text, and its first `n` of them.
qsizetype kiSkalare(const QString& text);
QString kiSkalarPrefix(const QString& text, qsizetype n);
// Sentences of a text as the platform's sentence boundaries give them (ICU).
QStringList kiSaetze(const QString& text);

// ---- contexts
QString kiBlatttext(const QString& markdown);
QString kiSieht(const QString& blatt, const std::optional<QString>& auswahl);
KIKontextlage kiKontext(const Projekt& projekt, const Textblatt& blatt, const QString& name, const QString& text,
                        const std::optional<QString>& auswahl);
KIKontextlage kiKontext(const Projekt& projekt, const Quelle& quelle, bool imProjekt,
                        const std::optional<std::vector<Markierung>>& markierungen,
                        const std::optional<QString>& volltext);
// Whether a source counts as published: any identifier, or an origin that
// is Crossref or a search service of the application.
bool veroeffentlicht(const Quelle& quelle);
// "Müller 2021": the first author and the year of a display record.
QString kurz(const Rechenkern::Anzeige& anzeige);

// ---- labels of an answer
QString woerter(std::int64_t hinein, std::int64_t heraus);
QString kiModellangabe(const KIAuskunft& a);
QString kiMetazeile(const KIAuskunft& a, bool kosten);
QString kiMaterial(const KIAuskunft& a, const QDateTime& am, const QTimeZone& zone);
QString kiFragesatz(const Rechenkern::KiFehler& fehler);
// Every "@" escaped when the text holds a citation, every U+FFFC removed.
QString kiOhneBelege(const QString& text);

// ---- the summary of a study
struct KIAbschnitt {
    enum Fall { fragestellung, methode, teilnehmende, ergebnisse, grenzen, pflege };
    Fall fall;
    constexpr KIAbschnitt(Fall f) : fall(f) {}
    static constexpr std::array<Fall, 6> allCases{fragestellung, methode, teilnehmende, ergebnisse, grenzen, pflege};
    static std::vector<KIAbschnitt> vorgabe();
    static std::vector<KIAbschnitt> lies(const std::optional<QString>& text);
    QString rawValue() const;
    QString titel() const;
    friend bool operator==(KIAbschnitt, KIAbschnitt) = default;
};
QString kiZusammenfassenFrage(const std::vector<KIAbschnitt>& abschnitte, bool zwischenzeilen);

// Lets the project use AI.
void erlaubeKI(Projekt& projekt);

}  // namespace LesewerftKern
