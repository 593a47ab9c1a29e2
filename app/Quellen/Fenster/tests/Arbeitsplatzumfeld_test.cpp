// The window state on a real workspace over a library in a temporary folder:
// it follows the workspace's projects and selection and writes its error line.
#include "Fenster/Fensterstand.hpp"
#include "Arbeitsplatz/tests/hilfen.hpp"

#include <QSignalSpy>

using LesewerftKern::Werkstatt;

namespace {
struct AmArbeitsplatz : hilfen::Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    void TearDown() override {
        ap.reset();
        Ort::TearDown();
    }
    LesewerftKern::Projektentwurf entwurf(const QString& titel) {
        LesewerftKern::Projektentwurf e;
        e.titel = titel;
        e.typ = QStringLiteral("Bachelorarbeit");
        e.frage = QStringLiteral("Warum?");
        e.zitierstil = QStringLiteral("apa");
        e.kiRegel = QStringLiteral("keine");
        e.werkstaetten = {Werkstatt::literatur, Werkstatt::text};
        return e;
    }
};
}  // namespace

TEST_F(AmArbeitsplatz, FolgtProjektenUndAuswahl) {
    ap = oeffne();
    ASSERT_TRUE(ap);
    Fensterstand stand;
    stand.setzeArbeitsplatz(ap.get());
    EXPECT_EQ(stand.arbeitsplatz(), ap.get());
    EXPECT_TRUE(stand.kurzwahl().isEmpty());
    EXPECT_FALSE(stand.filterbar());  // the welcome screen

    QSignalSpy lage(&stand, &Fensterstand::lageGeaendert);
    ap->neuesProjekt(entwurf(QStringLiteral("Erstes")));
    hilfen::warte(*ap);
    ap->neuesProjekt(entwurf(QStringLiteral("Zweites")));
    hilfen::warte(*ap);
    ASSERT_EQ(ap->projekte().size(), 2u);
    EXPECT_GE(lage.count(), 1);
    EXPECT_EQ(stand.kurzwahl(), (QStringList{"uebersicht", "literatur", "text"}));

    const QString erstes = ap->projekte().back().id;
    stand.setzeWerkstatt(Werkstatt::text);
    stand.oeffneProjekt(erstes);
    hilfen::warte(*ap);
    EXPECT_EQ(ap->gewaehltesProjekt(), std::optional<QString>(erstes));
    EXPECT_TRUE(stand.mitProjekt());
    EXPECT_EQ(stand.werkstatt(), Werkstatt::text);

    stand.holeVolltext(QStringLiteral("q"));
    EXPECT_EQ(ap->fehler(), std::optional<QString>(QStringLiteral("Der Volltextabruf ist noch nicht gebaut.")));

    stand.setzeArbeitsplatz(nullptr);
    EXPECT_TRUE(stand.kurzwahl().isEmpty());
}
