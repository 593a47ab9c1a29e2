#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Bibliothek/Studienlesen.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <cmath>

namespace LesewerftKern {

namespace {

QString fallberichtText(Verbindung& v, const QString& projekt) {
    const Zusammenfassungen z = studienlesen::zusammenfassungen(v, projekt);
    const std::vector<Interview> interviews = studienlesen::interviews(v, projekt);
    const std::vector<Fallmerkmal> merkmale = studienlesen::fallmerkmale(v, projekt);
    const Fallwerte werte = studienlesen::fallwerte(v, projekt);
    const Kodierzahlen zahlen = studienlesen::kodierzahlen(v, projekt, std::nullopt);
    const std::vector<Kategorie> kategorien = studienlesen::kategorien(v, projekt);

    QStringList kategorieTeile;
    for (const Kategorie& k : kategorien) {
        const auto eintrag = zahlen.find(k.id);
        if (eintrag == zahlen.end() || eintrag->isEmpty()) continue;
        QStringList bloecke;
        if (const auto it = z.find(Auswertungsort{std::nullopt, k.id}); it != z.end()) bloecke << *it;
        for (const Interview& i : interviews) {
            if (!eintrag->contains(i.id)) continue;
            if (const auto it = z.find(Auswertungsort{i.id, k.id}); it != z.end())
                bloecke << QStringLiteral("**") + i.kuerzel + QStringLiteral(":** ") + *it;
        }
        if (bloecke.isEmpty()) continue;
        bloecke.prepend(QStringLiteral("## ") + k.name);
        kategorieTeile << bloecke.join(QStringLiteral("\n\n"));
    }
    QStringList fallTeile;
    for (const Interview& i : interviews) {
        QStringList bloecke;
        QStringList paare;
        const auto w = werte.find(i.id);
        for (const Fallmerkmal& m : merkmale)
            if (w != werte.end())
                if (const auto it = w->find(m.id); it != w->end()) paare << m.name + QStringLiteral(": ") + *it;
        if (!paare.isEmpty()) bloecke << QLatin1Char('*') + paare.join(QStringLiteral("; ")) + QLatin1Char('*');
        if (const auto it = z.find(Auswertungsort{i.id, std::nullopt}); it != z.end()) bloecke << *it;
        if (bloecke.isEmpty()) continue;
        bloecke.prepend(QStringLiteral("## ") + i.kuerzel);
        fallTeile << bloecke.join(QStringLiteral("\n\n"));
    }
    QStringList teile;
    if (!kategorieTeile.isEmpty()) teile << QStringLiteral("# Kategorien") << kategorieTeile;
    if (!fallTeile.isEmpty()) teile << QStringLiteral("# Fälle") << fallTeile;
    if (teile.isEmpty()) return {};
    return teile.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

}  // namespace

Fallmerkmal Bibliothek::legeFallmerkmalAn(const QString& projekt, const QString& name, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) {
        const std::int64_t rang =
            v.ganzzahl("SELECT max(rang) FROM fallmerkmal WHERE projekt_id = ?", projekt).value_or(0) + 1;
        const Fallmerkmal m{neueKennung(), projekt, name.trimmed(), rang, jetzt};
        v.fuehreAus("INSERT INTO fallmerkmal (id, projekt_id, name, rang, erstellt) VALUES (?, ?, ?, ?, ?)", m.id,
                    m.projekt, m.name, m.rang, m.erstellt);
        return m;
    });
}

void Bibliothek::benenneFallmerkmal(const QString& fallmerkmal, const QString& name) {
    const QString sauber = name.trimmed();
    if (sauber.isEmpty()) return;
    schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE fallmerkmal SET name = ? WHERE id = ?", sauber, fallmerkmal); });
}

void Bibliothek::loescheFallmerkmal(const QString& fallmerkmal) {
    schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM fallmerkmal WHERE id = ?", fallmerkmal); });
}

std::vector<Fallmerkmal> Bibliothek::fallmerkmale(const QString& projekt) {
    return lies([&](Verbindung& v) { return studienlesen::fallmerkmale(v, projekt); });
}

void Bibliothek::setzeFallwert(const QString& wert, const QString& merkmal, const QString& interview) {
    const QString sauber = wert.trimmed();
    schreibe([&](Verbindung& v) {
        if (sauber.isEmpty())
            v.fuehreAus("DELETE FROM fallwert WHERE merkmal_id = ? AND interview_id = ?", merkmal, interview);
        else
            v.fuehreAus("INSERT INTO fallwert (merkmal_id, interview_id, wert) VALUES (?, ?, ?) "
                        "ON CONFLICT (merkmal_id, interview_id) DO UPDATE SET wert = excluded.wert",
                        merkmal, interview, sauber);
    });
}

Fallwerte Bibliothek::fallwerte(const QString& projekt) {
    return lies([&](Verbindung& v) { return studienlesen::fallwerte(v, projekt); });
}

Datentabelle Bibliothek::stichprobe(const QString& projekt, const QDateTime& jetzt) {
    return lies([&](Verbindung& v) {
        const auto interviews = studienlesen::interviews(v, projekt);
        const auto merkmale = studienlesen::fallmerkmale(v, projekt);
        const auto werte = studienlesen::fallwerte(v, projekt);
        const bool mitDauer =
            std::any_of(interviews.begin(), interviews.end(), [](const Interview& i) { return i.dauerMs.has_value(); });
        QStringList kopf{QStringLiteral("Interview")};
        if (mitDauer) kopf << QStringLiteral("Dauer");
        for (const Fallmerkmal& m : merkmale) kopf << m.name;
        Datentabelle t;
        t.id = QStringLiteral("stichprobe");
        t.projekt = projekt;
        t.name = QStringLiteral("Merkmale der Teilnehmenden");
        t.zellen.push_back(kopf);
        for (const Interview& i : interviews) {
            QStringList zeile{i.kuerzel};
            if (mitDauer)
                zeile << (i.dauerMs ? QString::number(std::llround(double(*i.dauerMs) / 60000.0)) + QStringLiteral(" min")
                                    : QString());
            const auto w = werte.find(i.id);
            for (const Fallmerkmal& m : merkmale) zeile << (w == werte.end() ? QString() : w->value(m.id));
            t.zellen.push_back(zeile);
        }
        t.rang = 0;
        t.erstellt = jetzt;
        return t;
    });
}

void Bibliothek::setzeZusammenfassung(const QString& text, const QString& projekt,
                                      const std::optional<QString>& interview, const std::optional<QString>& kategorie) {
    const QString sauber = text.trimmed();
    const QString i = interview.value_or(QString()), k = kategorie.value_or(QString());
    schreibe([&](Verbindung& v) {
        if (sauber.isEmpty())
            v.fuehreAus("DELETE FROM zusammenfassung WHERE projekt_id = ? AND interview_id = ? AND kategorie_id = ?",
                        projekt, i, k);
        else
            v.fuehreAus("INSERT INTO zusammenfassung (projekt_id, interview_id, kategorie_id, text) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (projekt_id, interview_id, kategorie_id) DO UPDATE SET text = excluded.text",
                        projekt, i, k, sauber);
    });
}

Zusammenfassungen Bibliothek::zusammenfassungen(const QString& projekt) {
    return lies([&](Verbindung& v) { return studienlesen::zusammenfassungen(v, projekt); });
}

QString Bibliothek::fallbericht(const QString& projekt) {
    return lies([&](Verbindung& v) { return fallberichtText(v, projekt); });
}

Arbeitsausgabe Bibliothek::fallberichtausgabe(const QString& projekt, const QString& stilCsl, const QDateTime& jetzt) {
    return lies([&](Verbindung& v) {
        const auto p = studienlesen::projekt(v, projekt);
        std::vector<Textblatt> blaetter{studienlesen::studienblatt(QStringLiteral("fallbericht"), projekt, 0,
                                                                   fallberichtText(v, projekt), true, jetzt)};
        return studienlesen::studienausgabe(QStringLiteral("Fallbericht: ") + (p ? p->titel : QString()),
                                            std::move(blaetter), stilCsl, p, false);
    });
}

}  // namespace LesewerftKern
