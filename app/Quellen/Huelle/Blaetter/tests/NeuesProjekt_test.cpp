// The new-project sheet on screen: its frame, its fields in order, what the
// type changes, the workshop ticks, the keys, and the draft it hands over.
#include "Huelle/tests/startseiten/Fenster.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QJSValue>

using namespace Fenster;

namespace {
const QByteArray kFenster = R"qml(
ApplicationWindow {
    width: 760; height: 1000; visible: true
    color: Farbwahl.grund
    property var letzter: null
    property int angelegt: 0
    property int ausArbeiten: 0
    NeuesProjekt {
        id: blatt
        objectName: "blatt"
        stile: [{kennung: "apa", titel: "APA 7"}, {kennung: "deutsche-gesellschaft-fur-psychologie", titel: "DGPs"},
                {kennung: "nlm-citation-sequence", titel: "Vancouver"}, {kennung: "harvard-cite-them-right", titel: "Harvard"},
                {kennung: "chicago-notes-bibliography-17th-edition", titel: "Chicago (Fußnoten)"}]
        onAnlegen: (e) => { letzter = e; angelegt++ }
        onAusArbeit: (e, d) => { letzter = e; ausArbeiten++ }
    }
    Component.onCompleted: blatt.open()
}
)qml";

struct Blatt : ::testing::Test {
    void SetUp() override {
        for (const char* s : {"neuProjektArt", "neuProjektStil", "neuProjektKIRegel", "neuProjektFach"})
            Vorgaben::entferne(QString::fromLatin1(s));
    }
};

QObject* blattVon(const Geladen& g) { return g.objekt(QStringLiteral("blatt")); }

QQuickItem* kind(QObject* blatt, const char* alias) { return blatt->property(alias).value<QQuickItem*>(); }

// Texts of the sheet in reading order (top to bottom, then left to right).
QStringList lesefolge(QQuickItem* wurzel) {
    QList<QPair<QPointF, QString>> alle;
    std::function<void(QQuickItem*)> gehe = [&](QQuickItem* i) {
        if (!i->isVisible() || i->opacity() == 0) return;
        const QString t = i->property("text").toString();
        if (!t.isEmpty() && i->inherits("QQuickText")) alle.append({i->mapToScene(QPointF(0, 0)), t});
        for (QQuickItem* k : i->childItems()) gehe(k);
    };
    gehe(wurzel);
    std::stable_sort(alle.begin(), alle.end(), [](const auto& a, const auto& b) {
        return qRound(a.first.y()) != qRound(b.first.y()) ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    QStringList texte;
    for (const auto& [ort, text] : alle) texte.append(text);
    return texte;
}
}  // namespace

TEST_F(Blatt, RahmenFelderUndBilderHellUndDunkel) {
    Wache wache;
    Geladen g(kFenster);
    ASSERT_TRUE(g.fenster);
    QObject* blatt = blattVon(g);
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(blatt->property("opened").toBool());
    QQuickItem* panel = kind(blatt, "rahmen");
    ASSERT_TRUE(panel);
    // Exactly 480 wide, with 24 points of margin: 432 usable.
    EXPECT_DOUBLE_EQ(panel->width(), 480);
    EXPECT_DOUBLE_EQ(panel->property("contentWidth").toDouble(), 432);
    EXPECT_DOUBLE_EQ(panel->property("leftPadding").toDouble(), 24);
    EXPECT_DOUBLE_EQ(panel->property("topPadding").toDouble(), 24);

    // Defaults without settings.
    EXPECT_EQ(blatt->property("typ").toString(), "Hausarbeit");
    EXPECT_EQ(blatt->property("stil").toString(), "apa");
    EXPECT_EQ(blatt->property("kiRegel").toString(), "keine");
    EXPECT_EQ(blatt->property("fach").toString(), "pflege");
    EXPECT_FALSE(kind(blatt, "anlegenKnopf")->isEnabled());
    EXPECT_EQ(kind(blatt, "titelfeld")->property("placeholderText").toString(), "Titel deiner Arbeit");

    const QStringList texte = lesefolge(panel);
    const QStringList erwartet{"Neues Projekt", "Art",       "Hausarbeit", "Frage",  "Zitierstil", "APA 7",
                               "Fach",          "Abgabe",    "Kein Termin", "KI-Regel", "Keine KI", "Werkstätten"};
    for (int i = 0, j = 0; i < erwartet.size(); ++i) {
        j = texte.indexOf(erwartet[i], j);
        EXPECT_GE(j, 0) << "missing or out of order: " << erwartet[i].toStdString() << " in "
                        << texte.join(" | ").toStdString();
        if (j < 0) j = 0;
    }
    for (const char* t : {"Das lässt sich später im Projektmenü ändern.", "Aus einer bestehenden Arbeit", "Dokument …",
                          "Ordner mit PDFs …", "Abbrechen", "Anlegen"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    // The two buttons sit at the trailing edge, Cancel before Create.
    const QRectF r = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    const QRectF anlegen = rahmen(kind(blatt, "anlegenKnopf"));
    const QRectF abbrechen = rahmen(kind(blatt, "abbrechenKnopf"));
    EXPECT_NEAR(anlegen.right(), r.right() - 24, 1);
    EXPECT_NEAR(abbrechen.right() + 8, anlegen.left(), 1);
    g.bild(QStringLiteral("neues-projekt-hell.png"));

    blatt->setProperty("typ", QStringLiteral("Themenfeld"));
    QTest::qWait(50);
    g.bild(QStringLiteral("neues-projekt-themenfeld-hell.png"));
    {
        Dunkel dunkel;
        QTest::qWait(50);
        g.bild(QStringLiteral("neues-projekt-themenfeld-dunkel.png"));
        blatt->setProperty("typ", QStringLiteral("Hausarbeit"));
        QTest::qWait(50);
        const QImage bild = g.bild(QStringLiteral("neues-projekt-dunkel.png"));
        // The panel takes the card colour of the dark appearance.
        const QPointF ecke = panel->mapToScene(QPointF(6, 6));
        EXPECT_EQ(QColor(bild.pixel(ecke.toPoint())), Farbwahl::gemeinsam().karte());
    }
}

TEST_F(Blatt, ThemenfeldBlendetAusUndKehrtZurueck) {
    Wache wache;
    Geladen g(kFenster);
    QObject* blatt = blattVon(g);
    ASSERT_TRUE(blatt);
    QQuickItem* panel = kind(blatt, "rahmen");
    const double hoehe = panel->height();
    blatt->setProperty("kiRegel", QStringLiteral("erlaubt"));
    blatt->setProperty("abgabe", QDateTime(QDate(2027, 3, 1), QTime(0, 0)));
    blatt->setProperty("typ", QStringLiteral("Themenfeld"));
    QTest::qWait(20);
    // Same height: the hidden blocks keep their place.
    EXPECT_DOUBLE_EQ(panel->height(), hoehe);
    const QStringList texte = lesefolge(panel);
    EXPECT_TRUE(texte.contains("Thema"));
    EXPECT_FALSE(texte.contains("Frage"));
    EXPECT_TRUE(texte.contains("Hinweise"));
    EXPECT_TRUE(texte.contains("Sieht einmal am Tag nach, was dazugekommen ist."));
    EXPECT_FALSE(texte.contains("KI-Regel"));
    EXPECT_FALSE(texte.contains("Aus einer bestehenden Arbeit"));
    EXPECT_EQ(kind(blatt, "titelfeld")->property("placeholderText").toString(), "Titel deines Themenfelds");
    blatt->setProperty("titel", QStringLiteral("Digitalisierung"));
    QVariantMap e;
    QVariant ergebnis;
    QMetaObject::invokeMethod(blatt, "entwurf", Q_RETURN_ARG(QVariant, ergebnis));
    e = ergebnis.toMap();
    EXPECT_TRUE(e.value("abgabe").isNull());
    EXPECT_EQ(e.value("kiRegel").toString(), "keine");

    blatt->setProperty("typ", QStringLiteral("Fachartikel"));
    QTest::qWait(20);
    EXPECT_EQ(kind(blatt, "titelfeld")->property("placeholderText").toString(), "Titel deines Artikels");
    QMetaObject::invokeMethod(blatt, "entwurf", Q_RETURN_ARG(QVariant, ergebnis));
    e = ergebnis.toMap();
    // The earlier choices are back.
    EXPECT_EQ(e.value("kiRegel").toString(), "erlaubt");
    EXPECT_EQ(e.value("abgabe").toDateTime().date(), QDate(2027, 3, 1));
}

TEST_F(Blatt, HakenFolgenDerArtBisZurErstenBeruehrung) {
    Wache wache;
    Geladen g(kFenster);
    QObject* blatt = blattVon(g);
    ASSERT_TRUE(blatt);
    auto an = [&](const char* w) { return g.teil(QStringLiteral("haken-") + QLatin1String(w))->property("checked").toBool(); };
    EXPECT_TRUE(an("uebersicht"));
    EXPECT_TRUE(an("leinwand"));
    EXPECT_FALSE(an("gesetz"));
    EXPECT_FALSE(g.teil("haken-uebersicht")->isEnabled());
    blatt->setProperty("typ", QStringLiteral("Artikel"));
    QTest::qWait(10);
    EXPECT_FALSE(an("leinwand"));
    blatt->setProperty("typ", QStringLiteral("Stellungnahme"));
    QTest::qWait(10);
    EXPECT_TRUE(an("gesetz"));
    EXPECT_FALSE(an("leinwand"));
    // One touch, and the ticks stay when the type changes.
    g.klick(g.teil("haken-daten"));
    EXPECT_TRUE(an("daten"));
    blatt->setProperty("typ", QStringLiteral("Artikel"));
    QTest::qWait(10);
    EXPECT_TRUE(an("gesetz"));
    EXPECT_TRUE(an("daten"));
    for (const char* w : {"gesetz", "literatur", "daten", "text", "abgabe"}) g.klick(g.teil(QStringLiteral("haken-") + QLatin1String(w)));
    blatt->setProperty("titel", QStringLiteral("Nur Übersicht"));
    QVariant ergebnis;
    QMetaObject::invokeMethod(blatt, "entwurf", Q_RETURN_ARG(QVariant, ergebnis));
    EXPECT_EQ(ergebnis.toMap().value("werkstaetten").toStringList(), QStringList({"uebersicht"}));
}

TEST_F(Blatt, TastenAnlegenUndAbbrechen) {
    Wache wache;
    Geladen g(kFenster);
    QObject* blatt = blattVon(g);
    ASSERT_TRUE(blatt);
    QQuickItem* titel = kind(blatt, "titelfeld");
    EXPECT_TRUE(titel->hasActiveFocus());
    // Blank titles do not create.
    g.tippe(QStringLiteral("  "));
    g.taste(Qt::Key_Return);
    EXPECT_EQ(g.fenster->property("angelegt").toInt(), 0);
    EXPECT_TRUE(blatt->property("opened").toBool());
    g.tippe(QStringLiteral("Sturzprophylaxe "));
    EXPECT_TRUE(kind(blatt, "anlegenKnopf")->isEnabled());
    // Tab leaves the title for the type field.
    g.taste(Qt::Key_Tab);
    EXPECT_FALSE(titel->hasActiveFocus());
    g.taste(Qt::Key_Return);
    QTest::qWait(50);
    // Return on the type field opens its menu; Escape closes the menu only.
    g.taste(Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_TRUE(blatt->property("opened").toBool());
    titel->forceActiveFocus();
    g.taste(Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(g.fenster->property("angelegt").toInt(), 1);
    const QVariantMap e = g.fenster->property("letzter").value<QJSValue>().toVariant().toMap();
    EXPECT_EQ(e.value("titel").toString(), "Sturzprophylaxe");
    EXPECT_EQ(e.value("typ").toString(), "Hausarbeit");
    EXPECT_EQ(e.value("zitierstil").toString(), "apa");
    EXPECT_FALSE(blatt->property("opened").toBool());

    // Opened again, the sheet starts afresh; Escape cancels without a draft.
    QMetaObject::invokeMethod(blatt, "open");
    QTest::qWait(100);
    EXPECT_TRUE(blatt->property("opened").toBool());
    EXPECT_EQ(blatt->property("titel").toString(), QString());
    g.taste(Qt::Key_Escape);
    QTest::qWait(100);
    EXPECT_FALSE(blatt->property("opened").toBool());
    EXPECT_EQ(g.fenster->property("angelegt").toInt(), 1);
}

TEST_F(Blatt, MitDokumentUebernimmtDerBesitzer) {
    Wache wache;
    Geladen g(kFenster);
    QObject* blatt = blattVon(g);
    ASSERT_TRUE(blatt);
    QMetaObject::invokeMethod(blatt, "nimmDokument",
                              Q_ARG(QVariant, QUrl::fromLocalFile(QStringLiteral("/tmp/Meine Arbeit.docx"))));
    QTest::qWait(20);
    // With a manuscript an empty title may create; the button shows its name.
    EXPECT_TRUE(kind(blatt, "anlegenKnopf")->isEnabled());
    EXPECT_EQ(Fenster::knoepfeMitText(kind(blatt, "rahmen"), QStringLiteral("Meine Arbeit.docx")), 1);
    g.klick(kind(blatt, "anlegenKnopf"));
    EXPECT_EQ(g.fenster->property("ausArbeiten").toInt(), 1);
    EXPECT_EQ(g.fenster->property("angelegt").toInt(), 0);
    EXPECT_TRUE(blatt->property("opened").toBool());
    const QVariantMap e = g.fenster->property("letzter").value<QJSValue>().toVariant().toMap();
    EXPECT_EQ(e.value("titel").toString(), QString());
    // Choosing a folder afterwards clears the manuscript.
    QMetaObject::invokeMethod(blatt, "nimmOrdner", Q_ARG(QVariant, QUrl::fromLocalFile(QStringLiteral("/tmp/PDFs"))));
    QTest::qWait(20);
    EXPECT_EQ(Fenster::knoepfeMitText(kind(blatt, "rahmen"), QStringLiteral("Dokument …")), 1);
    EXPECT_EQ(Fenster::knoepfeMitText(kind(blatt, "rahmen"), QStringLiteral("PDFs")), 1);
    g.bild(QStringLiteral("neues-projekt-ordner-hell.png"));
}

TEST_F(Blatt, StilwahlNimmtNurWasGewaehltIst) {
    Wache wache;
    Geladen g(QByteArray(R"qml(
ApplicationWindow {
    width: 600; height: 500; visible: true
    property string letzteKennung: ""
    Stilwahl {
        id: wahl
        objectName: "wahl"
        width: 300
        kennung: "eigen:geloescht"
        stile: [{kennung: "apa", titel: "APA 7"}, {kennung: "nlm-citation-sequence", titel: "Vancouver"}]
        onGewaehlt: (k) => letzteKennung = k
    }
    function zeitschrift() { wahl.zusatz[0].tun() }
}
)qml"));
    ASSERT_TRUE(g.fenster);
    QQuickItem* wahl = g.teil(QStringLiteral("wahl"));
    ASSERT_TRUE(wahl);
    // An identifier that no style has: no title, and the binding stays.
    EXPECT_EQ(wahl->property("gewaehlt").toString(), QString());
    EXPECT_EQ(wahl->property("kennung").toString(), "eigen:geloescht");
    const QVariantList zusatz = wahl->property("zusatz").toList();
    ASSERT_EQ(zusatz.size(), 2);
    EXPECT_EQ(zusatz[0].toMap().value("titel").toString(), "Stil einer Zeitschrift …");
    EXPECT_EQ(zusatz[1].toMap().value("titel").toString(), "Eigenen Stil laden …");
    // The menu: Down to the second style, Return takes it.
    g.klick(wahl);
    QTest::qWait(50);
    g.taste(Qt::Key_Down);
    g.taste(Qt::Key_Down);
    g.taste(Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(wahl->property("kennung").toString(), "nlm-citation-sequence");
    EXPECT_EQ(g.fenster->property("letzteKennung").toString(), "nlm-citation-sequence");
    EXPECT_EQ(wahl->property("gewaehlt").toString(), "Vancouver");
    // The journal look-up is not built: its sheet says so and changes nothing.
    QMetaObject::invokeMethod(g.fenster, "zeitschrift");
    QTest::qWait(100);
    EXPECT_TRUE(wahl->property("zeitschriftOffen").toBool());
    g.taste(Qt::Key_Escape);
    QTest::qWait(100);
    EXPECT_FALSE(wahl->property("zeitschriftOffen").toBool());
    EXPECT_EQ(wahl->property("kennung").toString(), "nlm-citation-sequence");
}
