#include "LesewerftKern/Bibliothek/Studienlesen.hpp"

#include "LesewerftKern/Projekte/Projekt.hpp"

#include "Rechenkern.hpp"

#include <QSet>

#include <algorithm>
#include <set>
#include <tuple>

namespace LesewerftKern::studienlesen {

std::vector<Interview> interviews(Verbindung& v, const QString& projekt) {
    std::vector<Interview> liste;
    auto a = v.anweisung("SELECT * FROM interview WHERE projekt_id = ? ORDER BY rang, erstellt");
    a.mit(projekt);
    while (a.schritt()) liste.push_back(Interview::ausZeile(a));
    return liste;
}

std::optional<Interview> interview(Verbindung& v, const QString& id) {
    auto a = v.anweisung("SELECT * FROM interview WHERE id = ?");
    a.mit(id);
    if (!a.schritt()) return std::nullopt;
    return Interview::ausZeile(a);
}

std::vector<Interviewabsatz> absaetze(Verbindung& v, const QString& interview) {
    std::vector<Interviewabsatz> liste;
    auto a = v.anweisung("SELECT * FROM interview_absatz WHERE interview_id = ? ORDER BY rang");
    a.mit(interview);
    while (a.schritt()) liste.push_back(Interviewabsatz::ausZeile(a));
    return liste;
}

std::vector<Kategorie> kategorien(Verbindung& v, const QString& projekt) {
    std::vector<Kategorie> alle;
    auto a = v.anweisung("SELECT * FROM kategorie WHERE projekt_id = ? ORDER BY rang, erstellt");
    a.mit(projekt);
    while (a.schritt()) alle.push_back(Kategorie::ausZeile(a));
    QSet<QString> ids;
    for (const Kategorie& k : alle) ids.insert(k.id);
    std::vector<Kategorie> baum;
    for (const Kategorie& k : alle) {
        if (k.ober && ids.contains(*k.ober)) continue;
        baum.push_back(k);
        for (const Kategorie& u : alle)
            if (u.ober && *u.ober == k.id) baum.push_back(u);
    }
    return baum;
}

const std::vector<Interviewabsatz>& Transkripte::von(const QString& interview) {
    auto it = gelesen_.find(interview);
    if (it == gelesen_.end()) it = gelesen_.insert(interview, absaetze(v_, interview));
    return *it;
}

QString Transkripte::text(const QString& interview, std::int64_t von_, std::int64_t bis) {
    const auto& liste = von(interview);
    QStringList teile;
    for (std::int64_t z = std::max<std::int64_t>(von_, 1); z <= bis && z <= std::int64_t(liste.size()); ++z)
        teile << liste[std::size_t(z - 1)].text;
    return teile.join(QLatin1Char(' '));
}

std::vector<Kodierstelle> kodierstellen(Verbindung& v, const QString& kategorie) {
    // Each coding with its two paragraphs and its interview in one query;
    // the line number of the earlier paragraph is counted on the index of
    // (interview, rank), and the covered texts come in one range read.
    struct Roh {
        Kodierstelle stelle;
        std::int64_t interviewRang = 0;
        double lo = 0, hi = 0;
        std::size_t stellung = 0;
    };
    std::vector<Roh> rohe;
    auto a = v.anweisung(
        "SELECT k.id, k.anker, k.person_id, va.interview_id, va.rang AS von_rang, ba.rang AS bis_rang, "
        "i.kuerzel, i.rang AS i_rang "
        "FROM kodierung k JOIN interview_absatz va ON va.id = k.von_id "
        "JOIN interview_absatz ba ON ba.id = k.bis_id AND ba.interview_id = va.interview_id "
        "JOIN interview i ON i.id = va.interview_id "
        "WHERE k.kategorie_id = ? ORDER BY k.erstellt");
    a.mit(kategorie);
    std::size_t stellung = 0;
    while (a.schritt()) {
        Roh r;
        r.stelle.id = a.text(0);
        r.stelle.anker = a.ganzzahl(1) != 0;
        if (!a.istNull(2)) r.stelle.person = a.text(2);
        r.stelle.interview = a.text(3);
        const double vr = a.zahl(4), br = a.zahl(5);
        r.lo = std::min(vr, br);
        r.hi = std::max(vr, br);
        r.stelle.kuerzel = a.text(6);
        r.interviewRang = a.ganzzahl(7);
        r.stellung = stellung++;
        rohe.push_back(std::move(r));
    }
    for (Roh& r : rohe) {
        const std::int64_t davor =
            v.ganzzahl("SELECT count(*) FROM interview_absatz WHERE interview_id = ? AND rang < ?", r.stelle.interview,
                       r.lo)
                .value_or(0);
        auto t = v.anweisung(
            "SELECT text FROM interview_absatz WHERE interview_id = ? AND rang >= ? AND rang <= ? ORDER BY rang");
        t.mit(r.stelle.interview, r.lo, r.hi);
        QStringList texte;
        while (t.schritt()) texte << t.text(0);
        r.stelle.von = davor + 1;
        r.stelle.bis = davor + std::max<qsizetype>(texte.size(), 1);
        r.stelle.text = texte.join(QLatin1Char(' '));
    }
    std::sort(rohe.begin(), rohe.end(), [](const Roh& x, const Roh& y) {
        return std::tie(x.interviewRang, x.stelle.von, x.stelle.bis, x.stellung) <
               std::tie(y.interviewRang, y.stelle.von, y.stelle.bis, y.stellung);
    });
    std::vector<Kodierstelle> liste;
    liste.reserve(rohe.size());
    for (Roh& r : rohe) liste.push_back(std::move(r.stelle));
    return liste;
}

std::vector<Kodierstelle> fundstellen(const std::vector<Kodierstelle>& alle, const std::optional<QString>& nur) {
    std::vector<Kodierstelle> liste;
    std::set<std::tuple<QString, std::int64_t, std::int64_t>> gesehen;
    for (const Kodierstelle& s : alle) {
        if (!zaehltFuer(s.person, nur)) continue;
        if (!gesehen.insert({s.interview, s.von, s.bis}).second) continue;
        liste.push_back(s);
    }
    return liste;
}

Kodierzahlen kodierzahlen(Verbindung& v, const QString& projekt, const std::optional<QString>& nur) {
    Kodierzahlen zahlen;
    auto a = v.anweisung(
        "SELECT k.kategorie_id, a.interview_id, count(DISTINCT k.von_id || char(31) || k.bis_id) "
        "FROM kodierung k JOIN interview_absatz a ON a.id = k.von_id JOIN kategorie c ON c.id = k.kategorie_id "
        "WHERE c.projekt_id = ?1 AND (?2 IS NULL OR k.person_id IS NULL OR k.person_id = ?2) "
        "GROUP BY k.kategorie_id, a.interview_id");
    a.mit(projekt, nur);
    while (a.schritt()) zahlen[a.text(0)][a.text(1)] = a.ganzzahl(2);
    return zahlen;
}

std::vector<Fallmerkmal> fallmerkmale(Verbindung& v, const QString& projekt) {
    std::vector<Fallmerkmal> liste;
    auto a = v.anweisung("SELECT * FROM fallmerkmal WHERE projekt_id = ? ORDER BY rang, erstellt");
    a.mit(projekt);
    while (a.schritt()) liste.push_back(Fallmerkmal::ausZeile(a));
    return liste;
}

Fallwerte fallwerte(Verbindung& v, const QString& projekt) {
    Fallwerte werte;
    auto a = v.anweisung(
        "SELECT w.interview_id, w.merkmal_id, w.wert FROM fallwert w JOIN fallmerkmal m ON m.id = w.merkmal_id "
        "WHERE m.projekt_id = ?");
    a.mit(projekt);
    while (a.schritt()) werte[a.text(0)][a.text(1)] = a.text(2);
    return werte;
}

Zusammenfassungen zusammenfassungen(Verbindung& v, const QString& projekt) {
    Zusammenfassungen z;
    auto a = v.anweisung("SELECT interview_id, kategorie_id, text FROM zusammenfassung WHERE projekt_id = ?");
    a.mit(projekt);
    while (a.schritt()) {
        if (a.istNull(2)) continue;
        const QString i = a.text(0), k = a.text(1);
        Auswertungsort ort;
        if (!i.isEmpty()) ort.interview = i;
        if (!k.isEmpty()) ort.kategorie = k;
        z.insert(ort, a.text(2));
    }
    return z;
}

std::optional<Projekt> projekt(Verbindung& v, const QString& id) {
    auto a = v.anweisung("SELECT * FROM projekt WHERE id = ?");
    a.mit(id);
    if (!a.schritt()) return std::nullopt;
    return Projekt::ausZeile(a);
}

Textblatt studienblatt(const QString& id, const QString& projekt_, std::int64_t rang, const QString& markdown,
                       bool ohneNummer, const QDateTime& jetzt) {
    Textblatt t;
    t.id = id;
    t.projektId = projekt_;
    t.lage = Lage::haupt;
    t.rang = rang;
    t.markdown = markdown;
    t.ohneNummer = ohneNummer;
    t.erstellt = jetzt;
    t.geaendert = jetzt;
    return t;
}

Arbeitsausgabe studienausgabe(const QString& titel, std::vector<Textblatt> blaetter, const QString& stilCsl,
                              const std::optional<Projekt>& projekt_, bool mitVerzeichnissen) {
    const QString sprache = projekt_ ? projekt_->sprache : QStringLiteral("de");
    Arbeitsausgabe aus(titel, std::move(blaetter), QStringLiteral("[]"), stilCsl,
                       QString::fromStdString(Rechenkern::zitiersprache(sprache.toStdString())), false, {});
    aus.abbildungen = std::nullopt;
    aus.deckblatt = Deckblatt{};
    aus.seitenbild = Seitenbild{QStringLiteral("Times New Roman"), 12, 1.5, 25, 25, 25, 25, false};
    aus.erklaerung = std::nullopt;
    aus.notizen = {};
    aus.mitVerzeichnissen = mitVerzeichnissen;
    return aus;
}

}  // namespace LesewerftKern::studienlesen
