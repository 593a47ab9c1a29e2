#include "angaben/pdf.hpp"

#include "quelle/namen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace rechenkern::formular {

namespace {

using eintrag::Json;

constexpr auto DATEIENDUNGEN = std::to_array<std::string_view>({
    ".pdf", ".doc", ".docx", ".indd", ".qxd", ".tex", ".rtf", ".odt"});
constexpr auto STEMPEL = std::to_array<std::string_view>({
    "licensee ", "licensed to ", "lizenziert für ", "lizenziert fuer ", "downloaded from ", "downloaded by ",
    "heruntergeladen von "});
// What writing programs put where the author belongs.
constexpr auto PLATZHALTER = std::to_array<std::string_view>({
    "admin", "administrator", "user", "owner", "unknown", "microsoft", "author", "autor", "benutzer"});

// Splits at every occurrence of `trenner`.
std::vector<std::string_view> geteilt(std::string_view text, std::string_view trenner) {
    std::vector<std::string_view> teile;
    while (true) {
        const auto stelle = text.find(trenner);
        teile.push_back(text.substr(0, stelle));
        if (stelle == std::string_view::npos) return teile;
        text.remove_prefix(stelle + trenner.size());
    }
}

std::vector<std::string_view> weiter_geteilt(const std::vector<std::string_view>& teile, std::string_view trenner) {
    std::vector<std::string_view> stuecke;
    for (const auto teil : teile) {
        for (const auto stueck : geteilt(teil, trenner)) stuecke.push_back(stueck);
    }
    return stuecke;
}

std::vector<std::string_view> kandidaten(std::string_view text) {
    std::vector<std::string_view> teile;
    for (const auto teil : geteilt(text, ";")) {
        for (const auto stueck : geteilt(teil, "&")) teile.push_back(stueck);
    }
    auto stuecke = weiter_geteilt(weiter_geteilt(teile, " and "), " und ");
    if (stuecke.size() == 1 && text.find(',') != std::string_view::npos) {
        // "Ilka Fahrbach, Pia Tessmer" lists people; "Fahrbach, Ilka" is one.
        const auto teile_mit_komma = geteilt(text, ",");
        const bool liste = std::all_of(teile_mit_komma.begin(), teile_mit_komma.end(), [](std::string_view t) {
            return text::woerter(t).size() >= 2;
        });
        if (liste) stuecke = teile_mit_komma;
    }
    return stuecke;
}

bool ist_name(std::string_view kandidat) {
    std::size_t buchstaben = 0;
    std::size_t i = 0;
    while (i < kandidat.size()) {
        if (text::buchstabe(text::naechstes(kandidat, i))) ++buchstaben;
    }
    if (buchstaben < 2) return false;
    const std::string klein = text::klein(kandidat);
    return std::none_of(PLATZHALTER.begin(), PLATZHALTER.end(), [&klein](std::string_view wort) {
        return klein == wort || text::beginnt_mit(klein, std::string(wort) + " ");
    });
}

bool beginnt_klein(std::string_view wort) {
    std::size_t i = 0;
    return !wort.empty() && text::kleinbuchstabe(text::naechstes(wort, i));
}

Json als_name(std::string_view name) {
    const auto komma = name.find(',');
    if (komma != std::string_view::npos) {
        return quelle::person(text::getrimmt(name.substr(0, komma)), "", text::getrimmt(name.substr(komma + 1)));
    }
    const auto woerter = text::woerter(name);
    if (woerter.size() == 1) return Json{{"literal", std::string(name)}};
    // The family name begins at a particle such as "van", else it is the
    // last word.
    std::size_t familie = woerter.size() - 1;
    for (std::size_t i = 1; i < woerter.size(); ++i) {
        if (beginnt_klein(woerter[i])) {
            familie = i;
            break;
        }
    }
    return quelle::person(text::verbunden(woerter, " ", familie, woerter.size()), "",
                          text::verbunden(woerter, " ", 0, familie));
}

std::optional<std::int64_t> jahr_aus(std::string_view datum, std::uint32_t dieses_jahr) {
    auto rest = text::getrimmt(datum);
    while (text::beginnt_mit(rest, "D:")) rest.remove_prefix(2);
    if (rest.size() < 4 || !std::all_of(rest.begin(), rest.begin() + 4, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::int64_t jahr = std::stoi(std::string(rest.substr(0, 4)));
    if (jahr < 1900 || jahr > std::int64_t{dieses_jahr} + 1) return std::nullopt;
    return jahr;
}

std::string ohne_endung(std::string_view dateiname) {
    const auto punkt = dateiname.rfind('.');
    return std::string(text::getrimmt(dateiname.substr(0, punkt)));
}

}  // namespace

std::optional<std::string> brauchbarer_titel(std::string_view text) {
    std::string kandidat = text::zusammengezogen(text);
    const auto laenge = text::zeichenzahl(kandidat);
    if (laenge < 10 || laenge > 400) return std::nullopt;
    const std::string klein = text::klein(kandidat);
    const auto endet = [&klein](std::string_view e) { return text::endet_mit(klein, e); };
    const auto beginnt = [&klein](std::string_view a) { return text::beginnt_mit(klein, a); };
    if (beginnt("microsoft word - ") || klein == "ohne titel" ||
        std::any_of(DATEIENDUNGEN.begin(), DATEIENDUNGEN.end(), endet) ||
        std::any_of(STEMPEL.begin(), STEMPEL.end(), beginnt)) {
        return std::nullopt;
    }
    return kandidat;
}

Json autoren_aus(std::string_view text) {
    Json namen = Json::array();
    const auto t = text::getrimmt(text);
    if (t.empty()) return namen;
    for (const auto stueck : kandidaten(t)) {
        const auto kandidat = text::getrimmt(stueck);
        if (ist_name(kandidat)) namen.push_back(als_name(kandidat));
    }
    return namen;
}

Pdfeintrag aus_pdf(const Pdfangaben& a, std::uint32_t dieses_jahr) {
    auto titel = brauchbarer_titel(a.titel);
    if (!titel) titel = brauchbarer_titel(a.titel_gross);
    const bool titel_aus_pdf = titel.has_value();

    Json eintrag = Json::object();
    eintrag["type"] = a.doi || a.pmid ? "article-journal" : "document";
    eintrag["title"] = titel_aus_pdf ? *titel : ohne_endung(a.dateiname);
    Json autoren = autoren_aus(a.autoren);
    const bool mit_autoren = !autoren.empty();
    if (mit_autoren) eintrag["author"] = std::move(autoren);
    if (const auto jahr = jahr_aus(a.datum, dieses_jahr)) eintrag["issued"] = quelle::datum(*jahr);
    if (a.doi) eintrag["DOI"] = *a.doi;
    if (a.pmid) eintrag["PMID"] = *a.pmid;
    eintrag["_angabenPruefen"] = true;

    // A year alone does not make the PDF a source of data.
    const bool etwas = titel_aus_pdf || mit_autoren || a.doi || a.pmid;
    return Pdfeintrag{eintrag::schreibe(eintrag), etwas ? "pdf" : "nichts"};
}

}  // namespace rechenkern::formular
