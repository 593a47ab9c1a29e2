// Full-text fetching: what an automatic attempt does after each loaded page,
// which PDF frame the visible page opens after a click, and the brake that
// keeps the application from hammering one publisher.

#include "kern_typen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern {

namespace {

constexpr std::array<std::string_view, 5> pruefzeichen{
    "just a moment", "einen moment", "are you a robot", "captcha", "access denied"};
constexpr std::array<std::string_view, 5> anmeldezeichen{"/login", "idp.", "/sso/", "sso.", "shibboleth"};
constexpr std::array<std::string_view, 5> bezahlzeichen{
    "buy now", "purchase access", "get access", "access through your institution", "kaufen"};
// Supplements, figures, flyers and enhanced readers are PDFs too, but not the article.
constexpr std::array<std::string_view, 5> fremde_pdfs{"flyer", "supp", "figure", "guideline", "epdf"};

bool enthaelt(std::string_view text, std::string_view wort) {
    return text::klein(text).find(wort) != std::string::npos;
}

template <std::size_t N>
bool enthaelt_eines(std::string_view text, const std::array<std::string_view, N>& woerter) {
    const std::string gesenkt = text::klein(text);
    return std::any_of(woerter.begin(), woerter.end(),
                       [&](std::string_view wort) { return gesenkt.find(wort) != std::string::npos; });
}

struct Adressteile {
    std::string host;
    std::string pfad;
};

Adressteile zerlege(std::string_view adresse) {
    std::string_view rest = adresse;
    if (const auto schema = rest.find("://"); schema != std::string_view::npos) {
        rest.remove_prefix(schema + 3);
    }
    const auto autoritaet_ende = rest.find_first_of("/?#");
    std::string_view autoritaet = rest.substr(0, autoritaet_ende);
    std::string_view danach = autoritaet_ende == std::string_view::npos ? std::string_view{} : rest.substr(autoritaet_ende);
    if (const auto at = autoritaet.rfind('@'); at != std::string_view::npos) {
        autoritaet.remove_prefix(at + 1);
    }
    const std::string_view host = autoritaet.substr(0, autoritaet.find(':'));
    const std::string_view pfad = danach.substr(0, danach.find_first_of("?#"));
    return {text::klein(host), text::klein(pfad)};
}

bool enthalten_in(const std::vector<std::string>& liste, std::string_view adresse) {
    return std::find(liste.begin(), liste.end(), adresse) != liste.end();
}

// The form in which a candidate may be loaded, or nothing when it must not:
// no supplement, nothing loaded before in this attempt, only web addresses,
// and always over https.
std::optional<std::string> zulaessig(std::string_view kandidat, const Seitenbefund& befund,
                                     const std::vector<std::string>& geladen) {
    const std::string_view adresse = text::getrimmt(kandidat);
    if (enthaelt_eines(adresse, fremde_pdfs) || enthalten_in(geladen, adresse)) {
        return std::nullopt;
    }
    std::string sicher;
    if (adresse.substr(0, 7) == "http://") {
        sicher = "https://" + std::string(adresse.substr(7));
    } else if (adresse.substr(0, 8) == "https://") {
        sicher = std::string(adresse);
    } else {
        return std::nullopt;
    }
    if (sicher == befund.adresse || enthalten_in(geladen, sicher)) {
        return std::nullopt;
    }
    return sicher;
}

// Frames on the page's own host only: a frame from elsewhere is an
// advertisement or another article, not this one.
std::optional<std::string> rahmen_kandidat(const Seitenbefund& befund, const std::vector<std::string>& geladen) {
    const std::string host = zerlege(befund.adresse).host;
    for (const std::string& rahmen : befund.rahmen) {
        if (!enthaelt(rahmen, "pdf") || zerlege(rahmen).host != host) {
            continue;
        }
        if (auto adresse = zulaessig(rahmen, befund, geladen)) {
            return adresse;
        }
    }
    return std::nullopt;
}

std::optional<Volltextgrund> gesperrt_oder_anmeldung(const Seitenbefund& befund) {
    if (befund.sperrkopf || enthaelt_eines(befund.titel, pruefzeichen) ||
        enthaelt_eines(befund.textanfang, pruefzeichen)) {
        return Volltextgrund::Sperre;
    }
    if (enthaelt_eines(befund.adresse, anmeldezeichen)) {
        return Volltextgrund::Anmeldung;
    }
    return std::nullopt;
}

Volltextschritt zeige(Volltextgrund grund) {
    return Volltextschritt{Volltextschritt::Zeige{grund}};
}

std::int64_t alter(std::int64_t jetzt, std::int64_t zeit) {
    std::int64_t differenz = 0;
    if (__builtin_sub_overflow(jetzt, zeit, &differenz)) {
        return zeit < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return differenz;
}

}  // namespace

Volltextschritt volltext_schritt(const Seitenbefund& befund, const std::vector<std::string>& geladen) {
    if (const auto grund = gesperrt_oder_anmeldung(befund)) {
        return zeige(*grund);
    }
    const std::size_t n = geladen.size();
    // A PDF address that lands on a page without PDF is the publisher's paywall.
    if (n >= 2 && zerlege(geladen.back()).pfad.find("pdf") != std::string::npos &&
        zerlege(befund.adresse).pfad.find("pdf") == std::string::npos) {
        return zeige(Volltextgrund::Bezahlschranke);
    }
    // Two further pages after the landing page are enough; beyond that the
    // attempt only wanders around the publisher's site.
    if (n >= 3) {
        return zeige(enthaelt_eines(befund.textanfang, bezahlzeichen) ? Volltextgrund::Bezahlschranke
                                                                     : Volltextgrund::KeinPdf);
    }
    // The meta PDF address is trusted on the landing page only.
    if (n == 1 && befund.pdf_adresse) {
        if (auto adresse = zulaessig(*befund.pdf_adresse, befund, geladen)) {
            return Volltextschritt{Volltextschritt::Lade{*adresse}};
        }
    }
    if (auto adresse = rahmen_kandidat(befund, geladen)) {
        return Volltextschritt{Volltextschritt::Lade{*adresse}};
    }
    // A page that names its PDF in the meta element is not searched for links.
    if (!befund.pdf_adresse) {
        const std::string host = zerlege(befund.adresse).host;
        for (const Verweis& verweis : befund.verweise) {
            if (!enthaelt(verweis.text, "pdf")) {
                continue;
            }
            const Adressteile ziel = zerlege(verweis.adresse);
            const bool pdf_pfad = ziel.pfad.find("/pdf") != std::string::npos ||
                                  (ziel.pfad.size() >= 4 && ziel.pfad.compare(ziel.pfad.size() - 4, 4, ".pdf") == 0);
            if (!pdf_pfad || ziel.host != host) {
                continue;
            }
            if (auto adresse = zulaessig(verweis.adresse, befund, geladen)) {
                return Volltextschritt{Volltextschritt::Lade{*adresse}};
            }
        }
    }
    if (befund.status == 403 || enthaelt_eines(befund.textanfang, bezahlzeichen)) {
        return zeige(Volltextgrund::Bezahlschranke);
    }
    return zeige(Volltextgrund::KeinPdf);
}

std::optional<std::string> volltext_betrachter(const Seitenbefund& befund, const std::vector<std::string>& geladen) {
    // After the user's click only the page's own frame opens: a link could be
    // another article's PDF, on a table of contents for instance.
    if (gesperrt_oder_anmeldung(befund)) {
        return std::nullopt;
    }
    return rahmen_kandidat(befund, geladen);
}

Bremse volltext_bremse(const std::vector<Abruf>& verlauf, const std::string& verlag, std::int64_t jetzt) {
    constexpr std::int64_t stunde = 3600;
    constexpr std::int64_t abstand = 5;
    constexpr std::size_t hoechstens_je_stunde = 20;

    std::size_t in_der_stunde = 0;
    bool gesperrt = false;
    std::optional<std::int64_t> juengstes;
    for (const Abruf& abruf : verlauf) {
        if (abruf.verlag != verlag) {
            continue;
        }
        const std::int64_t a = alter(jetzt, abruf.zeit);
        if (a < stunde) {
            ++in_der_stunde;
            gesperrt = gesperrt || abruf.gesperrt;
        }
        // A fetch stamped after now is as fresh as one of this very second.
        const std::int64_t a_ab_null = std::max<std::int64_t>(a, 0);
        juengstes = juengstes ? std::min(*juengstes, a_ab_null) : a_ab_null;
    }
    // A publisher that blocked us or was asked often lately is left to the user.
    if (gesperrt || in_der_stunde >= hoechstens_je_stunde) {
        return Bremse{Bremse::NurSichtbar{}};
    }
    if (juengstes && *juengstes < abstand) {
        return Bremse{Bremse::Warte{static_cast<std::uint32_t>(abstand - *juengstes)}};
    }
    return Bremse{Bremse::Frei{}};
}

}  // namespace rechenkern
