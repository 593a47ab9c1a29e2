#include "LesewerftKern/Literatur/Zeilen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

std::vector<QString> liste(std::initializer_list<const char*> w) {
    std::vector<QString> r;
    for (const char* s : w) r.push_back(QString::fromUtf8(s));
    return r;
}

}  // namespace

TEST(Haeufigste, OrdnetNachZahlDannDeutschOhneGross) {
    struct Fall {
        const char* name;
        std::map<QString, int> zahlen;
        int hoechstens;
        std::vector<QString> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"gleichstand klein vor gross", {{"Birne", 2}, {"apfel", 2}}, 10, liste({"apfel", "Birne"})},
        {"zahl zuerst", {{"apfel", 1}, {"Zimt", 5}, {"Birne", 3}}, 10, liste({"Zimt", "Birne", "apfel"})},
        {"grenze schneidet", {{"a", 1}, {"b", 4}, {"c", 3}, {"d", 2}}, 2, liste({"b", "c"})},
        {"grenze groesser als karte", {{"x", 1}, {"y", 1}}, 12, liste({"x", "y"})},
        {"umlaut im deutschen platz", {{"Zucker", 1}, {"Übung", 1}, {"Ufer", 1}}, 10, liste({"Übung", "Ufer", "Zucker"})},
        {"grenze null", {{"a", 1}}, 0, {}},
        {"grenze negativ", {{"a", 1}}, -3, {}},
        {"leer", {}, 10, {}},
    };
    for (const auto& f : faelle) EXPECT_EQ(haeufigste(f.zahlen, f.hoechstens), f.erwartet) << f.name;
}
