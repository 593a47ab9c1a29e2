// Shared material of the citation tests: small styles, sources and helpers.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace zitierprobe {

inline const std::string STILORDNER = "/usr/share/citation-style-language/styles/";

inline std::string stildatei(const std::string& name) {
    std::ifstream ein(STILORDNER + name + ".csl");
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

// Author-year: "(Muster et al., 2018, S. 12)"; bibliography sorted by author.
inline const std::string AUTOR_JAHR = R"csl(<?xml version="1.0" encoding="utf-8"?>
<style xmlns="http://purl.org/net/xbiblio/csl" class="in-text" version="1.0">
  <info><title>
     Probe Autor-Jahr
  </title><category citation-format="author-date"/></info>
  <citation et-al-min="3" et-al-use-first="1" disambiguate-add-year-suffix="true">
    <layout prefix="(" suffix=")" delimiter="; ">
      <group delimiter=", ">
        <names variable="author"><name form="short" and="symbol"/><substitute><names variable="editor"/></substitute></names>
        <date variable="issued"><date-part name="year"/></date>
        <group delimiter=" "><label variable="locator" form="short"/><text variable="locator"/></group>
      </group>
    </layout>
  </citation>
  <bibliography>
    <sort><key variable="author"/><key variable="issued"/></sort>
    <layout suffix=".">
      <group delimiter=" ">
        <names variable="author"><name name-as-sort-order="all" initialize-with=". " and="symbol"/></names>
        <date variable="issued" prefix="(" suffix=")"><date-part name="year"/></date>
        <text variable="title" font-style="italic"/>
      </group>
    </layout>
  </bibliography>
</style>)csl";

// Numeric by first citation, with the number as a first field.
inline const std::string NUMMERN = R"csl(<style xmlns="http://purl.org/net/xbiblio/csl" class="in-text" version="1.0">
  <info><title>Probe Nummern</title><category citation-format="numeric"/></info>
  <citation><layout prefix="[" suffix="]" delimiter=", "><text variable="citation-number"/></layout></citation>
  <bibliography second-field-align="flush">
    <layout><text variable="citation-number" prefix="[" suffix="]"/><text variable="title" prefix=" "/></layout>
  </bibliography>
</style>)csl";

// A note style that says "Ebd." for a repetition.
inline const std::string NOTEN = R"csl(<style xmlns="http://purl.org/net/xbiblio/csl" class="note" version="1.0">
  <info><title>Probe Noten</title><category citation-format="numeric"/></info>
  <citation><layout suffix="." delimiter="; "><choose>
    <if position="ibid"><text value="ebd"/></if>
    <else><group delimiter=", "><names variable="author"><name form="short"/></names><text variable="title"/></group></else>
  </choose></layout></citation>
</style>)csl";

inline const std::string QUELLEN = R"csl([
 {"id":"a","type":"book","title":"Pflege im Wandel","author":[{"family":"Muster","given":"Max"},{"family":"Beispiel","given":"Berta"},{"family":"Dritte","given":"Dora"}],"issued":{"date-parts":[[2018]]}},
 {"id":"b","type":"book","title":"Zweites Buch","author":[{"family":"Muster","given":"Max"},{"family":"Beispiel","given":"Berta"},{"family":"Dritte","given":"Dora"}],"issued":{"date-parts":[[2018]]}},
 {"id":"c","type":"book","title":"Drittes Buch","author":[{"family":"Muster","given":"Max"},{"family":"Beispiel","given":"Berta"}],"issued":{"date-parts":[[2020]]}}
])csl";

inline std::string text(const std::vector<Rechenkern::Textstueck>& stuecke) {
    std::string s;
    for (const auto& t : stuecke) s += t.text;
    return s;
}

// Runs as "<i>…</i>" marked text, to see the formatting in one string.
inline std::string markiert(const std::vector<Rechenkern::Textstueck>& stuecke) {
    std::string s;
    for (const auto& t : stuecke)
        s += std::string(t.kursiv ? "<i>" : "") + (t.fett ? "<b>" : "") + t.text + (t.fett ? "</b>" : "") +
             (t.kursiv ? "</i>" : "");
    return s;
}

inline bool laeufe_sauber(const std::vector<Rechenkern::Textstueck>& stuecke) {
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        if (stuecke[i].text.empty()) return false;
        if (i > 0 && stuecke[i].kursiv == stuecke[i - 1].kursiv && stuecke[i].fett == stuecke[i - 1].fett) return false;
    }
    return true;
}

}  // namespace zitierprobe
