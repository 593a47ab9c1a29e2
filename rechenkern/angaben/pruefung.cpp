#include "angaben/pruefung.hpp"

#include "angaben/rueckschrift.hpp"
#include "quelle/kennungen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

namespace rechenkern::formular {

namespace {

constexpr std::string_view SEITEN_FORM =
    "Seiten als \u201e12\u201334\u201c, eine Seite als \u201e12\u201c oder eine Artikelnummer wie \u201ee123\u201c.";

bool ascii_ziffer(char c) {
    return c >= '0' && c <= '9';
}

bool pmid_gueltig(std::string_view pmid) {
    const auto t = text::getrimmt(pmid);
    const auto stelle = t.find_first_of("0123456789");
    if (stelle == std::string_view::npos) return false;
    const auto rest = t.substr(stelle);
    return rest.size() <= 8 && std::all_of(rest.begin(), rest.end(), ascii_ziffer);
}

bool isbn_gueltig(std::string_view isbn) {
    auto rest = text::getrimmt(isbn);
    while (text::beginnt_mit(rest, "ISBN")) rest.remove_prefix(4);
    while (!rest.empty() && (rest.front() == ':' || rest.front() == ' ')) rest.remove_prefix(1);
    return quelle::isbn_aus(rest).has_value();
}

bool seitenstueck_in_form(std::string_view stueck) {
    if (stueck.empty()) return false;
    bool ziffer = false;
    std::size_t i = 0;
    while (i < stueck.size()) {
        const char32_t c = text::naechstes(stueck, i);
        if (!text::buchstabe(c) && !text::numerisch(c)) return false;
        ziffer = ziffer || text::ascii_ziffer(c);
    }
    return ziffer;
}

// The number from the first ASCII digit on, when the rest is all digits.
std::optional<std::uint64_t> seitenzahl(std::string_view stueck) {
    const auto stelle = stueck.find_first_of("0123456789");
    if (stelle == std::string_view::npos) return std::nullopt;
    const auto rest = stueck.substr(stelle);
    std::uint64_t zahl = 0;
    const auto [ende, fehler] = std::from_chars(rest.data(), rest.data() + rest.size(), zahl);
    if (fehler != std::errc() || ende != rest.data() + rest.size()) return std::nullopt;
    return zahl;
}

std::optional<std::string_view> seitenhinweis(std::string_view seiten) {
    const auto stuecke = text::seitenstuecke(text::getrimmt(seiten));
    if (stuecke.size() > 2 || !std::all_of(stuecke.begin(), stuecke.end(), seitenstueck_in_form)) return SEITEN_FORM;
    if (stuecke.size() == 2) {
        const auto erste = seitenzahl(stuecke[0]);
        const auto letzte = seitenzahl(stuecke[1]);
        // A longer first piece is an abbreviated range such as 1234–56.
        if (erste && letzte && *erste > *letzte && stuecke[0].size() <= stuecke[1].size()) {
            return "Die erste Seite steht vor der letzten. Tausch die Zahlen.";
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> jahrhinweis(std::string_view jahr, std::uint32_t dieses_jahr) {
    const auto erschienen = erschienen_aus(jahr);
    if (!erschienen) return std::nullopt;
    if (const auto* wortlaut = eintrag::member(*erschienen, "literal")) {
        if (*wortlaut != "o. J." && *wortlaut != "im Druck") {
            return "Ein Jahr hat vier Ziffern, etwa 2024; ein Datum etwa 25.09.2024. Auch \u201eo. J.\u201c und "
                   "\u201eim Druck\u201c gehen.";
        }
        return std::nullopt;
    }
    const auto zeiger = Json::json_pointer("/date-parts/0/0");
    if (erschienen->contains(zeiger)) {
        const auto& teil = (*erschienen)[zeiger];
        if (teil.is_number_unsigned() && teil.get<std::uint64_t>() > std::uint64_t{dieses_jahr} + 1) {
            return "Dieses Jahr liegt in der Zukunft. Prüf die Ziffern.";
        }
    }
    return std::nullopt;
}

bool beginnt_mit_schema(std::string_view url) {
    const std::string klein = text::klein(text::getrimmt(url));
    return text::beginnt_mit(klein, "https://") || text::beginnt_mit(klein, "http://");
}

// What the citation of a type needs, one row per hint.
enum class Bedingung {
    ErschienenInLeer,
    SeitenUndNummerLeer,
    SeitenLeer,
    VerlagLeer,
    KeineHerausgeber,
    NiemandUndVerlagLeer,
    UrlLeer,
    UrlUndDoiLeer,
    VeranstaltungLeer,
    NummerLeer,
};

struct Bedarf {
    std::string_view arten;  // separated by spaces
    std::string_view feld;
    Bedingung wann;
    std::string_view satz;
};

constexpr auto BEDARF = std::to_array<Bedarf>({
    {"article-journal", "erschienen_in", Bedingung::ErschienenInLeer,
     "Ohne Zeitschrift fehlt dem Beleg, wo der Aufsatz erschien."},
    {"article-journal", "seiten", Bedingung::SeitenUndNummerLeer,
     "Ohne Seiten oder Artikelnummer fehlt dem Beleg die Fundstelle."},
    {"article-newspaper", "erschienen_in", Bedingung::ErschienenInLeer,
     "Ohne Zeitung fehlt dem Beleg, wo der Artikel erschien."},
    {"book sammelwerk expertenstandard", "verlag", Bedingung::VerlagLeer, "Ohne Verlag fehlt er im Beleg."},
    {"chapter", "erschienen_in", Bedingung::ErschienenInLeer,
     "Ohne Sammelwerk fehlt dem Beleg, worin der Beitrag steht."},
    {"chapter", "personen", Bedingung::KeineHerausgeber,
     "Ohne Herausgeber:innen des Sammelwerks fehlen sie im Beleg."},
    {"chapter", "seiten", Bedingung::SeitenLeer, "Ohne Seiten fehlt dem Beleg die Fundstelle."},
    {"chapter", "verlag", Bedingung::VerlagLeer, "Ohne Verlag fehlt er im Beleg."},
    {"thesis", "verlag", Bedingung::VerlagLeer, "Ohne Hochschule fehlt sie im Beleg."},
    {"report", "verlag", Bedingung::NiemandUndVerlagLeer,
     "Ohne Institution fehlt dem Beleg, wer den Bericht herausgab."},
    {"leitlinie", "verlag", Bedingung::NiemandUndVerlagLeer,
     "Ohne herausgebende Fachgesellschaft fehlt dem Beleg, wer die Leitlinie verantwortet."},
    {"leitlinie", "url", Bedingung::UrlLeer, "Ohne Adresse findet niemand die Leitlinie."},
    {"speech paper-conference", "veranstaltung", Bedingung::VeranstaltungLeer,
     "Ohne Tagung fehlt dem Beleg, wo der Beitrag gehalten wurde."},
    {"standard", "nummer", Bedingung::NummerLeer, "Ohne Normnummer fehlt sie im Beleg."},
    {"webpage dataset software", "url", Bedingung::UrlUndDoiLeer, "Ohne Adresse findet niemand die Quelle."},
    {"podcast", "erschienen_in", Bedingung::ErschienenInLeer,
     "Ohne den Namen des Podcasts fehlt dem Beleg, wo die Folge erschien."},
    {"podcast", "url", Bedingung::UrlLeer, "Ohne Adresse findet niemand die Folge."},
});

bool trifft_zu(Bedingung b, const Angaben& a) {
    const bool niemand = a.autoren.empty() && a.herausgeber.empty();
    switch (b) {
        case Bedingung::ErschienenInLeer: return text::leer(a.erschienen_in);
        case Bedingung::SeitenUndNummerLeer: return text::leer(a.seiten) && text::leer(a.nummer);
        case Bedingung::SeitenLeer: return text::leer(a.seiten);
        case Bedingung::VerlagLeer: return text::leer(a.verlag);
        case Bedingung::KeineHerausgeber: return a.herausgeber.empty();
        case Bedingung::NiemandUndVerlagLeer: return niemand && text::leer(a.verlag);
        case Bedingung::UrlLeer: return text::leer(a.url);
        case Bedingung::UrlUndDoiLeer: return text::leer(a.url) && text::leer(a.doi);
        case Bedingung::VeranstaltungLeer: return text::leer(a.veranstaltung);
        case Bedingung::NummerLeer: return text::leer(a.nummer);
    }
    return false;
}

bool gilt_fuer(std::string_view arten, std::string_view art) {
    while (!arten.empty()) {
        const auto ende = arten.find(' ');
        if (arten.substr(0, ende) == art) return true;
        arten = ende == std::string_view::npos ? std::string_view() : arten.substr(ende + 1);
    }
    return false;
}

class Hinweise {
  public:
    void dazu(std::string_view feld, std::string_view satz) {
        hinweise_.push_back(Feldhinweis{std::string(feld), std::string(satz)});
    }
    // The first hint found for a field is the one shown there.
    void wenn_frei(std::string_view feld, std::string_view satz) {
        const bool besetzt = std::any_of(hinweise_.begin(), hinweise_.end(),
                                         [feld](const Feldhinweis& h) { return h.feld == feld; });
        if (!besetzt) dazu(feld, satz);
    }
    std::vector<Feldhinweis> liste() && { return std::move(hinweise_); }

  private:
    std::vector<Feldhinweis> hinweise_;
};

}  // namespace

bool issn_gueltig(std::string_view issn) {
    std::string z;
    for (const char c : issn) {
        if (c == ' ' || c == '-') continue;
        z.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (z.size() != 8 || !std::all_of(z.begin(), z.begin() + 7, ascii_ziffer)) return false;
    int summe = 0;
    for (int i = 0; i < 7; ++i) summe += (8 - i) * (z[static_cast<std::size_t>(i)] - '0');
    const int rest = summe % 11;
    const int pruef = rest == 0 ? 0 : 11 - rest;
    return z[7] == (pruef == 10 ? 'X' : static_cast<char>('0' + pruef));
}

std::vector<Feldhinweis> pruefe(const Angaben& a, std::uint32_t dieses_jahr) {
    Hinweise h;
    if (!text::leer(a.doi) && !quelle::doi_aus(a.doi)) {
        h.dazu("doi", "Eine DOI beginnt mit \u201e10.\u201c und vier Ziffern, etwa 10.1056/abc123.");
    }
    if (!text::leer(a.pmid) && !pmid_gueltig(a.pmid)) h.dazu("pmid", "Eine PMID hat nur Ziffern, höchstens acht.");
    if (!text::leer(a.isbn) && !isbn_gueltig(a.isbn)) {
        h.dazu("isbn", "Diese ISBN stimmt nicht. Prüf die Ziffern, auch die letzte.");
    }
    if (!text::leer(a.issn) && !issn_gueltig(a.issn)) {
        h.dazu("issn", "Eine ISSN hat die Form 1234-567X. Prüf die Ziffern.");
    }
    if (!text::leer(a.seiten)) {
        if (const auto satz = seitenhinweis(a.seiten)) h.dazu("seiten", *satz);
    }
    if (const auto satz = jahrhinweis(a.jahr, dieses_jahr)) h.dazu("jahr", *satz);
    if (!text::leer(a.url) && !beginnt_mit_schema(a.url)) {
        h.dazu("url", "Eine Adresse beginnt mit https://. Kopier sie am besten aus dem Browser.");
    }

    if (a.art == "webpage" || a.art == "document" || a.art == "standard" || a.art == "legislation") {
        // Sources of these kinds often name no person; a hint would only nag.
    } else if (a.art == "sammelwerk") {
        if (a.herausgeber.empty()) h.wenn_frei("personen", "Ohne Herausgeber:innen steht der Titel vorn im Beleg.");
    } else if (a.autoren.empty() && a.herausgeber.empty()) {
        h.wenn_frei("personen", "Ohne Autor:in steht der Titel vorn im Beleg.");
    }
    if (text::leer(a.jahr)) h.wenn_frei("jahr", "Ohne Jahr steht \u201eo. J.\u201c im Beleg.");

    for (const auto& b : BEDARF) {
        if (gilt_fuer(b.arten, a.art) && trifft_zu(b.wann, a)) h.wenn_frei(b.feld, b.satz);
    }
    return std::move(h).liste();
}

}  // namespace rechenkern::formular
