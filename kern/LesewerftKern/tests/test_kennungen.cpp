// The library's overloaded calls take ids of one kind each: mixing them up
// does not compile, and a braced list picks no overload on its own.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace LesewerftKern;

namespace {

const QDateTime kJetzt;

template <class B> concept BlattAlsQuelleLoeschen = requires(B b) { b.loesche(BlattId("x")); };
template <class B> concept QuelleAlsBlattLoeschen = requires(B b) { b.loesche(QuellenId("x"), kJetzt); };
template <class B> concept TextLoeschen = requires(B b) { b.loesche(QString()); };
template <class B> concept KlammerlisteLoeschen = requires(B b) { b.loesche({"A", "B"}); };
template <class B> concept KlammerlisteBlaetterLoeschen = requires(B b) { b.loesche({"A", "B"}, kJetzt); };
template <class B> concept QuelleAlsProjektLoeschen = requires(B b) { b.loesche(QuellenId("x"), true); };
template <class B> concept VertauschtHinzufuegen = requires(B b) { b.fuegeHinzu(ProjektId("p"), QuellenId("q")); };
template <class B> concept ProjektAlsBlattSichern = requires(B b) { b.sichere(ProjektId("p"), QString(), kJetzt); };
template <class B> concept BlattAlsQuelleAendern = requires(B b) { b.aendere(BlattId("b"), QString(), std::nullopt); };

template <class B> concept RichtigLoeschen = requires(B b) {
    b.loesche(QuellenId("x"));
    b.loesche(QuellenIds{"A", "B"});
    b.loesche(BlattId("x"), kJetzt);
    b.loesche(BlattIds{"A", "B"}, kJetzt);
    b.loesche(ProjektId("p"), true);
    b.fuegeHinzu(QuellenId("q"), ProjektId("p"));
    b.sichere(BlattId("b"), QString(), kJetzt);
    b.aendere(QuellenId("q"), QString(), std::nullopt);
};

static_assert(RichtigLoeschen<Bibliothek>);
static_assert(!BlattAlsQuelleLoeschen<Bibliothek>);
static_assert(!QuelleAlsBlattLoeschen<Bibliothek>);
static_assert(!TextLoeschen<Bibliothek>);
static_assert(!KlammerlisteLoeschen<Bibliothek>);
static_assert(!KlammerlisteBlaetterLoeschen<Bibliothek>);
static_assert(!QuelleAlsProjektLoeschen<Bibliothek>);
static_assert(!VertauschtHinzufuegen<Bibliothek>);
static_assert(!ProjektAlsBlattSichern<Bibliothek>);
static_assert(!BlattAlsQuelleAendern<Bibliothek>);
static_assert(!std::is_convertible_v<QString, BlattId>);
static_assert(!std::is_convertible_v<QuellenId, BlattId>);

}  // namespace

TEST(Kennungen, LesenAlsTextUndListen) {
    const BlattIds ids{"A", "B"};
    EXPECT_EQ(ids.texte(), QStringList({"A", "B"}));
    EXPECT_EQ(BlattIds(QStringList{"C"}).texte(), QStringList{"C"});
    const BlattId id(QStringLiteral("Ä"));
    const QString& text = id;
    EXPECT_EQ(text, QStringLiteral("Ä"));
    EXPECT_EQ(alsKennung<ProjektId>(std::nullopt), std::nullopt);
    EXPECT_EQ(alsKennung<ProjektId>(QStringLiteral("P")), ProjektId("P"));
}
