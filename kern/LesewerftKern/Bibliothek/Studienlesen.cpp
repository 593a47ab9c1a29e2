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
    // One statement: each coding whose two paragraphs lie in one interview,
    // the line number of its earlier paragraph counted once on the index of
    // (interview, rank), then one row per covered paragraph in rank order.
    struct Roh {
        Kodierstelle stelle;
        std::int64_t interviewRang = 0;
        std::size_t stellung = 0;
    };
    std::vector<Roh> rohe;
    auto a = v.anweisung(
        "WITH s AS MATERIALIZED ("
        " SELECT k.rowid AS nr, k.id, k.anker, k.person_id, k.erstellt, va.interview_id, i.kuerzel, i.rang AS i_rang,"
        "  min(va.rang, ba.rang) AS lo, max(va.rang, ba.rang) AS hi,"
        "  (SELECT count(*) FROM interview_absatz x WHERE x.interview_id = va.interview_id"
        "   AND x.rang < min(va.rang, ba.rang)) AS davor"
        " FROM kodierung k JOIN interview_absatz va ON va.id = k.von_id"
        " JOIN interview_absatz ba ON ba.id = k.bis_id AND ba.interview_id = va.interview_id"
        " JOIN interview i ON i.id = va.interview_id WHERE k.kategorie_id = ?)"
        " SELECT s.nr, s.id, s.anker, s.person_id, s.interview_id, s.kuerzel, s.i_rang, s.davor, t.text"
        " FROM s JOIN interview_absatz t ON t.interview_id = s.interview_id AND t.rang >= s.lo AND t.rang <= s.hi"
        " ORDER BY s.erstellt, s.nr, t.rang");
    a.mit(kategorie);
    std::int64_t letzte = -1;
    QStringList texte;
    const auto schliesse = [&] {
        if (rohe.empty()) return;
        Kodierstelle& s = rohe.back().stelle;
        s.bis = s.von + std::max<qsizetype>(texte.size(), 1) - 1;
        s.text = texte.join(QLatin1Char(' '));
        texte.clear();
    };
    while (a.schritt()) {
        const std::int64_t nr = a.ganzzahl(0);
        if (nr != letzte) {
            schliesse();
            letzte = nr;
            Roh r;
            r.stelle.id = a.text(1);
            r.stelle.anker = a.ganzzahl(2) != 0;
            if (!a.istNull(3)) r.stelle.person = a.text(3);
            r.stelle.interview = a.text(4);
            r.stelle.kuerzel = a.text(5);
            r.interviewRang = a.ganzzahl(6);
            r.stelle.von = a.ganzzahl(7) + 1;
            r.stellung = rohe.size();
            rohe.push_back(std::move(r));
        }
        texte << a.text(8);
    }
    schliesse();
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
