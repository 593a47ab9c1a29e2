// The program overview's texts and the overview window that lays them out.
#include "Anwendung/Befehle.hpp"
#include "Huelle/tests/startseiten/Fenster.hpp"
#include "Gestaltung/Schrift.hpp"
#include "Anwendung/Ueberblicktexte.hpp"

#include <QRegularExpression>

#include "LesewerftKern/Projekte/Ueberblick.hpp"

using namespace LesewerftKern;
using namespace Fenster;

TEST(Ueberblick, ZehnAbschnitteMitIhrenPunktenUndKuerzeln) {
    EXPECT_EQ(Ueberblick::titel(), "Was kann Lesewerft?");
    EXPECT_TRUE(Ueberblick::einleitung().startsWith("Lesewerft begleitet deine wissenschaftliche Arbeit in der Pflege"));
    EXPECT_EQ(rundgangSchluss(), "Den Rundgang findest du jederzeit unter Hilfe › Rundgang.");
    struct Abschnitt {
        const char* titel;
        std::vector<const char*> punkte;
    };
    const std::vector<Abschnitt> erwartet{
        {"Übersicht", {"Der Weg", "Frage und „Als Nächstes“", "Projekt", "Projekte", "Neues Projekt", "Beispielprojekt"}},
        {"Literatur", {"Suchen", "Quellen importieren", "Sammlung", "Filter", "Liste und Tabelle", "Sichten",
                       "Volltext holen", "Lesen und markieren", "Bewerten", "Beleg kopieren", "Beiblatt"}},
        {"Atlas", {"Karten", "Verbindungen mit Bedeutung", "Rahmen", "Zitiernetz", "Zoomen"}},
        {"Gesetz", {"Norm hinzufügen", "Synopse", "Änderungsbefehl", "Entwurf und Vorschlag", "In die Stellungnahme"}},
        {"Plan", {"Vorlagen", "Als Word", "Fragestellung"}},
        {"Daten", {"Interviews", "Abschreiben", "Transkript einlesen", "Anhören", "Berichtigen", "Für den Anhang",
                   "Kodieren", "Fallmerkmale", "Aus MAXQDA, ATLAS.ti, NVivo", "Pseudonymisieren", "Tabellen"}},
        {"Auswertung", {"Übersicht", "Fundstellen", "Zusammenfassen", "Fälle", "Überschneidungen", "Zu zweit kodieren",
                        "Nach Merkmal filtern", "Codebuch", "Exportieren", "Statistik", "Ergebnis für die Arbeit"}},
        {"Schreiben", {"Blätter", "Zitieren mit „@“", "Karte am Beleg", "Literatur", "Ziele", "Tagesziel", "Fundstücke",
                       "Kurzblick", "Zurück zum Blatt", "Nur das Blatt", "Leisten ausblenden", "Fokus", "Schreibmaschine",
                       "Schrift größer"}},
        {"Abgabe", {"Vor der Abgabe", "Literaturverzeichnis", "Suchprotokoll", "KI-Erklärung", "Fachartikel",
                    "Als Fachartikel weiterführen", "Artikel", "Veröffentlichen", "Exportieren", "Bibliothek sichern"}},
        {"Mit der KI arbeiten", {"Schlüssel eintragen", "Wo du fragst", "Was die KI liest", "Was die KI nie liest",
                                 "Antworten", "KI-Regel", "Suchbegriffe", "Nachweis"}},
    };
    const auto& abschnitte = Ueberblick::abschnitte();
    ASSERT_EQ(abschnitte.size(), erwartet.size());
    std::size_t punkte = 0;
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(abschnitte[i].titel, QString::fromUtf8(erwartet[i].titel));
        EXPECT_FALSE(abschnitte[i].einleitung.isEmpty());
        ASSERT_EQ(abschnitte[i].punkte.size(), erwartet[i].punkte.size()) << erwartet[i].titel;
        for (std::size_t j = 0; j < erwartet[i].punkte.size(); ++j) {
            const Ueberblickpunkt& p = abschnitte[i].punkte[j];
            EXPECT_EQ(p.titel, QString::fromUtf8(erwartet[i].punkte[j]));
            EXPECT_FALSE(p.satz.isEmpty()) << erwartet[i].punkte[j];
            // This platform's words: no Mac, no Mac key signs, the File menu.
            for (const char* fremd : {"\\bMac\\b", "⌘", "⌥", "⇧", "⌃", "Ablage", "Finder"})
                EXPECT_FALSE(p.satz.contains(QRegularExpression(QString::fromUtf8(fremd))))
                    << erwartet[i].punkte[j] << " / " << fremd;
        }
        punkte += abschnitte[i].punkte.size();
    }
    EXPECT_EQ(punkte, 84u);

    QStringList mitKuerzel;
    for (const auto& p : Ueberblick::kuerzel()) mitKuerzel.append(p.titel);
    EXPECT_EQ(mitKuerzel, QStringList({"Neues Projekt", "Quellen importieren", "Filter", "Lesen und markieren", "Bewerten",
                                       "Beleg kopieren", "Blätter", "Zitieren mit „@“", "Karte am Beleg", "Kurzblick",
                                       "Zurück zum Blatt", "Nur das Blatt", "Fokus", "Schreibmaschine", "Schrift größer",
                                       "Exportieren", "Schlüssel eintragen"}));
    EXPECT_EQ(Ueberblick::kuerzel().front().kuerzel, std::optional<QString>("Strg+Umschalt+N"));
    EXPECT_EQ(Ueberblick::abschnitte()[7].punkte[7].kuerzel, std::optional<QString>("Leertaste"));
    EXPECT_EQ(Ueberblick::abschnitte()[1].punkte[1].satz,
              "Holt Quellen aus RIS, NBIB, BibTeX oder CSL-JSON und PDFs herein.");
}

TEST(Ueberblick, DasFensterZeigtDieTastenAusDerBefehlstabelle) {
    // Each point with a key shows what the menu command carries; only the
    // space bar, which belongs to no menu command, keeps the point's text.
    const std::vector<std::pair<const char*, const char*>> befehle{
        {"Neues Projekt", "neuesProjekt"},        {"Quellen importieren", "quellenImportieren"},
        {"Filter", "filter"},                     {"Lesen und markieren", "markieren"},
        {"Bewerten", "bewerten"},                 {"Beleg kopieren", "belegKopieren"},
        {"Blätter", "neuesBlatt"},                {"Zitieren mit „@“", "belegEinsetzen"},
        {"Karte am Beleg", "belegBearbeiten"},    {"Zurück zum Blatt", "zurueck"},
        {"Nur das Blatt", "nurSchreiben"},        {"Fokus", "fokusSchalten"},
        {"Schreibmaschine", "schreibmaschineSchalten"}, {"Schrift größer", "schriftGroesser"},
        {"Exportieren", "exportieren"},           {"Schlüssel eintragen", "einstellungen"},
    };
    Ueberblicktexte* texte = Ueberblicktexte::create(nullptr, nullptr);
    const QVariantList kuerzel = texte->kuerzel();
    ASSERT_EQ(kuerzel.size(), 17);
    int verglichen = 0;
    for (const QVariant& v : kuerzel) {
        const QVariantMap punkt = v.toMap();
        const QString titel = punkt.value("titel").toString();
        const QString taste = punkt.value("kuerzel").toString();
        EXPECT_FALSE(taste.isEmpty()) << titel.toStdString();
        if (titel == QStringLiteral("Kurzblick")) {
            EXPECT_EQ(taste, "Leertaste");
            continue;
        }
        for (const auto& [t, name] : befehle) {
            if (titel != QString::fromUtf8(t)) continue;
            const Befehl* b = Befehle::finde(QString::fromLatin1(name));
            ASSERT_TRUE(b) << name;
            EXPECT_FALSE(b->kuerzel.isEmpty()) << name;
            EXPECT_EQ(taste, Befehle::anzeigeVon(b->kuerzel)) << titel.toStdString();
            ++verglichen;
        }
    }
    EXPECT_EQ(verglichen, 16);
    // The same keys stand in the points of the sections.
    for (const QVariant& a : texte->abschnitte()) {
        for (const QVariant& p : a.toMap().value("punkte").toList()) {
            if (p.toMap().value("titel") == QStringLiteral("Neues Projekt")) {
                EXPECT_EQ(p.toMap().value("kuerzel").toString(), Befehle::anzeigeVon(Befehle::finde("neuesProjekt")->kuerzel));
            }
        }
    }
    delete texte;
}

namespace {
// The items of that name below the item, in the order of the item tree.
void sammleNamen(QQuickItem* item, const char* name, QList<QQuickItem*>& liste) {
    if (item->objectName() == QLatin1String(name)) liste.append(item);
    for (QQuickItem* kind : item->childItems()) sammleNamen(kind, name, liste);
}
QList<QQuickItem*> alle(QQuickWindow* f, const char* name) {
    QList<QQuickItem*> liste;
    sammleNamen(f->contentItem(), name, liste);
    std::stable_sort(liste.begin(), liste.end(),
                     [](QQuickItem* a, QQuickItem* b) { return rahmen(a).top() < rahmen(b).top(); });
    return liste;
}
}  // namespace

TEST(Ueberblickfenster, SpalteKuerzelUndBilder) {
    Wache wache;
    Geladen g(QStringLiteral("Ueberblickfenster.qml"), {});
    ASSERT_TRUE(g.fenster);
    EXPECT_EQ(g.fenster->title(), "Was kann Lesewerft?");
    EXPECT_EQ(g.fenster->size(), QSize(656, 760));
    EXPECT_EQ(g.fenster->minimumSize(), QSize(656, 380));
    QQuickItem* titel = einerMitText(g.fenster->contentItem(), "Was kann Lesewerft?");
    ASSERT_TRUE(titel);
    // 48 points from the edges; the column is 560 wide in the 656 window.
    EXPECT_NEAR(rahmen(titel).left(), 48, 1);
    EXPECT_NEAR(rahmen(titel).top(), 48, 1);
    EXPECT_NEAR(rahmen(titel).width(), 560, 1);
    QQuickItem* einleitung = einerMitText(g.fenster->contentItem(), Ueberblick::einleitung());
    ASSERT_TRUE(einleitung);
    EXPECT_NEAR(rahmen(einleitung).top() - rahmen(titel).bottom(), 12, 1);

    // Every shortcut title starts at the same place; no shortcut text is cut.
    const auto tasten = alle(g.fenster, "kuerzel");
    const auto namen = alle(g.fenster, "kuerzeltitel");
    ASSERT_EQ(tasten.size(), 17);
    ASSERT_EQ(namen.size(), 17);
    for (int i = 0; i < 17; ++i) {
        EXPECT_NEAR(rahmen(namen[i]).left(), rahmen(namen[0]).left(), 0.5);
        EXPECT_GE(tasten[i]->width(), 80);
        EXPECT_LE(tasten[i]->property("contentWidth").toDouble(), tasten[i]->width() + 0.5);
        EXPECT_NEAR(namen[i]->x() - tasten[i]->width(), 16, 0.5);
        if (i > 0) {
            EXPECT_GT(rahmen(namen[i]).top(), rahmen(namen[i - 1]).top());
        }
    }
    // The order of the headings.
    const QStringList reihe{"Übersicht", "Literatur", "Atlas", "Gesetz", "Plan", "Daten", "Auswertung", "Schreiben",
                            "Abgabe", "Mit der KI arbeiten", "Tastenkürzel"};
    double oben = rahmen(einleitung).bottom();
    for (const QString& h : reihe) {
        QQuickItem* kopf = nullptr;
        for (QQuickItem* k : mitText(g.fenster->contentItem(), h))
            if (k->property("font").value<QFont>().pixelSize() == Schrift::rolle("titel").pixelSize()) kopf = k;
        ASSERT_TRUE(kopf) << h.toStdString();
        EXPECT_GT(rahmen(kopf).top(), oben) << h.toStdString();
        oben = rahmen(kopf).top();
    }
    g.bild(QStringLiteral("ueberblick-hell.png"));
    {
        // Scrolled down to the shortcuts.
        QQuickItem* kopf = nullptr;
        for (QQuickItem* k : mitText(g.fenster->contentItem(), QStringLiteral("Tastenkürzel"))) kopf = k;
        ASSERT_TRUE(kopf);
        auto* flaeche = qobject_cast<QQuickItem*>(
            kopf->parentItem()->parentItem());  // the column's parent: the flickable's content
        ASSERT_TRUE(flaeche);
        QObject* rolle = flaeche->parentItem();
        ASSERT_TRUE(rolle && rolle->inherits("QQuickFlickable"));
        rolle->setProperty("contentY", kopf->mapToItem(flaeche, QPointF(0, 0)).y() - 48);
        QTest::qWait(50);
        EXPECT_NEAR(rahmen(kopf).top(), 48, 1);
        g.bild(QStringLiteral("ueberblick-kuerzel-hell.png"));
        rolle->setProperty("contentY", 0);
    }

    // A wide window keeps the 560 column, centred.
    g.fenster->resize(1200, 760);
    QTest::qWait(100);
    EXPECT_NEAR(rahmen(titel).width(), 560, 1);
    EXPECT_NEAR(rahmen(titel).left(), (1200 - 560) / 2.0, 8);
    g.bild(QStringLiteral("ueberblick-breit-hell.png"));
    g.fenster->resize(656, 760);
    {
        Dunkel dunkel;
        QTest::qWait(100);
        const QImage bild = g.bild(QStringLiteral("ueberblick-dunkel.png"));
        EXPECT_EQ(QColor(bild.pixel(4, 4)), Farbwahl::gemeinsam().grund());
    }
}
