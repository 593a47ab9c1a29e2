#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using Rechenkern::Bremse;
using Rechenkern::Volltextgrund;
using Rechenkern::Volltextschritt;

constexpr std::int64_t jetzt = 1700000000;
const std::string verlag = "10.1371";

Rechenkern::Abruf abruf(std::int64_t zeit, bool gesperrt = false, const std::string& von = verlag) {
    return Rechenkern::Abruf{von, zeit, gesperrt};
}

const Bremse frei{Bremse::frei{}};
const Bremse nur_sichtbar{Bremse::nurSichtbar{}};
Bremse warte(std::uint32_t sekunden) {
    return Bremse{Bremse::warte{sekunden}};
}

TEST(VolltextBremse, WaitsFiveSecondsBetweenFetchesOfOnePublisher) {
    struct Fall {
        std::string name;
        std::vector<Rechenkern::Abruf> verlauf;
        Bremse bremse;
    };
    const std::vector<Fall> faelle{
        {"empty history", {}, frei},
        {"2 seconds ago", {abruf(jetzt - 2)}, warte(3)},
        {"0 seconds ago", {abruf(jetzt)}, warte(5)},
        {"4 seconds ago", {abruf(jetzt - 4)}, warte(1)},
        {"exactly 5 seconds ago", {abruf(jetzt - 5)}, frei},
        {"after now", {abruf(jetzt + 100)}, warte(5)},
        {"newest decides, not the first", {abruf(jetzt - 600), abruf(jetzt - 3), abruf(jetzt - 60)}, warte(2)},
        {"other publishers only", {abruf(jetzt, true, "10.1016"), abruf(jetzt - 1, false, "10.1016")}, frei},
        {"prefix compared exactly", {abruf(jetzt, true, "10.1371 "), abruf(jetzt, true, "10.1371/")}, frei},
        {"old fetch outside the hour", {abruf(jetzt - 7200)}, frei},
        {"smallest time saturates the age", {abruf(std::numeric_limits<std::int64_t>::min(), true)}, frei},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Rechenkern::volltextBremse(f.verlauf, verlag, jetzt), f.bremse);
    }
}

TEST(VolltextBremse, BlockedOrBusyPublisherOnlyInTheVisiblePage) {
    std::vector<Rechenkern::Abruf> neunzehn;
    for (int i = 0; i < 19; ++i) {
        neunzehn.push_back(abruf(jetzt - 10 - 100 * i));
    }
    EXPECT_EQ(Rechenkern::volltextBremse(neunzehn, verlag, jetzt), frei);
    auto zwanzig = neunzehn;
    zwanzig.push_back(abruf(jetzt - 3000));
    EXPECT_EQ(Rechenkern::volltextBremse(zwanzig, verlag, jetzt), nur_sichtbar);
    // a fetch older than an hour does not count towards the twenty
    auto mit_altem = neunzehn;
    mit_altem.push_back(abruf(jetzt - 3600));
    EXPECT_EQ(Rechenkern::volltextBremse(mit_altem, verlag, jetzt), frei);
    // twenty fetches of other publishers do not count either
    auto mit_fremden = neunzehn;
    mit_fremden.push_back(abruf(jetzt - 20, false, "10.1016"));
    EXPECT_EQ(Rechenkern::volltextBremse(mit_fremden, verlag, jetzt), frei);

    EXPECT_EQ(Rechenkern::volltextBremse({abruf(jetzt - 3599, true)}, verlag, jetzt), nur_sichtbar);
    // at 3600 seconds the block is over, and the fetch is old enough to go on
    EXPECT_EQ(Rechenkern::volltextBremse({abruf(jetzt - 3600, true)}, verlag, jetzt), frei);
    // a block weighs more than the pause after a recent fetch
    EXPECT_EQ(Rechenkern::volltextBremse({abruf(jetzt - 1), abruf(jetzt - 100, true)}, verlag, jetzt), nur_sichtbar);
    EXPECT_EQ(Rechenkern::volltextBremse({abruf(jetzt + 50, true)}, verlag, jetzt), nur_sichtbar);
}

const std::string landing = "https://journals.example.org/article/10.1371/x";

Rechenkern::Seitenbefund seite(const std::string& adresse = landing) {
    Rechenkern::Seitenbefund befund;
    befund.adresse = adresse;
    befund.status = 200;
    befund.titel = "A study";
    befund.textanfang = "Abstract. Background.";
    return befund;
}

Volltextschritt lade(const std::string& adresse) {
    return Volltextschritt{Volltextschritt::lade{adresse}};
}
Volltextschritt zeige(Volltextgrund grund) {
    return Volltextschritt{Volltextschritt::zeige{grund}};
}

TEST(VolltextSchritt, BotChecksAndLoginsStopFirst) {
    struct Fall {
        std::string name;
        Rechenkern::Seitenbefund befund;
        Volltextgrund grund;
    };
    std::vector<Fall> faelle;
    {
        auto b = seite();
        b.sperrkopf = true;
        b.rahmen = {"https://journals.example.org/pdf/x.pdf"};  // a usable frame does not matter
        b.pdfAdresse = "https://journals.example.org/pdf/x.pdf";
        faelle.push_back({"challenge header", b, Volltextgrund::sperre});
    }
    {
        auto b = seite();
        b.titel = "JUST A MOMENT...";
        faelle.push_back({"check sign in title, any case", b, Volltextgrund::sperre});
    }
    {
        auto b = seite();
        b.textanfang = "Please verify: Are You A Robot?";
        faelle.push_back({"check sign in text", b, Volltextgrund::sperre});
    }
    {
        auto b = seite();
        b.titel = "Einen Moment bitte";
        faelle.push_back({"German check sign", b, Volltextgrund::sperre});
    }
    {
        auto b = seite("https://idp.uni.example/SSO/login");
        b.titel = "Access Denied";
        faelle.push_back({"check sign wins over login sign", b, Volltextgrund::sperre});
    }
    {
        auto b = seite("https://auth.example.org/SSO/start?target=x");
        faelle.push_back({"login sign in capitals", b, Volltextgrund::anmeldung});
    }
    {
        auto b = seite("https://example.org/shibboleth/wayf");
        faelle.push_back({"shibboleth", b, Volltextgrund::anmeldung});
    }
    {
        auto b = seite("https://example.org/\u0130dp.example/x");  // capital dotted I lowers to i and a dot above
        faelle.push_back({"no login sign hidden by lower-casing", b, Volltextgrund::keinPdf});
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Rechenkern::volltextSchritt(f.befund, {landing}), zeige(f.grund));
    }
}

TEST(VolltextSchritt, MetaPdfAddressOnlyOnTheLandingPage) {
    auto b = seite();
    b.pdfAdresse = "http://cdn.example.net/x.pdf";
    // http becomes https, and the meta address need not be on the page's host
    EXPECT_EQ(Rechenkern::volltextSchritt(b, {landing}), lade("https://cdn.example.net/x.pdf"));
    b.pdfAdresse = "  https://cdn.example.net/x.pdf\n";
    EXPECT_EQ(Rechenkern::volltextSchritt(b, {landing}), lade("https://cdn.example.net/x.pdf"));
    // with nothing loaded yet the meta address is not used
    EXPECT_EQ(Rechenkern::volltextSchritt(b, {}), zeige(Volltextgrund::keinPdf));
    // on a later page neither the meta address nor, because it exists, the links
    b.verweise = {{"PDF", "https://journals.example.org/article/x/pdf"}};
    EXPECT_EQ(Rechenkern::volltextSchritt(b, {landing, "https://journals.example.org/article/x/full"}),
              zeige(Volltextgrund::keinPdf));
}

TEST(VolltextSchritt, InadmissibleCandidates) {
    struct Fall {
        std::string name;
        std::string kandidat;
    };
    const std::vector<Fall> faelle{
        {"scheme in capitals", "HTTP://cdn.example.net/x.pdf"},
        {"other scheme", "ftp://cdn.example.net/x.pdf"},
        {"shorter than the scheme", "http:/"},
        {"relative", "/x.pdf"},
        {"supplement in any case", "https://cdn.example.net/SUPPLEMENTARY/x.pdf"},
        {"supplement inside a word", "https://cdn.example.net/mmc1_supp.pdf"},
        {"figure", "https://cdn.example.net/Figure1.pdf"},
        {"flyer", "https://cdn.example.net/flyer.pdf"},
        {"guideline", "https://cdn.example.net/guideline.pdf"},
        {"enhanced reader", "https://cdn.example.net/doi/epdf/10.1371/x"},
        {"the page itself", landing},
        {"the page itself over http", "http://journals.example.org/article/10.1371/x"},
        {"already loaded", "https://cdn.example.net/geladen.pdf"},
        {"already loaded over http", "http://cdn.example.net/geladen.pdf"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto b = seite();
        b.pdfAdresse = f.kandidat;
        EXPECT_EQ(Rechenkern::volltextSchritt(b, {"https://cdn.example.net/geladen.pdf"}),
                  zeige(Volltextgrund::keinPdf));
    }
}

TEST(VolltextSchritt, FrameOnTheOwnHostThenLinks) {
    auto b = seite();
    b.rahmen = {
        "https://ads.example.com/pdf/banner",             // another host
        "https://journals.example.org/viewer/reader",     // no "pdf"
        "https://journals.example.org/pdf/supp1.pdf",     // a supplement
        "https://user@Journals.Example.org:443/PDF/x",    // own host, written differently
    };
    EXPECT_EQ(Rechenkern::volltextSchritt(b, {landing}), lade("https://user@Journals.Example.org:443/PDF/x"));

    auto l = seite();
    l.verweise = {
        {"Download", "https://journals.example.org/article/x/pdf"},              // text without "pdf"
        {"PDF", "https://journals.example.org/article/x/full"},                  // path without pdf
        {"PDF", "https://other.example.org/article/x.pdf"},                      // another host
        {"Supplementary PDF", "https://journals.example.org/supp/x.pdf"},       // excluded word
        {"Download PDF", "https://journals.example.org/article/x/pdfdirect?download=true"},
    };
    EXPECT_EQ(Rechenkern::volltextSchritt(l, {landing}),
              lade("https://journals.example.org/article/x/pdfdirect?download=true"));

    auto e = seite();
    e.verweise = {{"Full text (PDF)", "http://journals.example.org/files/X.PDF#page=1"}};
    EXPECT_EQ(Rechenkern::volltextSchritt(e, {landing}), lade("https://journals.example.org/files/X.PDF#page=1"));

    // a frame goes before a link, and a link is searched only without meta address
    auto r = seite();
    r.rahmen = {"https://journals.example.org/pdfviewer/x"};
    r.verweise = {{"PDF", "https://journals.example.org/x.pdf"}};
    EXPECT_EQ(Rechenkern::volltextSchritt(r, {landing}), lade("https://journals.example.org/pdfviewer/x"));
}

TEST(VolltextSchritt, PaywallAndGivingUp) {
    // a PDF address that ended on a page without pdf in its path
    auto b = seite("https://journals.example.org/article/x/access");
    b.rahmen = {"https://journals.example.org/pdf/x.pdf"};
    EXPECT_EQ(Rechenkern::volltextSchritt(b, {landing, "https://journals.example.org/PDF/x"}),
              zeige(Volltextgrund::bezahlschranke));
    // the same page reached from an address without pdf goes on to the frame
    EXPECT_EQ(Rechenkern::volltextSchritt(b, {landing, "https://journals.example.org/article/x/full"}),
              lade("https://journals.example.org/pdf/x.pdf"));

    // after the landing page and two further pages no candidate is searched
    auto d = seite("https://journals.example.org/pdf/x");
    d.rahmen = {"https://journals.example.org/pdf/y.pdf"};
    const std::vector<std::string> drei{landing, "https://journals.example.org/a", "https://journals.example.org/pdf/x"};
    EXPECT_EQ(Rechenkern::volltextSchritt(d, drei), zeige(Volltextgrund::keinPdf));
    d.textanfang = "Purchase Access to this article";
    EXPECT_EQ(Rechenkern::volltextSchritt(d, drei), zeige(Volltextgrund::bezahlschranke));

    auto s = seite();
    s.status = 403;
    EXPECT_EQ(Rechenkern::volltextSchritt(s, {landing}), zeige(Volltextgrund::bezahlschranke));
    s.status = 200;
    EXPECT_EQ(Rechenkern::volltextSchritt(s, {landing}), zeige(Volltextgrund::keinPdf));
    s.textanfang = "Access through your institution";
    EXPECT_EQ(Rechenkern::volltextSchritt(s, {landing}), zeige(Volltextgrund::bezahlschranke));
    s.textanfang = "Jetzt KAUFEN";
    EXPECT_EQ(Rechenkern::volltextSchritt(s, {landing}), zeige(Volltextgrund::bezahlschranke));
    s.textanfang = "Jetzt \u212Aaufen";  // the Kelvin sign lowers to a plain k
    EXPECT_EQ(Rechenkern::volltextSchritt(s, {landing}), zeige(Volltextgrund::bezahlschranke));
}

TEST(VolltextBetrachter, OnlyTheOwnFrame) {
    const std::vector<std::string> geladen{"https://journals.example.org/toc", landing};
    auto b = seite();
    b.pdfAdresse = "https://journals.example.org/meta.pdf";
    b.verweise = {{"PDF", "https://journals.example.org/other-article.pdf"}};
    EXPECT_EQ(Rechenkern::volltextBetrachter(b, geladen), std::nullopt);

    b.rahmen = {"https://elsewhere.example.com/x.pdf", "http://journals.example.org/pdfjs/x"};
    EXPECT_EQ(Rechenkern::volltextBetrachter(b, geladen), std::optional<std::string>("https://journals.example.org/pdfjs/x"));

    auto gesperrt = b;
    gesperrt.sperrkopf = true;
    EXPECT_EQ(Rechenkern::volltextBetrachter(gesperrt, geladen), std::nullopt);
    auto anmeldung = b;
    anmeldung.adresse = "https://journals.example.org/login?next=x";
    anmeldung.rahmen = {"https://journals.example.org/pdfjs/x"};
    EXPECT_EQ(Rechenkern::volltextBetrachter(anmeldung, geladen), std::nullopt);

    // a frame that was the previous page is not offered again
    auto zurueck = seite();
    zurueck.rahmen = {"https://journals.example.org/toc.pdf"};
    EXPECT_EQ(Rechenkern::volltextBetrachter(zurueck, {"https://journals.example.org/toc.pdf", landing}), std::nullopt);
}

}  // namespace
