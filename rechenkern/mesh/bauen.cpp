#include "mesh/bauen.hpp"

#include "mesh/schluessel.hpp"
#include "mesh/tabelle.hpp"
#include "text/teile.hpp"

#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

namespace rechenkern::mesh {

namespace {

constexpr std::size_t lesepuffer = 8192;
constexpr std::string_view satzpfad = "/DescriptorRecordSet/DescriptorRecord";

std::string ersetze(std::string muster, const std::string& a) {
    const std::size_t p = muster.find("{}");
    if (p != std::string::npos) muster.replace(p, 2, a);
    return muster;
}

std::string ersetze(const std::string& muster, const std::string& a, const std::string& b) {
    return ersetze(ersetze(muster, a), b);
}

struct Quelle {
    std::FILE* datei = nullptr;
    bool fehler = false;
    int fehlernummer = 0;
};

int lies(void* kontext, char* puffer, int laenge) {
    auto* quelle = static_cast<Quelle*>(kontext);
    const std::size_t n = std::fread(puffer, 1, std::min<std::size_t>(static_cast<std::size_t>(laenge), lesepuffer), quelle->datei);
    if (n == 0 && std::ferror(quelle->datei)) {
        quelle->fehler = true;
        quelle->fehlernummer = errno;
        return -1;
    }
    return static_cast<int>(n);
}

int schliesse(void*) { return 0; }

struct Leserfehler {
    std::string text;
};

void merke_fehler(void* kontext, const xmlError* fehler) {
    auto* f = static_cast<Leserfehler*>(kontext);
    if (fehler == nullptr || fehler->level < XML_ERR_ERROR || !f->text.empty()) return;
    std::string text = fehler->message != nullptr ? fehler->message : "unlesbares XML";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    f->text = "Zeile " + std::to_string(fehler->line) + ": " + text;
}

std::string attribut(xmlTextReaderPtr leser, const char* name) {
    xmlChar* wert = xmlTextReaderGetAttribute(leser, reinterpret_cast<const xmlChar*>(name));
    if (wert == nullptr) return {};
    std::string aus(reinterpret_cast<const char*>(wert));
    xmlFree(wert);
    return aus;
}

std::string lokal(const xmlChar* name) {
    std::string_view n(name != nullptr ? reinterpret_cast<const char*>(name) : "");
    const std::size_t doppelpunkt = n.find(':');
    if (doppelpunkt != std::string_view::npos) n.remove_prefix(doppelpunkt + 1);
    return std::string(n);
}

bool beginnt_mit_ger(const std::string& termkennung) { return termkennung.compare(0, 3, "ger") == 0 && termkennung.size() >= 3; }

}  // namespace

const std::vector<Fallenzeile>& fallenliste() {
    static const std::vector<Fallenzeile> liste{
        {"pflege",
         "„Pflege“ führt der deutsche MeSH auch als Pflegefamilie (Foster Home Care). Für Pflege als Beruf und "
         "Tätigkeit nimm „Nursing“."},
    };
    return liste;
}

std::vector<Satz> lies_saetze(const std::string& pfad) {
    const std::string muster = "{} lässt sich nicht lesen: {}";
    Quelle quelle;
    quelle.datei = std::fopen(pfad.c_str(), "rb");
    if (quelle.datei == nullptr) throw Baufehler(ersetze(muster, pfad, std::strerror(errno)));
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> zu(quelle.datei, &std::fclose);
    // No network, no outside DTD, entities not substituted from a DTD: a
    // DOCTYPE naming an external DTD is never loaded.
    xmlTextReaderPtr leser = xmlReaderForIO(&lies, &schliesse, &quelle, pfad.c_str(), nullptr,
                                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (leser == nullptr) throw Baufehler(ersetze(muster, pfad, "der XML-Leser lässt sich nicht starten"));
    const std::unique_ptr<xmlTextReader, void (*)(xmlTextReaderPtr)> leser_zu(leser, &xmlFreeTextReader);
    Leserfehler fehler;
    xmlTextReaderSetStructuredErrorHandler(leser, reinterpret_cast<xmlStructuredErrorFunc>(&merke_fehler), &fehler);

    std::vector<Satz> saetze;
    std::vector<std::string> namen;
    std::string weg;
    std::string text;
    Satz satz;
    Term term;
    bool bevorzugtes_konzept = false;
    int ergebnis = 0;
    while ((ergebnis = xmlTextReaderRead(leser)) == 1) {
        const int art = xmlTextReaderNodeType(leser);
        if (art == XML_READER_TYPE_ELEMENT) {
            if (xmlTextReaderIsEmptyElement(leser) == 1) continue;
            namen.push_back(lokal(xmlTextReaderConstName(leser)));
            weg += "/" + namen.back();
            text.clear();
            if (weg.compare(0, satzpfad.size(), satzpfad) != 0) continue;
            const std::string_view rest = std::string_view(weg).substr(satzpfad.size());
            if (rest.empty()) {
                satz = Satz{};
            } else if (rest == "/ConceptList/Concept") {
                bevorzugtes_konzept = attribut(leser, "PreferredConceptYN") == "Y";
            } else if (rest == "/ConceptList/Concept/TermList/Term") {
                term = Term{};
                term.bevorzugt = attribut(leser, "RecordPreferredTermYN") == "Y";
            }
        } else if (art == XML_READER_TYPE_END_ELEMENT) {
            if (weg.compare(0, satzpfad.size(), satzpfad) == 0) {
                const std::string_view rest = std::string_view(weg).substr(satzpfad.size());
                if (rest == "/DescriptorUI") {
                    satz.kennung = feld(text);
                } else if (rest == "/DescriptorName/String") {
                    satz.name = feld(text);
                } else if (rest == "/TreeNumberList/TreeNumber") {
                    satz.baumnummern.push_back(feld(text));
                } else if (rest == "/ConceptList/Concept/ScopeNote") {
                    if (bevorzugtes_konzept) satz.definition = feld(text);
                } else if (rest == "/ConceptList/Concept/TermList/Term/TermUI") {
                    term.termkennung = feld(text);
                } else if (rest == "/ConceptList/Concept/TermList/Term/String") {
                    term.text = feld(text);
                } else if (rest == "/ConceptList/Concept/TermList/Term") {
                    satz.terme.push_back(std::move(term));
                    term = Term{};
                } else if (rest.empty()) {
                    if (satz.kennung.empty()) throw Baufehler(ersetze(muster, pfad, "Ein Deskriptor hat keine Kennung."));
                    saetze.push_back(std::move(satz));
                    satz = Satz{};
                }
            }
            if (!namen.empty()) {
                weg.resize(weg.size() - namen.back().size() - 1);
                namen.pop_back();
            }
        } else if (art == XML_READER_TYPE_TEXT || art == XML_READER_TYPE_CDATA || art == XML_READER_TYPE_WHITESPACE ||
                   art == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
            const xmlChar* wert = xmlTextReaderConstValue(leser);
            if (wert != nullptr) text += reinterpret_cast<const char*>(wert);
        }
    }
    if (ergebnis != 0) {
        if (quelle.fehler) throw Baufehler(ersetze(muster, pfad, std::strerror(quelle.fehlernummer)));
        throw Baufehler(ersetze(muster, pfad, fehler.text.empty() ? "kein wohlgeformtes XML" : fehler.text));
    }
    if (saetze.empty()) throw Baufehler(ersetze(muster, pfad, "Die Datei enthält keine Deskriptoren."));
    return saetze;
}

std::string begriffszeile(const std::string& wort, const std::string& kennung, std::uint8_t rang, const std::string& text) {
    return mesh_schluessel(wort) + "\t" + kennung + "\t" + std::to_string(rang) + "\t" + text;
}

Meshzahlen baue_mesh(const std::string& englisch, const std::string& deutsch, const std::string& ziel) {
    const std::vector<Satz> englische = lies_saetze(englisch);
    const std::vector<Satz> deutsche = lies_saetze(deutsch);

    struct Eintrag {
        std::string name;
        std::vector<std::string> synonyme;
    };
    std::map<std::string, Eintrag> eintraege;
    for (const auto& satz : deutsche) {
        Eintrag e;
        bool mit_name = false;
        for (const auto& term : satz.terme) {
            if (!beginnt_mit_ger(term.termkennung) || term.text.empty()) continue;
            if (term.bevorzugt && !mit_name) {
                e.name = term.text;
                mit_name = true;
            } else {
                e.synonyme.push_back(term.text);
            }
        }
        if (mit_name || !e.synonyme.empty()) eintraege[satz.kennung] = std::move(e);
    }
    std::set<std::string> englische_kennungen;
    for (const auto& satz : englische) englische_kennungen.insert(satz.kennung);
    Meshzahlen zahlen{};
    for (const auto& [kennung, e] : eintraege) {
        if (englische_kennungen.count(kennung) == 0) ++zahlen[3];
    }

    std::vector<std::string> deskriptoren;
    std::vector<std::string> baum;
    std::vector<std::string> begriffe;
    for (const auto& satz : englische) {
        if (satz.name.empty()) throw Baufehler(ersetze("{}: Der Deskriptor {} hat keinen Namen.", englisch, satz.kennung));
        const auto it = eintraege.find(satz.kennung);
        const std::string deutscher_name = it != eintraege.end() ? it->second.name : std::string();
        if (!deutscher_name.empty()) ++zahlen[2];
        std::vector<std::string> synonyme;
        std::set<std::string> genommen;
        const auto nimm = [&](const std::string& s) {
            if (s.empty() || s == satz.name || s == deutscher_name || !genommen.insert(s).second) return;
            synonyme.push_back(s);
        };
        for (const auto& term : satz.terme) {
            if (!beginnt_mit_ger(term.termkennung)) nimm(term.text);
        }
        if (it != eintraege.end()) {
            for (const auto& s : it->second.synonyme) nimm(s);
        }
        deskriptoren.push_back(satz.kennung + "\t" + satz.name + "\t" + deutscher_name + "\t" + satz.definition + "\t" +
                               text::verbunden(synonyme, "|") + "\t" + text::verbunden(satz.baumnummern, "|"));
        for (const auto& nummer : satz.baumnummern) baum.push_back(nummer + "\t" + satz.kennung);
        for (const std::string* name : {&satz.name, &deutscher_name}) {
            if (name->empty()) continue;
            begriffe.push_back(begriffszeile(*name, satz.kennung, 0, *name));
            std::vector<std::string> woerter;
            std::size_t ab = 0;
            while (true) {
                const std::size_t leer = name->find(' ', ab);
                woerter.push_back(name->substr(ab, leer == std::string::npos ? std::string::npos : leer - ab));
                if (leer == std::string::npos) break;
                ab = leer + 1;
            }
            for (std::size_t k = 1; woerter.size() >= 2 && k < woerter.size(); ++k) {
                std::string schwanz;
                for (std::size_t i = k; i < woerter.size(); ++i) schwanz += (i > k ? " " : "") + woerter[i];
                begriffe.push_back(begriffszeile(schwanz, satz.kennung, 2, *name));
            }
        }
        for (const auto& s : synonyme) begriffe.push_back(begriffszeile(s, satz.kennung, 1, s));
    }
    zahlen[0] = englische.size();
    std::sort(deskriptoren.begin(), deskriptoren.end());
    std::sort(baum.begin(), baum.end());
    std::sort(begriffe.begin(), begriffe.end());
    begriffe.erase(std::unique(begriffe.begin(), begriffe.end()), begriffe.end());
    zahlen[1] = begriffe.size();
    std::vector<std::string> fallen;
    for (const auto& f : fallenliste()) fallen.push_back(mesh_schluessel(f.wort) + "\t" + f.satz);

    std::error_code fehler;
    std::filesystem::create_directories(ziel, fehler);
    if (fehler) throw Baufehler(ersetze("{} lässt sich nicht anlegen: {}", ziel, fehler.message()));

    // Every table goes to a temporary file first; only when all four are
    // complete are they renamed into place, so a failed build leaves the old
    // tables as they were.
    const std::filesystem::path ordner(ziel);
    // begriffe.tsv is unpacked whole into the word index, so large blocks
    // pack it best; the other tables are read a line at a time, and small
    // blocks keep each such read cheap.
    struct Ausgabe {
        std::string name;
        const std::vector<std::string>* zeilen;
        std::size_t block;
    };
    const std::vector<Ausgabe> tabellen{{"deskriptoren.tsv", &deskriptoren, 16 * 1024},
                                        {"begriffe.tsv", &begriffe, 64 * 1024},
                                        {"baum.tsv", &baum, 16 * 1024},
                                        {"fallen.tsv", &fallen, 16 * 1024}};
    std::vector<std::filesystem::path> vorlaeufig;
    const auto aufraeumen = [&] {
        for (const auto& p : vorlaeufig) {
            std::error_code egal;
            std::filesystem::remove(p, egal);
        }
    };
    for (const auto& t : tabellen) {
        const auto endgueltig = ordner / (t.name + ".gz");
        const auto neu = ordner / ("." + t.name + ".gz.neu-" + std::to_string(::getpid()));
        vorlaeufig.push_back(neu);
        try {
            schreibe_tabelle(neu.string(), *t.zeilen, t.block);
        } catch (const std::exception& e) {
            aufraeumen();
            throw Baufehler(ersetze("{} lässt sich nicht schreiben: {}", endgueltig.string(), e.what()));
        }
    }
    for (std::size_t i = 0; i < tabellen.size(); ++i) {
        const auto endgueltig = ordner / (tabellen[i].name + ".gz");
        std::filesystem::rename(vorlaeufig[i], endgueltig, fehler);
        if (fehler) {
            aufraeumen();
            throw Baufehler(ersetze("{} lässt sich nicht schreiben: {}", endgueltig.string(), fehler.message()));
        }
    }
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return zahlen;
}

}  // namespace rechenkern::mesh
