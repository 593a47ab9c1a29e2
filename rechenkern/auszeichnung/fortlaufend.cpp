// Reading a sheet while it is typed: the reading of `lies_blatt`, but at the
// cost of the edit. Every line is read on its own and kept with what its
// reading depended on: its bytes, whether the line before it is a numbered
// item, and the comments that reach into it. After an edit only the lines
// whose bytes changed are read again, and after them those whose number or
// comment state changed; the sheet's reading is then put together from the
// kept lines.
//
// What a line's reading cannot see on its own: a link reference definition
// on another line changes how the Markdown parser pairs brackets and
// emphasis. While any line could be such a definition the whole sheet is
// read instead; the kept lines stay current all the same.

#include <algorithm>
#include <cstring>
#include <memory>

#include "auszeichnung/lesung.hpp"
#include "auszeichnung/zaehlung.hpp"
#include "kern_typen.hpp"
#include "text/klassen.hpp"
#include "text/utf16.hpp"
#include "text/utf8.hpp"
#include "text/zahlen.hpp"

namespace rechenkern {

namespace {

using auszeichnung::Spanne;
using auszeichnung::Zk;

// A comment as one line sees it, relative to the line's start: a start
// before the line is -1, an end past the line is the line's length + 1.
struct Kommentarschnitt {
    std::int64_t von = 0;
    std::int64_t bis = 0;
    bool operator==(const Kommentarschnitt&) const = default;
};

// A marked range of one line with its order among ranges of equal extent:
// the whole sheet's reading sorts its ranges stably, in the order the kinds
// are collected (line markers, markup, emphasis, comments, footnotes, marks).
struct Rangbereich {
    Bereich bereich;
    std::uint8_t rang = 0;
};
constexpr std::uint8_t kommentarrang = 3;

struct Zeilenstand {
    // what the reading depended on
    std::size_t bytes = 0;
    bool nach_nummer_ein = false;
    std::vector<Kommentarschnitt> kommentare;
    bool gelesen = false;

    // the reading, UTF-16 offsets relative to the line's start
    std::uint32_t einheiten = 0;
    Absatzart art = Absatzart::Absatz;
    std::uint8_t stufe = 0;
    bool nach_nummer_aus = false;
    std::vector<Rangbereich> bereiche;  // without comments
    bool nichtleer = false;
    bool sichtbares = false;
    bool verweiskandidat = false;
    std::uint32_t woerter = 0;
    std::string gezeigt;
    std::string kennung;
};

// Whether a line could hold a link reference definition "[…]: …".
bool verweiskandidat(std::string_view z) {
    const std::size_t auf = z.find('[');
    if (auf == std::string_view::npos) return false;
    const std::size_t zu = z.find(']', auf + 1);
    return zu != std::string_view::npos && z.find(':', zu + 1) != std::string_view::npos;
}

void lies_zeile(std::string_view z, Zeilenstand& s) {
    const std::size_t n = z.size();
    std::vector<Spanne> kom;
    bool im_kommentar = false;
    for (const Kommentarschnitt& k : s.kommentare) {
        if (k.von < 0) im_kommentar = true;
        kom.push_back({static_cast<std::size_t>(std::max<std::int64_t>(k.von, 0)), static_cast<std::size_t>(k.bis)});
    }

    auszeichnung::Lesung l;
    l.kommentare = kom;
    Zk zk{0, 0, n, 0, Absatzart::Absatz};
    if (im_kommentar) {
        s.nach_nummer_aus = false;  // a line that begins inside a comment has no marker
    } else {
        const auszeichnung::Vorsatz v = auszeichnung::vorsatz(z, s.nach_nummer_ein);
        zk.art = v.art;
        zk.stufe = v.stufe;
        zk.inhalt = v.laenge;
        s.nach_nummer_aus = v.art == Absatzart::Nummeriert;
    }
    l.zeilen.push_back(zk);
    auszeichnung::lies_zeilen_inline(z, l);
    l.fussnoten = auszeichnung::fussnoten(z, kom);
    std::optional<auszeichnung::Kapitelkennwort> kennwort;
    if (zk.art == Absatzart::Ueberschrift) {
        kennwort = auszeichnung::kapitelkennwort(z, zk.inhalt, zk.bis);
        if (kennwort) l.zeichen.push_back({kennwort->titel_ende, kennwort->ende});
    }

    const std::vector<std::uint32_t> u16 = text::utf16_tafel(z);
    s.einheiten = u16[n];
    s.art = zk.art;
    s.stufe = zk.stufe;
    s.bereiche.clear();
    const auto bereich = [&](Bereichsart art, std::size_t von, std::size_t bis, std::uint8_t rang) {
        von = std::min(von, n);
        bis = std::min(bis, n);
        if (u16[von] < u16[bis]) s.bereiche.push_back({{art, u16[von], u16[bis]}, rang});
    };
    bereich(Bereichsart::Zeichen, zk.von, zk.inhalt, 0);
    for (const Spanne& sp : l.zeichen) bereich(Bereichsart::Zeichen, sp.von, sp.bis, 1);
    for (const auszeichnung::Hervorhebung& h : l.spannen) bereich(h.art, h.inhalt_von, h.inhalt_bis, 2);
    for (const Spanne& f : l.fussnoten) {
        bereich(Bereichsart::Fussnote, f.von, f.bis, 4);
        bereich(Bereichsart::Zeichen, f.von, f.von + 2, 4);
        bereich(Bereichsart::Zeichen, f.bis - 1, f.bis, 4);
    }
    for (std::size_t i = z.find(text::objekt_utf8); i != std::string_view::npos;
         i = z.find(text::objekt_utf8, i + 3)) {
        bereich(Bereichsart::Marke, i, i + 3, 5);
    }
    std::stable_sort(s.bereiche.begin(), s.bereiche.end(), [](const Rangbereich& a, const Rangbereich& b) {
        return a.bereich.von != b.bereich.von ? a.bereich.von < b.bereich.von : a.bereich.bis < b.bereich.bis;
    });

    const std::vector<std::uint8_t> m = auszeichnung::maske(n, l);
    const std::string sichtbar = auszeichnung::sichtbar(z, m, 0, n, false);
    s.nichtleer = false;
    for (std::size_t i = 0; i < n && !s.nichtleer;) {
        const text::Zeichen c = text::lies(z, i);
        if (m[i] != 2 && !text::leerraum(c.wert)) s.nichtleer = true;
        i += c.laenge;
    }

    Zaehlung zaehlung;
    auszeichnung::zaehle_sichtbar(sichtbar, zaehlung);
    s.woerter = zaehlung.woerter;

    s.sichtbares = false;
    for (std::size_t i = 0; i < sichtbar.size() && !s.sichtbares;) {
        const text::Zeichen c = text::lies(sichtbar, i);
        s.sichtbares = c.wert != text::objekt && !text::leerraum(c.wert);
        i += c.laenge;
    }
    s.gezeigt = auszeichnung::angezeigt(sichtbar);
    s.kennung = kennwort ? kennwort->kennung : "";
    s.verweiskandidat = verweiskandidat(z);
    s.gelesen = true;
}

std::size_t gemeinsam_vorne(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    constexpr std::size_t block = 4096;
    while (i + block <= n && std::memcmp(a.data() + i, b.data() + i, block) == 0) i += block;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

std::size_t gemeinsam_hinten(std::string_view a, std::string_view b, std::size_t hoechstens) {
    std::size_t i = 0;
    constexpr std::size_t block = 4096;
    while (i + block <= hoechstens &&
           std::memcmp(a.data() + a.size() - i - block, b.data() + b.size() - i - block, block) == 0) {
        i += block;
    }
    while (i < hoechstens && a[a.size() - 1 - i] == b[b.size() - 1 - i]) ++i;
    return i;
}

class Fortlaufend final : public Blattleser {
  public:
    Fortlaufend() { zeilen_.emplace_back(); }

    Blattbaum lies(const std::string& neu) override {
        uebernimm(neu);
        aktualisiere();
        if (kandidaten_ > 0) return lies_blatt(text_);
        return zusammen();
    }

  private:
    // Replaces the kept lines that the change from the old text touched by
    // unread lines of the new text.
    void uebernimm(const std::string& neu) {
        const std::size_t vorne = gemeinsam_vorne(text_, neu);
        if (vorne == text_.size() && vorne == neu.size()) return;
        const std::size_t hinten =
            gemeinsam_hinten(text_, neu, std::min(text_.size(), neu.size()) - vorne);
        const std::size_t alt_ende = text_.size() - hinten;

        std::size_t a = 0, b = 0, start = 0, a_start = 0, b_ende = 0;
        bool a_gefunden = false;
        for (std::size_t k = 0; k < zeilen_.size(); ++k) {
            const std::size_t ende = start + zeilen_[k].bytes;
            if (!a_gefunden && ende >= vorne) {
                a = k;
                a_start = start;
                a_gefunden = true;
            }
            if (a_gefunden && ende >= alt_ende) {
                b = k;
                b_ende = ende;
                break;
            }
            start = ende + 1;
        }
        const std::size_t neu_ende = b_ende + neu.size() - text_.size();

        std::vector<Zeilenstand> frisch;
        std::size_t von = a_start;
        while (true) {
            const std::size_t nl = neu.find('\n', von);
            const std::size_t bis = (nl == std::string::npos || nl > neu_ende) ? neu_ende : nl;
            Zeilenstand s;
            s.bytes = bis - von;
            frisch.push_back(std::move(s));
            if (bis == neu_ende) break;
            von = bis + 1;
        }
        for (std::size_t k = a; k <= b; ++k) kandidaten_ -= zeilen_[k].verweiskandidat ? 1 : 0;
        zeilen_.erase(zeilen_.begin() + static_cast<std::ptrdiff_t>(a), zeilen_.begin() + static_cast<std::ptrdiff_t>(b) + 1);
        zeilen_.insert(zeilen_.begin() + static_cast<std::ptrdiff_t>(a), std::make_move_iterator(frisch.begin()),
                       std::make_move_iterator(frisch.end()));
        text_ = neu;
    }

    // Reads every line that is new or whose number or comment state changed.
    void aktualisiere() {
        kommentare_ = auszeichnung::kommentare(text_);
        std::vector<Kommentarschnitt> schnitt;
        std::size_t c = 0;
        bool nach_nummer = false;
        std::size_t start = 0;
        for (Zeilenstand& s : zeilen_) {
            const std::size_t ende = start + s.bytes;
            while (c < kommentare_.size() && kommentare_[c].bis <= start) ++c;
            schnitt.clear();
            for (std::size_t j = c; j < kommentare_.size() && kommentare_[j].von <= ende; ++j) {
                const auto ls = static_cast<std::int64_t>(start);
                schnitt.push_back({std::max<std::int64_t>(static_cast<std::int64_t>(kommentare_[j].von) - ls, -1),
                                   std::min<std::int64_t>(static_cast<std::int64_t>(kommentare_[j].bis) - ls,
                                                          static_cast<std::int64_t>(s.bytes) + 1)});
            }
            if (!s.gelesen || s.nach_nummer_ein != nach_nummer || s.kommentare != schnitt) {
                if (s.gelesen && s.verweiskandidat) --kandidaten_;
                s.nach_nummer_ein = nach_nummer;
                s.kommentare = schnitt;
                lies_zeile(std::string_view(text_).substr(start, s.bytes), s);
                if (s.verweiskandidat) ++kandidaten_;
            }
            nach_nummer = s.nach_nummer_aus;
            start = ende + 1;
        }
    }

    Blattbaum zusammen() const {
        Blattbaum baum;
        bool stufe_gesetzt = false;
        bool anfang_gesetzt = false;
        std::string ausschnitt;
        std::uint32_t woerter = 0;
        std::size_t c = 0;
        std::size_t start = 0;
        std::uint32_t einheit = 0;
        std::size_t bereichszahl = 0;
        for (const Zeilenstand& s : zeilen_) bereichszahl += s.bereiche.size();
        baum.zeilen.reserve(zeilen_.size());
        baum.bereiche.reserve(bereichszahl + kommentare_.size());

        for (const Zeilenstand& s : zeilen_) {
            const std::size_t ende = start + s.bytes;
            baum.zeilen.push_back({s.art, s.stufe, einheit, einheit + s.einheiten});

            // the line's ranges with the comments that begin in it
            auto eigene = s.bereiche.begin();
            while (c < kommentare_.size() && kommentare_[c].von < ende) {
                const Bereich k = kommentarbereich(kommentare_[c], start, einheit);
                ++c;
                if (k.von >= k.bis) continue;
                while (eigene != s.bereiche.end()) {
                    const std::uint32_t von = eigene->bereich.von + einheit;
                    const std::uint32_t bis = eigene->bereich.bis + einheit;
                    const bool davor =
                        von < k.von || (von == k.von && (bis < k.bis || (bis == k.bis && eigene->rang < kommentarrang)));
                    if (!davor) break;
                    baum.bereiche.push_back({eigene->bereich.art, von, bis});
                    ++eigene;
                }
                baum.bereiche.push_back(k);
            }
            for (; eigene != s.bereiche.end(); ++eigene) {
                baum.bereiche.push_back({eigene->bereich.art, eigene->bereich.von + einheit, eigene->bereich.bis + einheit});
            }

            const bool ueberschrift = s.art == Absatzart::Ueberschrift;
            if (!stufe_gesetzt && s.nichtleer) {
                stufe_gesetzt = true;
                baum.stufe = ueberschrift ? s.stufe : 0;
            }
            woerter = text::plus_begrenzt(woerter, s.woerter);
            if (ueberschrift) baum.ueberschriften.push_back({s.stufe, s.gezeigt, einheit, s.kennung});
            bool in_ausschnitt = !ueberschrift;
            if (!anfang_gesetzt) {
                if (s.sichtbares) {
                    anfang_gesetzt = true;
                    baum.anfang = auszeichnung::gekuerzt(s.gezeigt, 60);
                    in_ausschnitt = !ueberschrift && baum.stufe != 0;
                } else {
                    in_ausschnitt = false;
                }
            }
            if (in_ausschnitt && ausschnitt.size() <= 1200 && !s.gezeigt.empty()) {
                if (!ausschnitt.empty()) ausschnitt += ' ';
                ausschnitt += s.gezeigt;
            }
            start = ende + 1;
            einheit += s.einheiten + 1;
        }
        baum.woerter = woerter;
        baum.ausschnitt = auszeichnung::gekuerzt(ausschnitt, 300);
        return baum;
    }

    // A comment's range in UTF-16 units: it starts in the line at `start`
    // (whose first unit is `einheit`) and ends in the same or a later line.
    Bereich kommentarbereich(const Spanne& k, std::size_t start, std::uint32_t einheit) const {
        const std::string_view t(text_);
        const auto von = static_cast<std::uint32_t>(einheit + text::utf16_laenge(t.substr(start, k.von - start)));
        // The end lies after a ">", so counting from the comment's start
        // never splits a character.
        const auto bis = static_cast<std::uint32_t>(von + text::utf16_laenge(t.substr(k.von, k.bis - k.von)));
        return {Bereichsart::Kommentar, von, bis};
    }

    std::string text_;
    std::vector<Zeilenstand> zeilen_;
    std::vector<Spanne> kommentare_;
    std::size_t kandidaten_ = 0;
};

}  // namespace

std::unique_ptr<Blattleser> Blattleser::neu() { return std::make_unique<Fortlaufend>(); }

}  // namespace rechenkern
