// Name suggestions in a hand-made transcript: each name with its kind, no
// common noun.
#include "LesewerftKern/Ansicht/Namen.hpp"
#include "hilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString u8(const char* t) { return QString::fromUtf8(t); }

TEST(Namen, HandgemachtesTranskript) {
    const QStringList texte{
        u8("I: Wie kam es dazu, dass Sie in die Pflege gegangen sind?"),
        u8("B: Also, ich bin in Leipzig aufgewachsen, und meine Mutter hat im Klinikum Sonnenhof gearbeitet. "
           "Die Station war klein, und Schwester Kerstin hat mir damals alles gezeigt."),
        u8("I: Und heute?"),
        u8("B: Heute arbeite ich mit Paula Schmidt auf der Station Lindenhof. Frau Müller, unsere Leitung, "
           "kommt aus Gelsenkirchen. Am Wochenende fahre ich nach Bremen zu meiner Schwester."),
        u8("B: Mit Paula Schmidt rede ich oft über die Arbeit, auch über den Verein Lichtblick e. V. und "
           "die Pflegedienst Sonnenschein GmbH."),
    };
    const auto liste = namensvorschlaege(texte);
    QHash<QString, Namensvorschlag> gefunden;
    for (const auto& v : liste) gefunden.insert(v.name, v);
    const std::vector<std::pair<const char*, Namensvorschlag::Art>> soll = {
        {"Leipzig", Namensvorschlag::Art::ort},
        {"Klinikum Sonnenhof", Namensvorschlag::Art::einrichtung},
        {"Kerstin", Namensvorschlag::Art::person},
        {"Paula Schmidt", Namensvorschlag::Art::person},
        {"Station Lindenhof", Namensvorschlag::Art::einrichtung},
        {"Müller", Namensvorschlag::Art::person},
        {"Gelsenkirchen", Namensvorschlag::Art::ort},
        {"Bremen", Namensvorschlag::Art::ort},
        {"Verein Lichtblick e. V.", Namensvorschlag::Art::einrichtung},
        {"Pflegedienst Sonnenschein GmbH", Namensvorschlag::Art::einrichtung},
    };
    QStringList alle;
    for (const auto& v : liste) alle << v.name + QLatin1Char('/') + Namensvorschlag::roh(v.art);
    for (const auto& [name, art] : soll) {
        ASSERT_TRUE(gefunden.contains(u8(name))) << name << " fehlt in " << alle.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(gefunden.value(u8(name)).art, art) << name;
    }
    EXPECT_EQ(liste.size(), soll.size()) << "kein Hauptwort als Name: " << alle.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(liste.front().name, QStringLiteral("Paula Schmidt")) << "zweimal gefunden, vorn";
    EXPECT_EQ(liste.front().anzahl, 2);
}

TEST(Namen, ZaehlenUndOrdnen) {
    EXPECT_TRUE(namensvorschlaege({}).empty());
    EXPECT_TRUE(namensvorschlaege({u8("Die Arbeit ist schwer. Gestern war es ruhig.")}).empty());
    // The kind first seen stays; equal counts in code-point order.
    const auto l = namensvorschlaege({u8("Wir fahren nach Zorbau."), u8("Und dann kam Zorbau mit Quendolin.")});
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], (Namensvorschlag{u8("Zorbau"), Namensvorschlag::Art::ort, 2}));
    EXPECT_EQ(l[1].name, u8("Quendolin"));
    const auto g = namensvorschlaege({u8("Sie sah Zabel und Abel und Zabel.")});
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].name, u8("Zabel"));
    EXPECT_EQ(Namensvorschlag::aus(QStringLiteral("Ort")), Namensvorschlag::Art::ort);
    EXPECT_FALSE(Namensvorschlag::aus(QStringLiteral("ort")));
}

}  // namespace
