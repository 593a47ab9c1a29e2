#include "suche/wahlen.hpp"

#include <algorithm>
#include <array>

namespace rechenkern::suche {

std::span<const Wahl> SPRACHEN() {
    static constexpr std::array<Wahl, 6> tabelle{{
        {"de", "Deutsch", "", "german[la]", "de"},
        {"en", "Englisch", "", "english[la]", "en"},
        {"fr", "Französisch", "", "french[la]", "fr"},
        {"es", "Spanisch", "", "spanish[la]", "es"},
        {"nl", "Niederländisch", "", "dutch[la]", "nl"},
        {"it", "Italienisch", "", "italian[la]", "it"},
    }};
    return tabelle;
}

std::span<const Wahl> STUDIENTYPEN() {
    static constexpr std::array<Wahl, 9> tabelle{{
        {"rct", "Randomisierte kontrollierte Studie", "", "\"randomized controlled trial\"[pt]", ""},
        {"uebersicht", "Systematische Übersichtsarbeit", "", "systematic[sb]", "review"},
        {"metaanalyse", "Metaanalyse", "", "\"meta-analysis\"[pt]", "review"},
        {"leitlinie", "Leitlinie", "", "\"guideline\"[pt]", ""},
        {"kohorte", "Kohortenstudie", "", "\"cohort studies\"[Mesh]", ""},
        {"fallkontrolle", "Fall-Kontroll-Studie", "", "\"case-control studies\"[Mesh]", ""},
        {"querschnitt", "Querschnittsstudie", "", "\"cross-sectional studies\"[Mesh]", ""},
        {"qualitativ", "Qualitative Studie", "", "\"qualitative research\"[Mesh]", ""},
        {"klinisch", "Klinische Studie", "", "\"clinical trial\"[pt]", ""},
    }};
    return tabelle;
}

std::span<const Wahl> LAENDER() {
    static constexpr std::array<Wahl, 9> tabelle{{
        {"de", "Deutschland", "", "germany[ad]", "de"},
        {"at", "Österreich", "", "austria[ad]", "at"},
        {"ch", "Schweiz", "", "switzerland[ad]", "ch"},
        {"gb", "Vereinigtes Königreich", "",
         "\"united kingdom\"[ad] OR uk[ad] OR england[ad] OR scotland[ad] OR wales[ad] OR \"northern ireland\"[ad]",
         "gb"},
        {"us", "USA", "", "usa[ad] OR \"united states\"[ad]", "us"},
        {"nl", "Niederlande", "", "netherlands[ad]", "nl"},
        {"skandinavien", "Skandinavien", "Dänemark, Finnland, Island, Norwegen, Schweden.",
         "denmark[ad] OR finland[ad] OR iceland[ad] OR norway[ad] OR sweden[ad]", "dk|fi|is|no|se"},
        {"au", "Australien", "", "australia[ad]", "au"},
        {"ca", "Kanada", "", "canada[ad]", "ca"},
    }};
    return tabelle;
}

std::span<const Wahl> ALTER() {
    static constexpr std::array<Wahl, 6> tabelle{{
        {"saeuglinge", "Säuglinge", "Bis 23 Monate.", "\"infant\"[Mesh]", ""},
        {"kinder", "Kinder", "2 bis 12 Jahre.", "\"child\"[Mesh]", ""},
        {"jugendliche", "Jugendliche", "13 bis 18 Jahre.", "\"adolescent\"[Mesh]", ""},
        {"erwachsene", "Erwachsene", "Ab 19 Jahren, auch Ältere.", "\"adult\"[Mesh]", ""},
        {"aeltere", "Ältere ab 65", "", "\"aged\"[Mesh]", ""},
        {"hochbetagte", "Hochbetagte ab 80", "", "\"aged, 80 and over\"[Mesh]", ""},
    }};
    return tabelle;
}

std::vector<const Wahl*> gewaehlt(std::span<const Wahl> tabelle, const std::vector<std::string>& kennungen) {
    std::vector<const Wahl*> ergebnis;
    for (const Wahl& wahl : tabelle) {
        if (std::find(kennungen.begin(), kennungen.end(), wahl.kennung) != kennungen.end()) {
            ergebnis.push_back(&wahl);
        }
    }
    return ergebnis;
}

Sprachwahl sprachwahl(const Eingrenzung& eingrenzung) {
    Sprachwahl wahl;
    wahl.gewaehlt = gewaehlt(SPRACHEN(), eingrenzung.sprachen);
    const auto& sprachen = eingrenzung.sprachen;
    if (std::find(sprachen.begin(), sprachen.end(), andere_sprachen) == sprachen.end()) {
        return wahl;
    }
    for (const Wahl& sprache : SPRACHEN()) {
        if (std::find(wahl.gewaehlt.begin(), wahl.gewaehlt.end(), &sprache) == wahl.gewaehlt.end()) {
            wahl.ausgeschlossen.push_back(&sprache);
        }
    }
    wahl.gewaehlt.clear();
    return wahl;
}

}  // namespace rechenkern::suche
