// For random sheet operations: every row an operation changes is on the
// before side of its undo record exactly as it was, the after side holds the
// same rows as they are now, a failed operation changes nothing, and every
// place keeps its ranks 0, 1, 2, ...; and runs of operations undone from
// the last to the first leave every sheet as it was before the run.
#include "Bereiche.hpp"
#include "blatthilfen.hpp"

#include <map>
#include <random>

using namespace LesewerftKern;
using blatthilfen::zeit;

namespace {

class BlattwechselEigenschaft : public blatthilfen::Blattbibliothek {
  protected:
    std::map<QString, Textblatt> alle() {
        return b->lies([&](Verbindung& v) {
            std::map<QString, Textblatt> m;
            auto a = v.anweisung("SELECT * FROM textblatt");
            while (a.schritt()) {
                Textblatt t = Textblatt::ausZeile(a);
                m.emplace(t.id, std::move(t));
            }
            return m;
        });
    }
    std::map<QString, QStringList> schlagwoerter() {
        return b->lies([&](Verbindung& v) {
            std::map<QString, QStringList> m;
            auto a = v.anweisung("SELECT id FROM textblatt");
            while (a.schritt()) m[a.text(0)] = schlagwoerterVon(v, a.text(0));
            return m;
        });
    }
    void pruefeRaenge(int runde) {
        b->lies([&](Verbindung& v) {
            auto a = v.anweisung("SELECT count(*), max(rang), min(rang), count(DISTINCT rang) FROM textblatt "
                                 "WHERE geloescht IS NULL GROUP BY projekt_id, bereich_id, lage");
            while (a.schritt()) {
                EXPECT_EQ(a.ganzzahl(1), a.ganzzahl(0) - 1) << "Runde " << runde;
                EXPECT_EQ(a.ganzzahl(2), 0) << "Runde " << runde;
                EXPECT_EQ(a.ganzzahl(3), a.ganzzahl(0)) << "Runde " << runde;
            }
        });
    }
    // Project "P" with its work section, sections "K" and "S", 24 sheets
    // spread over all places, four saved versions.
    void richteEin() {
        const QString p = projekt(QStringLiteral("P"));
        const QString w = arbeitsbereich(p);
        bereich(p, QStringLiteral("K"), 1);
        bereich(p, QStringLiteral("S"), 2);
        bereiche = {std::nullopt, w, QStringLiteral("K"), QStringLiteral("S")};
        const char* lagen[] = {"vorn", "haupt", "anhang", "ablage"};
        std::map<QString, int> naechster;
        for (int i = 0; i < 24; ++i) {
            const QString id = QStringLiteral("B%1").arg(i, 2, 10, QChar(u'0'));
            const int l = i % 4;
            const std::optional<QString> bereichId = l == 3 ? std::nullopt : bereiche[1 + i % 3];
            const int rang = naechster[bereichId.value_or(QString()) + QString::fromLatin1(lagen[l])]++;
            blatt(p, id, bereichId, lagen[l], rang, QStringLiteral("Text %1\n").arg(i), i % 5 == 0 && l != 3);
            kennung.push_back(id);
        }
        for (int i = 0; i < 4; ++i)
            fassungen.push_back(b->sichereFassung(kennung[i], zeit("2031-03-08T10:00:00.000Z")).id);
        fassungen.push_back(QStringLiteral("NIE"));
        kennung.push_back(QStringLiteral("NIE"));
    }

    QString eins(const QStringList& liste) { return liste[static_cast<qsizetype>(zufall() % liste.size())]; }
    QStringList einige() {
        QStringList auswahl;
        const auto n = zufall() % 4;
        for (unsigned i = 0; i < n; ++i) auswahl.push_back(eins(kennung));
        return auswahl;
    }

    // One random sheet operation; none when it failed.
    std::optional<Blattwechsel> schritt(int runde, const QDateTime& jetzt) {
        const Lage lagenwerte[] = {Lage::vorn, Lage::haupt, Lage::anhang, Lage::ablage};
        try {
            // Deleting is rarer than the rest: the sheets it takes away never come back here.
            switch (zufall() % 16) {
            case 0: return b->haengeAn(eins(kennung), QStringLiteral("mehr"), jetzt);
            case 1: return b->holeZurueck(eins(fassungen), jetzt);
            case 2: {
                std::optional<QString> vor;
                if (zufall() % 2) vor = eins(kennung);
                const auto l = zufall() % 4;
                const auto& ziel = bereiche[zufall() % 4];
                return b->verschiebe(einige(), vor, ziel, lagenwerte[l]);
            }
            case 3: {
                const bool leer = zufall() % 3 != 0;
                return b->loesche(leer ? QStringList{} : einige(), jetzt);
            }
            case 4: {
                const QString ziel = *bereiche[1 + zufall() % 3];
                return b->verschiebe(einige(), ziel);
            }
            case 5: {
                const bool material = zufall() % 2 == 0;
                return b->setzeMaterial(einige(), material);
            }
            case 6: {
                const QString wort = zufall() % 2 ? QStringLiteral("Rot") : QStringLiteral("blau");
                return b->schlagwortFuerAlle(wort, einige());
            }
            case 8: case 9: case 10: {
                const auto l = zufall() % 4;
                const auto& ziel = bereiche[zufall() % 4];
                return b->verschiebe(einige(), std::nullopt, ziel, lagenwerte[l]);
            }
            default: return b->uebernimm(eins(kennung), QStringLiteral("fremd %1").arg(runde), "BEA", 9, jetzt);
            }
        } catch (const BlattFehlt&) {
        }
        return std::nullopt;
    }

    std::vector<std::optional<QString>> bereiche;
    QStringList kennung, fassungen;
    std::mt19937 zufall{20310309};
};

TEST_F(BlattwechselEigenschaft, UndoSatzNenntJedeGeaenderteZeile) {
    richteEin();
    QDateTime jetzt = zeit("2031-03-09T12:00:00.000Z");
    // The operations that changed something and those that failed: the
    // random run must exercise both.
    int wirksam = 0, gescheitert = 0;
    for (int runde = 0; runde < 300; ++runde) {
        jetzt = jetzt.addSecs(1);
        const auto vorher = alle();
        const auto woerterVorher = schlagwoerter();
        const std::optional<Blattwechsel> wechsel = schritt(runde, jetzt);
        const auto nachher = alle();
        const auto woerterNachher = schlagwoerter();
        pruefeRaenge(runde);
        if (vorher != nachher || woerterVorher != woerterNachher) ++wirksam;
        if (!wechsel) {
            ++gescheitert;
            EXPECT_EQ(vorher, nachher) << "Runde " << runde;
            EXPECT_EQ(woerterVorher, woerterNachher) << "Runde " << runde;
            continue;
        }
        ASSERT_EQ(wechsel->vorher.size(), wechsel->nachher.size()) << "Runde " << runde;
        QStringList genannt;
        for (std::size_t i = 0; i < wechsel->vorher.size(); ++i) {
            const Textblatt& t = wechsel->vorher[i];
            genannt.push_back(t.id);
            EXPECT_EQ(t, vorher.at(t.id)) << "Runde " << runde;
            EXPECT_EQ(wechsel->nachher[i], nachher.at(t.id)) << "Runde " << runde;
        }
        for (const auto& [id, t] : nachher) {
            if (!(vorher.at(id) == t)) {
                EXPECT_TRUE(genannt.contains(id)) << "Runde " << runde << " " << id.toStdString();
            }
        }
        QStringList gewechselt;
        for (const Schlagwortwechsel& s : wechsel->schlagwortwechsel) {
            gewechselt.push_back(s.blatt);
            EXPECT_EQ(s.vorher, woerterVorher.at(s.blatt)) << "Runde " << runde;
            EXPECT_EQ(s.nachher, woerterNachher.at(s.blatt)) << "Runde " << runde;
        }
        for (const auto& [id, namen] : woerterNachher) {
            if (woerterVorher.at(id) != namen) {
                EXPECT_TRUE(gewechselt.contains(id)) << "Runde " << runde;
            }
        }
    }
    EXPECT_GT(wirksam, 100) << gescheitert;
    EXPECT_GT(gescheitert, 20);
}

// What an undo must give back: place, rank (of living sheets), text,
// deletion mark and material flag of every sheet, and its keywords.
struct Blattstand {
    Platz platz;
    std::int64_t rang;
    QString markdown;
    std::optional<QDateTime> geloescht;
    bool material;
    QStringList schlagwoerter;
    bool operator==(const Blattstand&) const = default;
};

TEST_F(BlattwechselEigenschaft, RueckgaengigInUmgekehrterReiheGibtDenStandZurueck) {
    richteEin();
    auto stand = [&] {
        std::map<QString, Blattstand> m;
        const auto woerter = schlagwoerter();
        for (const auto& [id, t] : alle())
            m.emplace(id, Blattstand{platzVon(t), t.geloescht ? -1 : t.rang, t.markdown, t.geloescht, t.material,
                                     woerter.at(id)});
        return m;
    };
    QDateTime jetzt = zeit("2031-03-09T12:00:00.000Z");
    int rueckgaengig = 0;
    for (int lauf = 0; lauf < 120; ++lauf) {
        const auto vorher = stand();
        std::vector<Blattwechsel> wechsel;
        const auto n = 1 + zufall() % 4;
        for (unsigned i = 0; i < n; ++i) {
            jetzt = jetzt.addSecs(1);
            if (auto w = schritt(lauf, jetzt)) wechsel.push_back(std::move(*w));
        }
        for (auto w = wechsel.rbegin(); w != wechsel.rend(); ++w) {
            const auto blockiert = b->geaendertesBlatt(*w);
            EXPECT_FALSE(blockiert) << "Lauf " << lauf << " " << (blockiert ? blockiert->id.toStdString() : "");
            EXPECT_TRUE(b->stelleWiederHer(*w)) << "Lauf " << lauf;
            ++rueckgaengig;
        }
        pruefeRaenge(lauf);
        const auto nachher = stand();
        ASSERT_EQ(vorher.size(), nachher.size()) << "Lauf " << lauf;
        for (const auto& [id, s] : vorher) {
            const Blattstand& t = nachher.at(id);
            EXPECT_TRUE(t == s) << "Lauf " << lauf << " Blatt " << id.toStdString() << " rang " << s.rang << "->"
                                << t.rang << " lage " << int(s.platz.lage) << "->" << int(t.platz.lage) << " bereich "
                                << s.platz.bereich.value_or("-").toStdString() << "->"
                                << t.platz.bereich.value_or("-").toStdString() << " material " << s.material << "->"
                                << t.material << " text " << (s.markdown == t.markdown) << " geloescht "
                                << (s.geloescht == t.geloescht) << " wörter " << (s.schlagwoerter == t.schlagwoerter);
        }
    }
    EXPECT_GT(rueckgaengig, 200);
}

}  // namespace
