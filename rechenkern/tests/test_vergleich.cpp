// The readers and writers against independent programs on real files:
// pandoc reads BibTeX/BibLaTeX, bibutils converts to and from RIS and MODS,
// yaz serves MARC21-XML records over SRU and lists their fields.
// The programs are test tools only (installed by tools/install-deps); a test
// is skipped when one is missing. Records are compared by normalised title,
// year, first family name and DOI; MARC records field by field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Rechenkern.hpp"

extern char** environ;

namespace {

using std::string;
using std::vector;
using Json = nlohmann::json;

const string BIBDIR = "/usr/share/texlive/texmf-dist/bibtex/bib/";
const vector<string> BIBDATEIEN = {BIBDIR + "biblatex/biblatex/biblatex-examples.bib", BIBDIR + "beebe/tugboat.bib"};

bool hat_programm(const string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

string lies(const string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs a shell command and returns what it wrote to standard output.
string laufe(const string& befehl) {
    string aus;
    FILE* p = popen(befehl.c_str(), "r");
    if (!p) return aus;
    char puffer[65536];
    for (std::size_t n; (n = fread(puffer, 1, sizeof puffer, p)) > 0;) aus.append(puffer, n);
    pclose(p);
    return aus;
}

string in_datei(const string& inhalt, const string& name) {
    const auto pfad = std::filesystem::temp_directory_path() / (name + "." + std::to_string(::getpid()));
    std::ofstream(pfad, std::ios::binary) << inhalt;
    return pfad.string();
}

// Letters and digits only, ASCII lower-cased, markup tags dropped: what two
// readings of the same record must share whatever their typography.
// Typographic quotes and dashes (the block of general punctuation, U+2000 to
// U+206F) and the no-break space count as punctuation too. Entities of an XML text are decoded.
string norm(string t) {
    for (const auto& [entitaet, zeichen] : vector<std::pair<string, string>>{
             {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
        for (auto i = t.find(entitaet); i != string::npos; i = t.find(entitaet, i)) t.replace(i, entitaet.size(), zeichen);
    }
    string aus;
    bool in_marke = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '<') in_marke = true;
        else if (c == '>') in_marke = false;
        else if (in_marke) continue;
        else if (c == 0xE2 && i + 2 < t.size() && (static_cast<unsigned char>(t[i + 1]) & 0xFE) == 0x80) i += 2;
        else if (c == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0xA0) i += 1;
        else if (std::isalnum(c) || c >= 0x80) aus.push_back(static_cast<char>(std::tolower(c)));
    }
    return aus;
}

struct Kern {
    string titel, jahr, familie, doi;
};

Kern kern_von(const Json& e) {
    Kern k;
    if (e.contains("title") && e["title"].is_string()) k.titel = norm(e["title"]);
    if (e.contains("issued") && e["issued"].contains("date-parts") && !e["issued"]["date-parts"][0].empty())
        k.jahr = e["issued"]["date-parts"][0][0].dump();
    if (e.contains("author") && e["author"].is_array() && !e["author"].empty()) {
        const Json& a = e["author"][0];
        k.familie = norm(a.value("family", a.value("literal", "")));
    }
    if (e.contains("DOI") && e["DOI"].is_string()) k.doi = norm(e["DOI"]);
    return k;
}

vector<Kern> kerne(const vector<string>& eintraege) {
    vector<Kern> aus;
    for (const auto& e : eintraege) aus.push_back(kern_von(Json::parse(e)));
    return aus;
}

// Whether `anderer` is `unserer` with pieces left out: pandoc drops the
// arguments of commands it does not know (\pkg{sysdep}, \pgm{Nofill}), where
// our parser keeps their text.
bool mit_luecken(const string& anderer, const string& unserer) {
    std::size_t j = 0;
    for (char c : unserer)
        if (j < anderer.size() && anderer[j] == c) ++j;
    return j == anderer.size() && anderer.size() * 2 >= unserer.size();
}

// Share of `unsere` records that the other reading has with the same year,
// first family name and DOI, and the same title; a longer title there may
// carry a BibLaTeX subtitle, a shorter one may lack dropped command texts.
double einigkeit(const vector<Kern>& unsere, const vector<Kern>& andere, vector<string>& abweichend) {
    std::multimap<string, const Kern*> nach_angaben;
    for (const auto& k : andere) nach_angaben.emplace(k.jahr + "|" + k.familie + "|" + k.doi, &k);
    std::size_t gleich = 0;
    for (const auto& k : unsere) {
        bool gefunden = false;
        const auto [von, bis] = nach_angaben.equal_range(k.jahr + "|" + k.familie + "|" + k.doi);
        for (auto it = von; it != bis && !gefunden; ++it) {
            const string& t = it->second->titel;
            gefunden = t.rfind(k.titel, 0) == 0 || mit_luecken(t, k.titel);
        }
        if (gefunden) ++gleich;
        else if (abweichend.size() < 10) abweichend.push_back(k.titel + " | " + k.jahr + " | " + k.familie);
    }
    return unsere.empty() ? 0.0 : static_cast<double>(gleich) / static_cast<double>(unsere.size());
}

void berichte(const string& was, double anteil, std::size_t zahl, const vector<string>& abweichend) {
    std::cout << was << ": " << zahl << " Einträge, Einigkeit " << anteil * 100.0 << " %\n";
    for (const auto& a : abweichend) std::cout << "  abweichend: " << a << "\n";
}

// Differences the readers' own rules cause, and which the comparison
// therefore tolerates within its 5 %:
// - a year is only a first run of exactly four digits (year = {19} gives
//   none), and only "year", else "date" is read;
// - a DOI or title is taken from the first field only (no crossref or xdata
//   inheritance), so entries that inherit from others differ from pandoc;
// - a person without given names is a body, kept whole as a literal;
// - pandoc keeps markup such as small caps or math in its own notation.
TEST(Vergleich, BibtexWiePandoc) {
    if (!hat_programm("pandoc")) GTEST_SKIP() << "pandoc fehlt";
    for (const auto& pfad : BIBDATEIEN) {
        if (!std::filesystem::exists(pfad)) GTEST_SKIP() << pfad << " fehlt";
        const auto unsere = Rechenkern::liesDatei(lies(pfad), "x.bib");
        const Json pandoc = Json::parse(laufe("pandoc -f biblatex -t csljson '" + pfad + "' 2>/dev/null"));
        vector<Kern> andere;
        for (const auto& e : pandoc) andere.push_back(kern_von(e));
        vector<string> abweichend;
        const double anteil = einigkeit(kerne(unsere.eintraege), andere, abweichend);
        berichte("pandoc " + pfad, anteil, unsere.eintraege.size(), abweichend);
        // biblatex-examples.bib shows off BibLaTeX's inheritance (crossref,
        // xdata, maintitle with a volume title), which the reader does not
        // follow: it reads an entry's own title, year and names only.
        const bool vorfuehrung = pfad == BIBDATEIEN.front();
        EXPECT_GE(anteil, vorfuehrung ? 0.85 : 0.95) << pfad;
        EXPECT_GE(unsere.eintraege.size() * 100, pandoc.size() * 95) << pfad;
    }
}

// bibutils turns the same .bib file into RIS; our RIS reader must find in
// it what our BibTeX reader found in the .bib. bibutils writes a subtitle
// into the title and no DOI for some types, so titles compare by prefix.
TEST(Vergleich, BibutilsRisWieBibtex) {
    if (!hat_programm("biblatex2xml") || !hat_programm("xml2ris")) GTEST_SKIP() << "bibutils fehlt";
    // Only the BibLaTeX examples: in tugboat.bib most titles use the
    // journal's own macros (\AMSTeX, \Dash, \pkg), which bibutils writes out
    // by name into the title.
    for (const auto& pfad : {BIBDATEIEN.front()}) {
        if (!std::filesystem::exists(pfad)) GTEST_SKIP() << pfad << " fehlt";
        const auto aus_bib = kerne(Rechenkern::liesDatei(lies(pfad), "x.bib").eintraege);
        const auto aus_ris =
            kerne(Rechenkern::liesDatei(laufe("biblatex2xml '" + pfad + "' 2>/dev/null | xml2ris 2>/dev/null"), "x.ris").eintraege);
        std::multimap<string, const Kern*> nach_jahr;
        for (const auto& k : aus_bib) nach_jahr.emplace(k.jahr + "|" + k.familie, &k);
        std::size_t gleich = 0;
        vector<string> abweichend;
        for (const auto& k : aus_ris) {
            bool gefunden = false;
            const auto [von, bis] = nach_jahr.equal_range(k.jahr + "|" + k.familie);
            for (auto it = von; it != bis && !gefunden; ++it) gefunden = k.titel.rfind(it->second->titel, 0) == 0;
            if (gefunden) ++gleich;
            else if (abweichend.size() < 10) abweichend.push_back(k.titel + " | " + k.jahr + " | " + k.familie);
        }
        const double anteil = aus_ris.empty() ? 0.0 : static_cast<double>(gleich) / static_cast<double>(aus_ris.size());
        berichte("bibutils RIS " + pfad, anteil, aus_ris.size(), abweichend);
        EXPECT_GE(anteil, 0.95) << pfad;
    }
}

// Titles of the MODS records that bibutils reads from a written file, title
// and subtitle joined.
vector<string> mods_titel(const string& mods) {
    vector<string> aus;
    const std::regex datensatz("<mods[ >][\\s\\S]*?</mods>");
    const std::regex titel("<titleInfo>([\\s\\S]*?)</titleInfo>");
    for (auto it = std::sregex_iterator(mods.begin(), mods.end(), datensatz); it != std::sregex_iterator(); ++it) {
        const string m = it->str();
        std::smatch t;
        aus.push_back(std::regex_search(m, t, titel) ? norm(t[1].str()) : "");
    }
    return aus;
}

// What the writers write, bibutils reads back: every record, every title.
TEST(Vergleich, GeschriebenesLiestBibutils) {
    if (!hat_programm("ris2xml") || !hat_programm("bib2xml")) GTEST_SKIP() << "bibutils fehlt";
    const string pfad = BIBDATEIEN.back();
    if (!std::filesystem::exists(pfad)) GTEST_SKIP() << pfad << " fehlt";
    const auto gelesen = Rechenkern::liesDatei(lies(pfad), "x.bib").eintraege;
    string liste = "[";
    for (const auto& e : gelesen) liste += (liste.size() > 1 ? "," : "") + e;
    liste += "]";
    const auto soll = kerne(gelesen);

    struct Weg {
        string name, befehl, text;
    };
    const vector<Weg> wege{{"ris2xml", "ris2xml", Rechenkern::schreibeRis(liste)},
                           {"bib2xml", "bib2xml", Rechenkern::schreibeBibtex(liste)}};
    for (const auto& w : wege) {
        const string datei = in_datei(w.text, "lesewerft-vergleich");
        const auto titel = mods_titel(laufe(w.befehl + " '" + datei + "' 2>/dev/null"));
        std::filesystem::remove(datei);
        ASSERT_EQ(titel.size(), soll.size()) << w.name;
        std::size_t gleich = 0;
        vector<string> abweichend;
        for (std::size_t i = 0; i < soll.size(); ++i) {
            if (titel[i] == soll[i].titel) ++gleich;
            else if (abweichend.size() < 10) abweichend.push_back(soll[i].titel + " <> " + titel[i]);
        }
        const double anteil = static_cast<double>(gleich) / static_cast<double>(soll.size());
        berichte(w.name + " liest geschriebenes", anteil, soll.size(), abweichend);
        EXPECT_GE(anteil, 0.95) << w.name;
    }
}

// ------------------------------------------------------------ MARC21-XML and yaz

// yaz-ztest, the test server of the yaz toolkit, on a free port of
// 127.0.0.1, in one process (-S) that closes every HTTP connection (-K);
// stopped by its process id when the object goes.
class Ztest {
  public:
    Ztest() {
        port_ = freier_port();
        if (port_ == 0) return;
        const string adresse = "tcp:127.0.0.1:" + std::to_string(port_);
        posix_spawn_file_actions_t umleitung;
        posix_spawn_file_actions_init(&umleitung);
        posix_spawn_file_actions_addopen(&umleitung, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&umleitung, 2, "/dev/null", O_WRONLY, 0);
        vector<string> teile{"yaz-ztest", "-S", "-K", adresse};
        vector<char*> argumente;
        for (auto& t : teile) argumente.push_back(t.data());
        argumente.push_back(nullptr);
        if (posix_spawnp(&pid_, "yaz-ztest", &umleitung, nullptr, argumente.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&umleitung);
        // Ready when it takes connections; a server that never does fails
        // the test through bereit().
        for (int versuch = 0; pid_ > 0 && versuch < 200 && !bereit_; ++versuch) {
            const int s = verbinde();
            if (s >= 0) {
                ::close(s);
                bereit_ = true;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
        }
    }
    ~Ztest() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Ztest(const Ztest&) = delete;
    Ztest& operator=(const Ztest&) = delete;

    bool bereit() const { return bereit_; }

    // The body of an HTTP GET answer with status 200, else the empty text.
    string hole(const string& pfad) const {
        const int s = verbinde();
        if (s < 0) return {};
        const string anfrage = "GET " + pfad + " HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\n\r\n";
        string antwort;
        if (::send(s, anfrage.data(), anfrage.size(), 0) == static_cast<ssize_t>(anfrage.size())) {
            char puffer[65536];
            for (ssize_t n; (n = ::recv(s, puffer, sizeof puffer, 0)) > 0;) antwort.append(puffer, static_cast<std::size_t>(n));
        }
        ::close(s);
        const auto kopfende = antwort.find("\r\n\r\n");
        if (kopfende == string::npos || !std::regex_search(antwort.substr(0, kopfende), std::regex("^HTTP/1\\.[01] 200 ")))
            return {};
        string koerper = antwort.substr(kopfende + 4);
        std::smatch laenge;
        const string kopf = antwort.substr(0, kopfende);
        if (std::regex_search(kopf, laenge, std::regex("\r\nContent-Length: *([0-9]+)", std::regex::icase)))
            koerper.resize(std::min<std::size_t>(koerper.size(), std::stoul(laenge[1].str())));
        return koerper;
    }

  private:
    static sockaddr_in an(int port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    static int freier_port() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) return 0;
        sockaddr_in a = an(0);
        socklen_t laenge = sizeof a;
        int port = 0;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &laenge) == 0)
            port = ntohs(a.sin_port);
        ::close(s);
        return port;
    }
    int verbinde() const {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) return -1;
        // A server that stops answering ends the reading instead of hanging.
        timeval frist{10, 0};
        ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &frist, sizeof frist);
        const sockaddr_in a = an(port_);
        if (::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
            ::close(s);
            return -1;
        }
        return s;
    }

    int port_ = 0;
    pid_t pid_ = -1;
    bool bereit_ = false;
};

// The record inside an SRU answer's recordData element, whatever prefix the
// envelope uses.
string ohne_umschlag(const string& antwort) {
    const auto auf = antwort.find("recordData>");
    if (auf == string::npos) return {};
    const auto zu = antwort.find("recordData>", auf + 1);
    if (zu == string::npos) return {};
    const auto ende = antwort.rfind('<', zu);
    const auto anfang = auf + string("recordData>").size();
    return ende == string::npos || ende < anfang ? string() : antwort.substr(anfang, ende - anfang);
}

// Letters and digits only, ASCII lower-cased; bytes outside ASCII stay.
string zeichen(const string& t) {
    string aus;
    for (const char c : t) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || b >= 0x80) aus.push_back(static_cast<char>(std::tolower(b)));
    }
    return aus;
}

// One data field as yaz-marcdump lists it.
struct YazFeld {
    string tag;
    vector<std::pair<string, string>> unterfelder;
    string erstes(const string& code) const {
        for (const auto& [c, w] : unterfelder)
            if (c == code) return w;
        return {};
    }
};

// The data fields of the record in MARC-in-JSON, yaz-marcdump's own listing.
vector<YazFeld> yaz_felder(const string& marcjson) {
    vector<YazFeld> aus;
    const Json j = Json::parse(marcjson, nullptr, false);
    if (!j.is_object() || !j.contains("fields")) return aus;
    for (const auto& feld : j["fields"])
        for (const auto& [tag, inhalt] : feld.items()) {
            if (!inhalt.is_object()) continue;   // control field
            YazFeld f{tag, {}};
            for (const auto& u : inhalt.value("subfields", Json::array()))
                for (const auto& [code, wert] : u.items()) f.unterfelder.emplace_back(code, wert.get<string>());
            aus.push_back(std::move(f));
        }
    return aus;
}

vector<const YazFeld*> mit_tag(const vector<YazFeld>& felder, const string& tag) {
    vector<const YazFeld*> aus;
    for (const auto& f : felder)
        if (f.tag == tag) aus.push_back(&f);
    return aus;
}

// A CSL name as one run of letters, in the order a catalogue writes it:
// "van der Meer, Jan" and {"non-dropping-particle":"van der","family":"Meer","given":"Jan"} agree.
string name_zeichen(const Json& n) {
    if (n.contains("literal")) return zeichen(n["literal"].get<string>());
    return zeichen(n.value("non-dropping-particle", "") + n.value("family", "") + n.value("given", ""));
}

string namen_zeichen(const Json& e, const char* rolle) {
    string aus;
    if (e.contains(rolle))
        for (const auto& n : e[rolle]) aus += name_zeichen(n) + "|";
    return aus;
}

// Every record that yaz-ztest serves over SRU is read by the MARC21 reader,
// in its answer envelope and bare, and compared with what yaz-marcdump lists
// for the same record: title (245 $a $b), persons (100, 700, 110), year,
// place and publisher (264, else 260), ISBN (020), edition (250), type (502).
//
// The comparison leaves out what the reading rules themselves do not take,
// and counts it:
// - a 700 without the relator code $4, or with one other than "aut" or
//   "edt", adds no one (the served records name the role only in words, $e);
//   a 100 with another relator code neither;
// - only the first 110 is read; 111 (meetings) and 710 are not read;
// - only the first 020 is read; 024 (other standard numbers) and 022 (ISSN)
//   are not read;
// - a year is the first run of digits in $c and only when it is four digits
//   long (yaz lists "c1974." or "<1973-c1980 >" as written);
// - 245 $c (statement of responsibility) and $n/$p are not part of the title;
// - the cataloguing punctuation at the ends of a value (" :", " /", ",") is
//   dropped, which the normalisation to letters and digits hides.
TEST(Vergleich, Marc21WieYaz) {
    if (!hat_programm("yaz-ztest") || !hat_programm("yaz-marcdump")) GTEST_SKIP() << "yaz fehlt";
    const Ztest server;
    ASSERT_TRUE(server.bereit()) << "yaz-ztest antwortet nicht";

    // A CQL query gets a hit count of the server's choosing; a query term of
    // digits in yaz's PQF form (x-pquery) asks for exactly that many hits,
    // which reach every built-in record once.
    const string anfrage = "/Default?version=1.1&operation=searchRetrieve&x-pquery=24&recordSchema=marcxml";
    const string alle = server.hole(anfrage + "&startRecord=1&maximumRecords=24");
    std::smatch treffer;
    ASSERT_TRUE(std::regex_search(alle, treffer, std::regex("numberOfRecords>([0-9]+)<"))) << alle.substr(0, 500);
    const int zahl = std::stoi(treffer[1].str());
    ASSERT_GT(zahl, 0);

    struct Zaehler {
        std::size_t gleich = 0, verglichen = 0, mit_wert = 0;
        vector<string> abweichend;
        void pruefe(const string& was, const string& soll, const string& ist) {
            ++verglichen;
            if (!soll.empty()) ++mit_wert;
            if (soll == ist) ++gleich;
            else abweichend.push_back(was + ": yaz '" + soll + "' <> '" + ist + "'");
        }
    };
    std::map<string, Zaehler> merkmale;
    std::map<string, std::size_t> nicht_gelesen;
    string erster;

    for (int position = 1; position <= zahl; ++position) {
        SCOPED_TRACE("Datensatz " + std::to_string(position));
        const string antwort =
            server.hole(anfrage + "&startRecord=" + std::to_string(position) + "&maximumRecords=1");
        const string bar = ohne_umschlag(antwort);
        ASSERT_FALSE(bar.empty()) << antwort.substr(0, 500);

        string eintrag;
        try {
            eintrag = Rechenkern::liesMarc21(antwort);
        } catch (const std::exception& f) {
            ADD_FAILURE() << "im Umschlag nicht gelesen: " << f.what();
            continue;
        }
        EXPECT_EQ(Rechenkern::liesMarc21(bar), eintrag);
        if (position == 1) erster = eintrag;

        const string datei = in_datei(bar, "lesewerft-marc");
        const auto felder = yaz_felder(laufe("yaz-marcdump -i marcxml -o json '" + datei + "' 2>/dev/null"));
        std::filesystem::remove(datei);
        ASSERT_FALSE(felder.empty()) << "yaz-marcdump liest den Datensatz nicht";
        const Json e = Json::parse(eintrag);
        const string was = std::to_string(position);

        // Title.
        const auto titelfelder = mit_tag(felder, "245");
        ASSERT_FALSE(titelfelder.empty());
        merkmale["Titel"].pruefe(was, zeichen(titelfelder[0]->erstes("a") + titelfelder[0]->erstes("b")),
                                 zeichen(e.value("title", "")));

        // Persons, in the order the reader collects them.
        string autoren, herausgeber;
        for (const char* tag : {"100", "700"}) {
            for (const YazFeld* f : mit_tag(felder, tag)) {
                const string name = f->erstes("a");
                const string rolle = f->erstes("4");
                if (name.empty()) continue;
                if (rolle == "aut" || (rolle.empty() && f->tag == "100")) autoren += zeichen(name) + "|";
                else if (rolle == "edt") herausgeber += zeichen(name) + "|";
                else ++nicht_gelesen[f->tag + " ohne Rolle aut/edt in $4"];
            }
        }
        const auto koerperschaften = mit_tag(felder, "110");
        for (std::size_t i = 0; i < koerperschaften.size(); ++i) {
            if (i == 0 && !koerperschaften[i]->erstes("a").empty()) autoren += zeichen(koerperschaften[i]->erstes("a")) + "|";
            else ++nicht_gelesen["110 nach dem ersten"];
        }
        for (const char* tag : {"111", "710"}) nicht_gelesen[string(tag)] += mit_tag(felder, tag).size();
        merkmale["Autoren"].pruefe(was, autoren, namen_zeichen(e, "author"));
        merkmale["Herausgeber"].pruefe(was, herausgeber, namen_zeichen(e, "editor"));

        // Place, publisher and year: 264, else 260.
        auto erschienen = mit_tag(felder, "264");
        if (erschienen.empty()) erschienen = mit_tag(felder, "260");
        string ort, verlag, jahr, jahr_im_text;
        if (!erschienen.empty()) {
            ort = zeichen(erschienen[0]->erstes("a"));
            verlag = zeichen(erschienen[0]->erstes("b"));
            const string c = erschienen[0]->erstes("c");
            std::smatch j;
            if (std::regex_search(c, j, std::regex("[0-9]{4}"))) jahr_im_text = j.str();
            if (std::regex_search(c, j, std::regex("[0-9]+")) && j.length() == 4) jahr = j.str();
            if (jahr != jahr_im_text) ++nicht_gelesen["Jahr nicht als erste Ziffernfolge"];
        }
        merkmale["Ort"].pruefe(was, ort, zeichen(e.value("publisher-place", "")));
        merkmale["Verlag"].pruefe(was, verlag, zeichen(e.value("publisher", "")));
        string ist_jahr;
        if (e.contains("issued")) ist_jahr = e["issued"]["date-parts"][0][0].dump();
        merkmale["Jahr"].pruefe(was, jahr, ist_jahr);

        // ISBN: the first 020, its $9, else the number at the start of $a.
        const auto nummern = mit_tag(felder, "020");
        string isbn;
        if (!nummern.empty()) {
            isbn = nummern[0]->erstes("9");
            std::smatch n;
            const string a = nummern[0]->erstes("a");
            if (isbn.empty() && std::regex_search(a, n, std::regex("^\\s*([0-9Xx-]+)"))) isbn = n[1].str();
            nicht_gelesen["020 nach dem ersten"] += nummern.size() - 1;
        }
        for (const char* tag : {"022", "024"}) nicht_gelesen[string(tag)] += mit_tag(felder, tag).size();
        merkmale["ISBN"].pruefe(was, zeichen(isbn), zeichen(e.value("ISBN", "")));

        const auto ausgaben = mit_tag(felder, "250");
        merkmale["Ausgabe"].pruefe(was, ausgaben.empty() ? "" : zeichen(ausgaben[0]->erstes("a")),
                                   zeichen(e.value("edition", "")));

        bool dissertation = false;
        for (const YazFeld* f : mit_tag(felder, "502"))
            for (const auto& u : f->unterfelder) dissertation = dissertation || u.second.find("Dissertation") != string::npos;
        merkmale["Art"].pruefe(was, dissertation ? "thesis" : "book", e.value("type", ""));
    }

    // An answer holding every record reads as its first record.
    EXPECT_EQ(Rechenkern::liesMarc21(alle), erster);

    std::cout << "yaz-ztest: " << zahl << " Datensätze\n";
    for (const auto& [merkmal, z] : merkmale) {
        std::cout << "  " << merkmal << ": " << z.gleich << " von " << z.verglichen << " gleich (" << z.mit_wert
                  << " mit Wert)\n";
        for (const auto& a : z.abweichend) std::cout << "    abweichend " << a << "\n";
        EXPECT_EQ(z.gleich, z.verglichen) << merkmal;
        EXPECT_EQ(z.verglichen, static_cast<std::size_t>(zahl)) << merkmal;
    }
    for (const auto& [was, anzahl] : nicht_gelesen)
        if (anzahl > 0) std::cout << "  nach den Leseregeln nicht gelesen: " << was << ": " << anzahl << "\n";
}

}  // namespace
