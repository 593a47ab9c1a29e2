#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Grund/Muster.hpp"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace LesewerftKern {

namespace {

struct Namenspaar {
    QString echt;
    QString ersatz;
    std::optional<Muster> muster;
};

std::int64_t pseudonymZeichen(const QString& text) {
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    std::int64_t n = 0;
    while (f.toNextBoundary() > 0) ++n;
    return n;
}

// Blank means empty once spaces and tabs are gone from both ends.
bool pseudonymLeer(const QString& echt) {
    for (QChar c : echt)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) return false;
    return true;
}

std::optional<Muster> ganzesWort(const QString& echt) {
    return Muster::baue(QStringLiteral("(?<![\\p{L}\\p{N}])") + Muster::woertlich(echt) +
                        QStringLiteral("(?![\\p{L}\\p{N}])"));
}

// The pairs kept, longest actual name first (stable): a longer name is
// replaced before a shorter one inside it.
std::vector<Namenspaar> pseudonymPaare(const std::vector<std::pair<QString, QString>>& paare) {
    std::vector<Namenspaar> liste;
    for (const auto& [echt, ersatz] : paare)
        if (!pseudonymLeer(echt)) liste.push_back({echt, ersatz, ganzesWort(echt)});
    std::stable_sort(liste.begin(), liste.end(), [](const Namenspaar& a, const Namenspaar& b) {
        return pseudonymZeichen(a.echt) > pseudonymZeichen(b.echt);
    });
    return liste;
}

// Every pair in turn over the text as the pairs before changed it; the
// substitute is taken literally.
QString pseudonymErsetzt(const QString& text, const std::vector<Namenspaar>& paare, std::int64_t& zaehler) {
    QString ergebnis = text;
    for (const Namenspaar& p : paare) {
        if (!p.muster || !ergebnis.contains(p.echt)) continue;
        const auto funde = p.muster->alle(ergebnis);
        if (funde.empty()) continue;
        zaehler += std::int64_t(funde.size());
        QString neu;
        qsizetype bisher = 0;
        for (const Muster::Fund& f : funde) {
            neu += QStringView(ergebnis).mid(bisher, f.von - bisher);
            neu += p.ersatz;
            bisher = f.bis;
        }
        neu += QStringView(ergebnis).mid(bisher);
        ergebnis = std::move(neu);
    }
    return ergebnis;
}

}  // namespace

std::int64_t Bibliothek::pseudonymisiere(const QString& projekt, const std::vector<std::pair<QString, QString>>& paare) {
    const std::vector<Namenspaar> liste = pseudonymPaare(paare);
    if (liste.empty()) return 0;
    return schreibe([&](Verbindung& v) {
        std::int64_t zaehler = 0;
        // Each text that changes is written back on its own; one that does
        // not is left alone.
        const auto umschreiben = [&](const char* lesen, const char* schreiben, int schluessel) {
            std::vector<std::pair<QStringList, QString>> neu;
            {
                auto a = v.anweisung(lesen);
                a.mit(projekt);
                while (a.schritt()) {
                    const QString alt = a.text(0);
                    QString ersetzt = pseudonymErsetzt(alt, liste, zaehler);
                    if (ersetzt == alt) continue;
                    QStringList schluessel_;
                    for (int i = 1; i <= schluessel; ++i) schluessel_ << a.text(i);
                    neu.emplace_back(schluessel_, std::move(ersetzt));
                }
            }
            for (const auto& [k, text] : neu) {
                auto s = v.anweisung(schreiben);
                s.binde(1, text);
                for (int i = 0; i < k.size(); ++i) s.binde(i + 2, k[i]);
                s.ausfuehren();
            }
        };
        umschreiben("SELECT postskript, id FROM interview WHERE projekt_id = ?",
                    "UPDATE interview SET postskript = ? WHERE id = ?", 1);
        umschreiben("SELECT a.text, a.id FROM interview_absatz a JOIN interview i ON i.id = a.interview_id "
                    "WHERE i.projekt_id = ?",
                    "UPDATE interview_absatz SET text = ? WHERE id = ?", 1);
        // Speakers, case values and summaries reach Word and exchange files
        // too: an actual name must not stay in them.
        umschreiben("SELECT a.sprecher, a.id FROM interview_absatz a JOIN interview i ON i.id = a.interview_id "
                    "WHERE i.projekt_id = ?",
                    "UPDATE interview_absatz SET sprecher = ? WHERE id = ?", 1);
        umschreiben("SELECT w.wert, w.merkmal_id, w.interview_id FROM fallwert w JOIN interview i "
                    "ON i.id = w.interview_id WHERE i.projekt_id = ?",
                    "UPDATE fallwert SET wert = ? WHERE merkmal_id = ? AND interview_id = ?", 2);
        umschreiben("SELECT text, projekt_id, interview_id, kategorie_id FROM zusammenfassung WHERE projekt_id = ?",
                    "UPDATE zusammenfassung SET text = ? WHERE projekt_id = ? AND interview_id = ? "
                    "AND kategorie_id = ?",
                    3);
        for (const Namenspaar& p : liste)
            v.fuehreAus("INSERT INTO pseudonym (projekt_id, echt, ersatz) VALUES (?, ?, ?) "
                        "ON CONFLICT (projekt_id, echt) DO UPDATE SET ersatz = excluded.ersatz",
                        projekt, p.echt, p.ersatz);
        return zaehler;
    });
}

std::vector<Pseudonym> Bibliothek::pseudonyme(const QString& projekt) {
    return lies([&](Verbindung& v) {
        std::vector<Pseudonym> liste;
        auto a = v.anweisung("SELECT projekt_id, echt, ersatz FROM pseudonym WHERE projekt_id = ? ORDER BY echt");
        a.mit(projekt);
        while (a.schritt()) liste.push_back({a.text(0), a.text(1), a.text(2)});
        return liste;
    });
}

std::vector<Namensrest> Bibliothek::restnamen(const QString& projekt, const QStringList& echt) {
    std::vector<std::pair<QString, Muster>> namen;
    for (const QString& e : echt)
        if (!pseudonymLeer(e))
            if (auto m = ganzesWort(e)) namen.emplace_back(e, std::move(*m));
    if (namen.empty()) return {};
    return lies([&](Verbindung& v) {
        std::vector<Namensrest> reste;
        const auto pruefe = [&](const QString& text, const QString& tabelle, const QString& id, const QString& spalte,
                                const QString& wo) {
            for (const auto& [e, m] : namen)
                if (text.contains(e) && m.findet(text)) reste.push_back({e, tabelle, id, spalte, wo});
        };
        {
            auto a = v.anweisung("SELECT id, name, definition, regel FROM kategorie WHERE projekt_id = ? "
                                 "ORDER BY rang, erstellt");
            a.mit(projekt);
            while (a.schritt()) {
                const QString id = a.text(0), name = a.text(1);
                const QString kat = QStringLiteral("Kategorie \u201E") + name + QStringLiteral("\u201C");
                pruefe(name, QStringLiteral("kategorie"), id, QStringLiteral("name"), kat);
                pruefe(a.text(2), QStringLiteral("kategorie"), id, QStringLiteral("definition"),
                       kat + QStringLiteral(", Definition"));
                pruefe(a.text(3), QStringLiteral("kategorie"), id, QStringLiteral("regel"),
                       kat + QStringLiteral(", Kodierregel"));
            }
        }
        auto a = v.anweisung("SELECT id, kuerzel FROM interview WHERE projekt_id = ? ORDER BY rang, erstellt");
        a.mit(projekt);
        while (a.schritt())
            pruefe(a.text(1), QStringLiteral("interview"), a.text(0), QStringLiteral("kuerzel"),
                   QStringLiteral("Kürzel des Interviews ") + a.text(1));
        return reste;
    });
}

}  // namespace LesewerftKern
