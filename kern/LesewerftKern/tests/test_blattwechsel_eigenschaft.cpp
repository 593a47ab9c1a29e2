// For random sheet operations: every row an operation changes is on the
// before side of its undo record exactly as it was, the after side holds the
// same rows as they are now plus the sheets the change created, every moved
// margin note is in the record as it was, a failed operation changes
// nothing, and every place keeps its ranks 0, 1, 2, ...; and runs of
// operations undone from the last to the first leave every sheet and margin
// note as it was before the run.
#include "LesewerftKern/Blaetter/Bereiche.hpp"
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
    std::map<QString, Randnotiz> notizen() {
        return b->lies([&](Verbindung& v) {
            std::map<QString, Randnotiz> m;
            auto a = v.anweisung("SELECT * FROM textblatt_notiz");
            while (a.schritt()) {
                Randnotiz n = Randnotiz::ausZeile(a);
                m.emplace(n.id, std::move(n));
            }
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
            // Some texts cite a source of the project in plain text, for the linking run.
            const QString text = i % 6 == 1 ? QStringLiteral("Wie (M\u00fcller 2019) zeigt %1\n").arg(i)
                                            : QStringLiteral("Text %1\n").arg(i);
            blatt(p, id, bereichId, lagen[l], rang, text, i % 5 == 0 && l != 3);
            kennung.push_back(id);
        }
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES ('Q1', ?, '2031-03-07 10:00:00.000')",
                        QStringLiteral(R"({"author":[{"family":"M\u00fcller"}],"issued":{"date-parts":[[2019]]},)"
                                       R"("title":"Pflege"})"));
            v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id) VALUES (?, 'Q1')", p);
        });
        // Margin notes all along the texts, so that splitting and merging move some.
        for (int i = 0; i < 48; ++i)
            b->schreibe([&](Verbindung& v) {
                Randnotiz{QStringLiteral("N%1").arg(i), kennung[i % 24], QStringLiteral("Notiz"), i % 9,
                          QStringLiteral("zitiert"), zeit("2031-03-08T09:00:00.000Z"), std::nullopt, std::nullopt,
                          std::nullopt, std::nullopt}
                    .fuegeEin(v);
            });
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
                return b->loesche(BlattIds(leer ? QStringList{} : einige()), jetzt);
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
            case 7: {
                const auto teilung = b->teile(eins(kennung), static_cast<std::int64_t>(zufall() % 12) - 1, jetzt);
                if (!teilung) return std::nullopt;
                kennung.push_back(teilung->neu.id);
                return teilung->wechsel;
            }
            case 11: return b->fuegeZusammen(eins(kennung), jetzt);
            case 12: return b->fuehreZusammen(einige(), jetzt);
            case 13: {
                const Materialanlage anlage =
                    b->legeMaterialAn(QStringLiteral("P"), QStringLiteral("Material %1").arg(runde), jetzt, std::nullopt);
                kennung.push_back(anlage.neu.id);
                return anlage.wechsel;
            }
            case 14: return b->verknuepfeBelege(QStringLiteral("P"), jetzt).wechsel;
            case 8: case 9: case 10: {
                const auto l = zufall() % 4;
                const auto& ziel = bereiche[zufall() % 4];
                return b->verschiebe(einige(), std::nullopt, ziel, lagenwerte[l]);
            }
            default: return b->uebernimm(eins(kennung), QStringLiteral("fremd %1").arg(runde), "BEA", 9, jetzt);
            }
        } catch (const BlattFehlt&) {
        } catch (const VerschiedeneArten&) {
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
        const auto notizenVorher = notizen();
        const std::optional<Blattwechsel> wechsel = schritt(runde, jetzt);
        const auto nachher = alle();
        const auto woerterNachher = schlagwoerter();
        const auto notizenNachher = notizen();
        pruefeRaenge(runde);
        if (vorher != nachher || woerterVorher != woerterNachher) ++wirksam;
        if (!wechsel) {
            ++gescheitert;
            EXPECT_EQ(vorher, nachher) << "Runde " << runde;
            EXPECT_EQ(woerterVorher, woerterNachher) << "Runde " << runde;
            EXPECT_EQ(notizenVorher, notizenNachher) << "Runde " << runde;
            continue;
        }
        QStringList genannt, danach;
        for (const Textblatt& t : wechsel->vorher) {
            genannt.push_back(t.id);
            EXPECT_EQ(t, vorher.at(t.id)) << "Runde " << runde;
        }
        for (const Textblatt& t : wechsel->nachher) {
            danach.push_back(t.id);
            EXPECT_EQ(t, nachher.at(t.id)) << "Runde " << runde;
            // Only a sheet the change created is on the after side alone.
            if (!genannt.contains(t.id)) {
                EXPECT_EQ(vorher.count(t.id), 0u) << "Runde " << runde;
            }
        }
        for (const QString& id : genannt) EXPECT_TRUE(danach.contains(id)) << "Runde " << runde;
        for (const auto& [id, t] : nachher) {
            const auto alt = vorher.find(id);
            if (alt == vorher.end()) {
                EXPECT_TRUE(danach.contains(id)) << "Runde " << runde << " " << id.toStdString();
            } else if (!(alt->second == t)) {
                EXPECT_TRUE(genannt.contains(id)) << "Runde " << runde << " " << id.toStdString();
            }
        }
        auto woerter = [](const std::map<QString, QStringList>& m, const QString& id) {
            const auto it = m.find(id);
            return it == m.end() ? QStringList{} : it->second;
        };
        QStringList gewechselt;
        for (const Schlagwortwechsel& s : wechsel->schlagwortwechsel) {
            gewechselt.push_back(s.blatt);
            EXPECT_EQ(s.vorher, woerter(woerterVorher, s.blatt)) << "Runde " << runde;
            EXPECT_EQ(s.nachher, woerter(woerterNachher, s.blatt)) << "Runde " << runde;
        }
        for (const auto& [id, namen] : woerterNachher) {
            if (woerter(woerterVorher, id) != namen) {
                EXPECT_TRUE(gewechselt.contains(id)) << "Runde " << runde;
            }
        }
        // Every margin note that moved is in the record as it was, and only those.
        QStringList verlegt;
        for (const Randnotiz& n : wechsel->notizen) {
            verlegt.push_back(n.id);
            EXPECT_EQ(n, notizenVorher.at(n.id)) << "Runde " << runde;
            EXPECT_FALSE(n == notizenNachher.at(n.id)) << "Runde " << runde;
        }
        for (const auto& [id, n] : notizenNachher) {
            if (!(notizenVorher.at(id) == n)) {
                EXPECT_TRUE(verlegt.contains(id)) << "Runde " << runde;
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
    for (int lauf = 0; lauf < 160; ++lauf) {
        const auto vorher = stand();
        const auto notizenVorher = notizen();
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
        EXPECT_EQ(notizen(), notizenVorher) << "Lauf " << lauf;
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
