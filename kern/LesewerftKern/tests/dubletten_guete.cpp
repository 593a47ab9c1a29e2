// The quality of the duplicate search on labelled sets built from real
// records: BibTeX entries of texlive's bibliographies read by the kernel, and
// the recorded PubMed, Crossref and OpenAlex records. Duplicates are made
// from them by the variations that real libraries show; hard negatives are
// errata with the same title, the same title in another year and volumes of
// one series. The recipe (bench/daten/dubletten_rezept.json) fixes sources,
// sizes and the seed, so the sets rebuild the same.
//
// Measured through `dublette` (each query against a library of the
// originals) and `dubletten(in:)` (originals and queries in one list), beside
// a baseline that calls two entries the same when their DOI texts or their
// title texts are equal. Fails below precision 0.99 or recall 0.95.
//
// Arguments: the recipe, the folder of recorded answers, the folder of
// texlive's bibliographies. With DUBLETTEN_ZEIGEN set, every wrong answer is printed.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

using namespace LesewerftKern;
using json = nlohmann::json;

namespace {

std::string liesGanz(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Datei fehlt: %s\n", pfad.toUtf8().constData());
        std::exit(2);
    }
    return f.readAll().toStdString();
}

// Crossref's work record as a CSL-JSON item (the fields the keys need).
std::string crossrefAlsCsl(const std::string& roh) {
    const json m = json::parse(roh).at("message");
    json c = {{"type", m.value("type", "") == "journal-article" ? "article-journal" : m.value("type", "article")}};
    if (m.contains("title") && m["title"].is_array() && !m["title"].empty()) c["title"] = m["title"][0];
    if (m.contains("DOI")) c["DOI"] = m["DOI"];
    for (const char* feld : {"issued", "published-print", "published-online"})
        if (m.contains(feld) && m[feld].contains("date-parts")) {
            c["issued"] = {{"date-parts", m[feld]["date-parts"]}};
            break;
        }
    if (m.contains("author")) c["author"] = m["author"];
    if (m.contains("container-title") && m["container-title"].is_array() && !m["container-title"].empty())
        c["container-title"] = m["container-title"][0];
    return c.dump();
}

struct Eintrag {
    std::string csl;
    std::optional<std::string> label;  // the original it duplicates; none for a negative or an original
    std::string art;                    // the variation or negative kind
};

std::optional<std::string> titelVon(const json& j) {
    if (j.contains("title") && j["title"].is_string()) return j["title"].get<std::string>();
    return std::nullopt;
}

int jahrVon(const json& j) {
    try {
        return j.at("issued").at("date-parts").at(0).at(0).get<int>();
    } catch (const std::exception&) {
        return 0;
    }
}

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

// One variation of an entry; none when it does not apply.
std::optional<json> variiere(json j, const std::string& art) {
    const std::optional<std::string> titel = titelVon(j);
    const bool doi = j.contains("DOI") && j["DOI"].is_string();
    if (art == "doi_gross") {
        if (!doi) return std::nullopt;
        j["DOI"] = ss(qs(j["DOI"].get<std::string>()).toUpper());
    } else if (art == "doi_adresse") {
        if (!doi) return std::nullopt;
        j["DOI"] = "https://doi.org/" + j["DOI"].get<std::string>();
    } else if (art == "ohne_kennungen") {
        if (!doi && !j.contains("PMID") && !j.contains("_openalex")) return std::nullopt;
        for (const char* k : {"DOI", "PMID", "PMCID", "_openalex"}) j.erase(k);
    } else if (art == "titel_gross") {
        if (!titel) return std::nullopt;
        j["title"] = ss(qs(*titel).toUpper());
    } else if (art == "satzzeichen_markup") {
        if (!titel) return std::nullopt;
        QString t = qs(*titel);
        const qsizetype leer = t.indexOf(QLatin1Char(' '));
        if (leer <= 0) return std::nullopt;
        t = QStringLiteral("<i>") + t.left(leer) + QStringLiteral("</i>") + t.mid(leer);
        t.replace(QStringLiteral(": "), QStringLiteral(" – "));
        j["title"] = ss(t + QStringLiteral("."));
    } else if (art == "umlaute_ausgeschrieben") {
        if (!titel) return std::nullopt;
        QString t = qs(*titel);
        const QString vorher = t;
        const std::pair<const char*, const char*> ersatz[] = {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"},
                                                              {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"}};
        for (const auto& [a, b] : ersatz) t.replace(QString::fromUtf8(a), QString::fromUtf8(b));
        if (t == vorher) return std::nullopt;
        j["title"] = ss(t);
    } else if (art == "ohne_untertitel") {
        if (!titel) return std::nullopt;
        const QString t = qs(*titel);
        const qsizetype doppel = t.indexOf(QLatin1Char(':'));
        if (doppel < 12) return std::nullopt;
        j["title"] = ss(t.left(doppel).trimmed());
    } else if (art == "initialen") {
        if (!j.contains("author") || !j["author"].is_array() || j["author"].empty()) return std::nullopt;
        bool geaendert = false;
        for (json& a : j["author"]) {
            if (!a.is_object() || !a.contains("given") || !a["given"].is_string()) continue;
            QStringList teile;
            for (const QString& n : qs(a["given"].get<std::string>()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                teile << n.left(1) + QStringLiteral(".");
            a["given"] = ss(teile.join(QLatin1Char(' ')));
            geaendert = true;
        }
        if (!geaendert) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return j;
}

struct Zaehlung {
    int richtig = 0, falsch = 0, verpasst = 0;
    double genauigkeit() const { return richtig + falsch ? double(richtig) / (richtig + falsch) : 1.0; }
    double trefferquote() const { return richtig + verpasst ? double(richtig) / (richtig + verpasst) : 1.0; }
    void zaehle(const std::optional<std::string>& label, const std::optional<std::string>& gefunden) {
        if (gefunden && gefunden == label)
            ++richtig;
        else {
            if (gefunden) ++falsch;
            if (label) ++verpasst;
        }
    }
};

Quelle alsQuelle(const std::string& id, const std::string& csl) {
    Quelle q;
    q.id = qs(id);
    q.cslJson = qs(csl);
    const Rechenkern::Dublettenschluessel k = Rechenkern::dublettenschluessel(csl);
    const auto o = [](const std::optional<std::string>& s) -> std::optional<QString> {
        if (!s) return std::nullopt;
        return qs(*s);
    };
    q.doi = o(k.doi);
    q.pmid = o(k.pmid);
    q.openalex = o(k.openalex);
    q.titelSchluessel = o(k.titel);
    return q;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "dubletten_guete <rezept.json> <dienste> <texlive-bib>\n");
        return 2;
    }
    const json rezept = json::parse(liesGanz(QString::fromLocal8Bit(argv[1])));
    const QString dienste = QString::fromLocal8Bit(argv[2]);
    const QString bibOrdner = QString::fromLocal8Bit(argv[3]);
    std::mt19937 zufall(rezept.at("zufall").get<std::uint32_t>());

    // ---- Originals, distinct by identifiers and title key.
    std::vector<Eintrag> originale;
    std::set<std::string> gesehen;
    const auto nimm = [&](const std::string& csl) -> bool {
        Rechenkern::Dublettenschluessel k;
        try {
            k = Rechenkern::dublettenschluessel(csl);
        } catch (const std::exception&) {
            return false;
        }
        if (!k.titel) return false;
        std::vector<std::string> marken = {"t:" + *k.titel};
        if (k.doi) marken.push_back("d:" + *k.doi);
        if (k.pmid) marken.push_back("p:" + *k.pmid);
        if (k.openalex) marken.push_back("o:" + *k.openalex);
        for (const std::string& m : marken)
            if (gesehen.count(m)) return false;
        gesehen.insert(marken.begin(), marken.end());
        originale.push_back({csl, std::nullopt, "original"});
        return true;
    };
    for (const json& b : rezept.at("bibtex")) {
        const QString name = qs(b.at("datei").get<std::string>());
        const Rechenkern::Einlesung e = Rechenkern::liesDatei(liesGanz(bibOrdner + "/" + name), ss(name.section('/', -1)));
        int genommen = 0;
        for (const std::string& csl : e.eintraege) {
            if (genommen >= b.at("hoechstens").get<int>()) break;
            if (nimm(csl)) ++genommen;
        }
    }
    for (const json& d : rezept.at("pubmed"))
        for (const std::string& csl : Rechenkern::liesPubmedXml(liesGanz(dienste + "/" + qs(d.get<std::string>()))).eintraege) nimm(csl);
    for (const json& d : rezept.at("openalex"))
        for (const std::string& csl : Rechenkern::liesOpenalex(liesGanz(dienste + "/" + qs(d.get<std::string>()))).eintraege) nimm(csl);
    for (const json& d : rezept.at("crossref")) nimm(crossrefAlsCsl(liesGanz(dienste + "/" + qs(d.get<std::string>()))));

    std::vector<Eintrag> anfragen;
    // The other service's record of the same work.
    for (const json& paar : rezept.at("andere_dienste")) {
        const std::size_t vorher = originale.size();
        if (!nimm(crossrefAlsCsl(liesGanz(dienste + "/" + qs(paar.at("crossref").get<std::string>()))))) continue;
        const json werk = json::parse(liesGanz(dienste + "/" + qs(paar.at("openalex").get<std::string>())));
        const json seite = {{"meta", {{"count", 1}}}, {"results", json::array({werk})}};
        for (const std::string& csl : Rechenkern::liesOpenalex(seite.dump()).eintraege)
            anfragen.push_back({csl, "O" + std::to_string(vorher), "andere_dienste"});
    }

    // ---- Duplicates: one per original, the variation drawn by weight; one
    // that does not apply passes to the next.
    std::vector<std::pair<std::string, int>> varianten;
    int summe = 0;
    for (const json& v : rezept.at("varianten")) {
        varianten.emplace_back(v.at("art").get<std::string>(), v.at("gewicht").get<int>());
        summe += varianten.back().second;
    }
    std::vector<bool> ohneKennungen(originale.size(), false);
    for (std::size_t i = 0; i < originale.size(); ++i) {
        const json j = json::parse(originale[i].csl);
        int los = static_cast<int>(zufall() % static_cast<std::uint32_t>(summe));
        std::size_t start = 0;
        while (los >= varianten[start].second) los -= varianten[start++].second;
        for (std::size_t versuch = 0; versuch < varianten.size(); ++versuch) {
            const std::string& art = varianten[(start + versuch) % varianten.size()].first;
            if (auto v = variiere(j, art)) {
                anfragen.push_back({v->dump(), "O" + std::to_string(i), art});
                ohneKennungen[i] = art == "ohne_kennungen";
                break;
            }
        }
    }

    // ---- Hard negatives.
    const json& gegen = rezept.at("gegenbeispiele");
    std::vector<Eintrag> baende;
    int nummer = 0;
    for (std::size_t i = 0; i < originale.size(); ++i) {
        json j = json::parse(originale[i].csl);
        const std::optional<std::string> doiKey = Rechenkern::dublettenschluessel(originale[i].csl).doi;
        if (doiKey && !ohneKennungen[i] && gegen.at("erratum_je_original_mit_doi").get<int>() > 0) {
            // A correction notice: same title and year, a DOI of its own.
            json e = j;
            e["DOI"] = ss(qs(*doiKey).section('/', 0, 0) + QStringLiteral("/korrektur.") + QString::number(++nummer));
            e.erase("PMID");
            e.erase("_openalex");
            anfragen.push_back({e.dump(), std::nullopt, "erratum"});
        }
        if (i % gegen.at("anderes_jahr_jedes").get<std::size_t>() == 0 && jahrVon(j) > 0) {
            json e = j;
            for (const char* k : {"DOI", "PMID", "PMCID", "_openalex"}) e.erase(k);
            e["issued"] = {{"date-parts", {{jahrVon(j) + 5}}}};
            anfragen.push_back({e.dump(), std::nullopt, "anderes_jahr"});
        }
    }
    for (int n = 0, i = 0; n < gegen.at("bandreihen").get<int>() && i < int(originale.size()); ++i) {
        json j = json::parse(originale[std::size_t(i)].csl);
        const auto t = titelVon(j);
        if (!t || jahrVon(j) == 0) continue;
        for (const char* k : {"DOI", "PMID", "PMCID", "_openalex"}) j.erase(k);
        json eins = j, zwei = j;
        eins["title"] = *t + ", Band 1";
        zwei["title"] = *t + ", Band 2";
        baende.push_back({eins.dump(), std::nullopt, "band"});
        anfragen.push_back({zwei.dump(), std::nullopt, "bandreihe"});
        ++n;
    }

    // ---- The library of the originals and the first volumes.
    Bibliothek b(std::nullopt, false);
    std::vector<std::pair<std::string, std::string>> bestand;  // id, csl
    for (std::size_t i = 0; i < originale.size(); ++i) bestand.emplace_back("O" + std::to_string(i), originale[i].csl);
    for (std::size_t i = 0; i < baende.size(); ++i) bestand.emplace_back("B" + std::to_string(i), baende[i].csl);
    b.inEinemZug([&] {
        b.schreibe([&](Verbindung& v) {
            for (const auto& [id, csl] : bestand)
                b.fuegeHinzu(qs(csl), std::nullopt, std::nullopt, std::nullopt, v, false, QuellenId(qs(id)));
        });
    });

    std::map<std::string, Zaehlung> jeArt, jeArtListe;
    Zaehlung einzeln, liste, grundlinie;
    // `dublette` for each query.
    for (const Eintrag& a : anfragen) {
        std::optional<std::string> gefunden;
        try {
            if (const auto f = b.dublette(qs(a.csl), std::nullopt, std::nullopt, std::nullopt)) gefunden = ss(f->quelle.id);
        } catch (const std::exception&) {
        }
        if (std::getenv("DUBLETTEN_ZEIGEN") && gefunden != a.label)
            std::printf("%s: %s -> %s\n", a.art.c_str(), a.csl.substr(0, 300).c_str(), gefunden ? gefunden->c_str() : "-");
        einzeln.zaehle(a.label, gefunden);
        jeArt[a.art].zaehle(a.label, gefunden);
    }
    // `dubletten(in:)` over the library's entries followed by the queries.
    std::vector<Eintragung> alle = b.eintraege(std::nullopt);
    const std::size_t imBestand = alle.size();
    for (std::size_t i = 0; i < anfragen.size(); ++i) {
        try {
            alle.push_back(Eintragung{alsQuelle("A" + std::to_string(i), anfragen[i].csl), {}, {}, {}, {}});
        } catch (const std::exception&) {
            alle.push_back(Eintragung{Quelle{}, {}, {}, {}, {}});
        }
    }
    const QHash<QString, QString> paare = Bibliothek::dubletten(alle);
    for (std::size_t i = 0; i < imBestand; ++i) liste.zaehle(std::nullopt, paare.contains(alle[i].id()) ? std::optional<std::string>("x") : std::nullopt);
    for (std::size_t i = 0; i < anfragen.size(); ++i) {
        const QString id = qs("A" + std::to_string(i));
        const std::optional<std::string> gefunden =
            paare.contains(id) ? std::optional<std::string>(ss(paare.value(id))) : std::nullopt;
        if (std::getenv("DUBLETTEN_ZEIGEN") && gefunden != anfragen[i].label)
            std::printf("liste %s: %s -> %s\n", anfragen[i].art.c_str(), anfragen[i].csl.substr(0, 200).c_str(),
                        gefunden ? gefunden->c_str() : "-");
        liste.zaehle(anfragen[i].label, gefunden);
        jeArtListe[anfragen[i].art].zaehle(anfragen[i].label, gefunden);
    }
    // The baseline: equal DOI text, else equal title text.
    std::map<std::string, std::string> nachDoi, nachTitel;
    for (const auto& [id, csl] : bestand) {
        const json j = json::parse(csl);
        if (j.contains("DOI") && j["DOI"].is_string()) nachDoi.emplace(j["DOI"].get<std::string>(), id);
        if (const auto t = titelVon(j)) nachTitel.emplace(*t, id);
    }
    for (const Eintrag& a : anfragen) {
        const json j = json::parse(a.csl);
        std::optional<std::string> gefunden;
        if (j.contains("DOI") && j["DOI"].is_string() && nachDoi.count(j["DOI"].get<std::string>()))
            gefunden = nachDoi[j["DOI"].get<std::string>()];
        else if (const auto t = titelVon(j); t && nachTitel.count(*t))
            gefunden = nachTitel[*t];
        grundlinie.zaehle(a.label, gefunden);
    }

    int positiv = 0;
    for (const Eintrag& a : anfragen) positiv += a.label ? 1 : 0;
    std::printf("Originale %zu (+%zu Baende), Anfragen %zu: %d Dubletten, %zu Gegenbeispiele\n", originale.size(), baende.size(),
                anfragen.size(), positiv, anfragen.size() - std::size_t(positiv));
    std::printf("%-28s %12s %12s\n", "Verfahren", "Genauigkeit", "Trefferquote");
    std::printf("%-28s %12.4f %12.4f\n", "dublette", einzeln.genauigkeit(), einzeln.trefferquote());
    std::printf("%-28s %12.4f %12.4f\n", "dubletten(in:)", liste.genauigkeit(), liste.trefferquote());
    std::printf("%-28s %12.4f %12.4f\n", "gleiche DOI oder Titel", grundlinie.genauigkeit(), grundlinie.trefferquote());
    std::printf("je Art, richtig / falsch / verpasst:  %17s %17s\n", "dublette", "dubletten(in:)");
    for (const auto& [art, z] : jeArt) {
        const Zaehlung& l = jeArtListe[art];
        std::printf("  %-26s %5d %5d %5d   %5d %5d %5d\n", art.c_str(), z.richtig, z.falsch, z.verpasst, l.richtig, l.falsch,
                    l.verpasst);
    }
    const bool gut = einzeln.genauigkeit() >= 0.99 && einzeln.trefferquote() >= 0.95 && liste.genauigkeit() >= 0.99 &&
                     liste.trefferquote() >= 0.95;
    return gut ? 0 : 1;
}
