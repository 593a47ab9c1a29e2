// Handing appraisals and the evidence table on: the whole appraisal as plain
// text and as an RTF document, the short verdict lines that lists show, the
// evidence table as tab-separated text and as one RTF table, a citation
// without the brackets that enclose it as a whole, and the one RTF escaping,
// handed to the core for what it copies out.

#include "kern_typen.hpp"
#include "tabelle/rtf.hpp"
#include "text/klassen.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace rechenkern {

namespace {

// The kind of a line of the appraisal document decides its RTF paragraph.
enum class Zeilenart { Kopf, Frage, Text };

struct Dokumentzeile {
    Zeilenart art;
    std::vector<Textstueck> stuecke;
};

using Block = std::vector<Dokumentzeile>;

Dokumentzeile schlichte_zeile(Zeilenart art, std::string text) {
    return Dokumentzeile{art, {Textstueck{std::move(text), false, false}}};
}

std::string getrimmt_kopie(std::string_view s) { return std::string(text::getrimmt(s)); }

const Antwortwahl* wahl_mit(const std::vector<Antwortwahl>& wahlen, const std::optional<std::string>& kennung) {
    if (!kennung) return nullptr;
    for (const Antwortwahl& w : wahlen)
        if (w.kennung == *kennung) return &w;
    return nullptr;
}

// The answer a document shows for a question: the last one given for its
// number.
const Antwort* letzte_antwort(const Bewertungsinhalt& inhalt, const std::string& nummer) {
    for (auto it = inhalt.antworten.rbegin(); it != inhalt.antworten.rend(); ++it)
        if (it->nummer == nummer) return &*it;
    return nullptr;
}

std::string antwortzeile(const Bogen& bogen, const Antwort* antwort) {
    const std::string grund = antwort ? getrimmt_kopie(antwort->begruendung) : std::string();
    if (bogen.antworten.empty()) return grund.empty() ? "Noch nicht beantwortet." : grund;
    const Antwortwahl* wahl = antwort ? wahl_mit(bogen.antworten, antwort->urteil) : nullptr;
    std::string zeile = wahl ? wahl->titel + "." : "Noch nicht beantwortet.";
    if (!grund.empty()) zeile += " " + grund;
    return zeile;
}

std::vector<Block> bloecke(const Bogen& bogen, const Bewertungsinhalt& inhalt, const std::vector<Textstueck>& beleg,
                           const Steckbrief& steckbrief) {
    std::vector<Block> alle;
    Block erster;
    erster.push_back(schlichte_zeile(Zeilenart::Kopf, bogen.name + " (Fassung " + bogen.fassung + ")"));
    if (!beleg.empty()) erster.push_back(Dokumentzeile{Zeilenart::Text, beleg});
    const std::pair<const char*, const std::string*> felder[] = {
        {"Design", &steckbrief.design},
        {"Setting", &steckbrief.setting},
        {"Teilnehmende", &steckbrief.teilnehmende},
        {"Maßnahme", &steckbrief.massnahme},
        {"Ergebnis", &steckbrief.ergebnis},
    };
    for (const auto& [etikett, wert] : felder) {
        const std::string w = getrimmt_kopie(*wert);
        if (!w.empty()) erster.push_back(schlichte_zeile(Zeilenart::Text, std::string(etikett) + ": " + w));
    }
    alle.push_back(std::move(erster));

    for (const Bogenabschnitt& abschnitt : bogen.abschnitte) {
        Block block;
        if (!abschnitt.titel.empty()) block.push_back(schlichte_zeile(Zeilenart::Kopf, abschnitt.titel));
        for (const Bogenfrage& frage : abschnitt.fragen) {
            block.push_back(schlichte_zeile(Zeilenart::Frage, frage.text ? frage.nummer + " " + *frage.text : frage.bezeichnung));
            block.push_back(schlichte_zeile(Zeilenart::Text, antwortzeile(bogen, letzte_antwort(inhalt, frage.nummer))));
        }
        alle.push_back(std::move(block));
    }

    const std::string gesamtgrund = getrimmt_kopie(inhalt.gesamt_begruendung);
    if (bogen.gesamturteil || !gesamtgrund.empty()) {
        Block letzter;
        letzter.push_back(schlichte_zeile(Zeilenart::Kopf, "Gesamturteil"));
        std::string zeile;
        if (bogen.gesamturteil) {
            const Antwortwahl* wahl = wahl_mit(bogen.gesamturteil->antworten, inhalt.gesamturteil);
            zeile = wahl ? bogen.gesamturteil->titel + ": " + wahl->titel + "."
                         : bogen.gesamturteil->titel + ": noch offen.";
            if (!gesamtgrund.empty()) zeile += " " + gesamtgrund;
        } else {
            zeile = gesamtgrund;
        }
        letzter.push_back(schlichte_zeile(Zeilenart::Text, std::move(zeile)));
        alle.push_back(std::move(letzter));
    }
    return alle;
}

// Column weights of the evidence table: the study, the five profile fields,
// then the own columns, then the appraisal.
constexpr std::uint32_t BREITE_TWIPS = 9071;  // 16 cm

std::vector<std::uint32_t> kanten(std::size_t eigene) {
    std::vector<std::uint32_t> gewichte = {16, 12, 12, 14, 14, 16};
    for (std::size_t i = 0; i < eigene; ++i) gewichte.push_back(12);
    gewichte.push_back(16);
    std::uint64_t summe = 0;
    for (std::uint32_t g : gewichte) summe += g;
    std::vector<std::uint32_t> aus;
    std::uint64_t lauf = 0;
    for (std::uint32_t g : gewichte) {
        lauf += g;
        // Rounded to the nearest twip, halves away from zero, in whole numbers.
        aus.push_back(static_cast<std::uint32_t>((2 * lauf * BREITE_TWIPS + summe) / (2 * summe)));
    }
    return aus;
}

}  // namespace

std::string rtf_maske(const std::string& text) { return tabelle::maske(text); }

std::vector<Textstueck> beleg_ohne_klammern(const std::vector<Textstueck>& beleg) {
    const std::string ganz = tabelle::klartext(beleg);
    const std::string_view vorne = text::vorne_getrimmt(ganz);
    const std::string_view kern = text::hinten_getrimmt(vorne);
    if (kern.size() < 2) return beleg;
    const std::size_t anfang = ganz.size() - vorne.size();
    const std::size_t ende = anfang + kern.size();
    const char auf = ganz[anfang];
    const char zu = auf == '(' ? ')' : auf == '[' ? ']' : '\0';
    if (zu == '\0' || ganz[ende - 1] != zu) return beleg;
    // The first bracket must close at the very end, not earlier: "(a) und (b)"
    // keeps its brackets. Brackets are ASCII, so bytes can be walked.
    int tiefe = 0;
    for (std::size_t i = anfang; i < ende; ++i) {
        if (ganz[i] == auf) ++tiefe;
        if (ganz[i] == zu && --tiefe == 0 && i != ende - 1) return beleg;
    }
    if (tiefe != 0) return beleg;

    const std::size_t weg1 = anfang, weg2 = ende - 1;
    std::vector<Textstueck> aus;
    std::size_t stelle = 0;
    for (const Textstueck& s : beleg) {
        Textstueck neu{std::string(), s.kursiv, s.fett};
        for (char c : s.text) {
            if (stelle != weg1 && stelle != weg2) neu.text += c;
            ++stelle;
        }
        if (!neu.text.empty()) aus.push_back(std::move(neu));
    }
    return aus;
}

std::vector<std::string> bewertung_kurz(const Bogen& bogen, const Bewertungsinhalt& inhalt) {
    std::vector<std::string> zeilen;
    if (bogen.gesamturteil)
        if (const Antwortwahl* wahl = wahl_mit(bogen.gesamturteil->antworten, inhalt.gesamturteil))
            zeilen.push_back(bogen.gesamturteil->titel + ": " + wahl->titel);
    const Auszaehlung a = zaehle_aus(bogen, inhalt);
    zeilen.push_back(a.vollstaendig ? a.text
                                    : std::to_string(a.beantwortet) + " von " + std::to_string(a.fragen) + " beantwortet");
    zeilen.push_back(bogen.name);
    return zeilen;
}

Weitergabetext bewertung_weitergabe(const Bogen& bogen, const Bewertungsinhalt& inhalt,
                                    const std::vector<Textstueck>& beleg, const Steckbrief& steckbrief) {
    const std::vector<Block> alle = bloecke(bogen, inhalt, beleg, steckbrief);
    std::vector<std::string> blocktexte;
    std::string rtf(tabelle::KOPF);
    rtf += '\n';
    for (const Block& block : alle) {
        std::vector<std::string> zeilen;
        for (const Dokumentzeile& z : block) {
            zeilen.push_back(tabelle::klartext(z.stuecke));
            const std::string r = tabelle::rtf_stuecke(z.stuecke);
            switch (z.art) {
                case Zeilenart::Kopf: rtf += "\\pard\\sb240\\sa120\\b " + r + "\\b0\\par\n"; break;
                case Zeilenart::Frage: rtf += "\\pard\\sa0 " + r + "\\par\n"; break;
                case Zeilenart::Text: rtf += "\\pard\\sa120 " + r + "\\par\n"; break;
            }
        }
        blocktexte.push_back(text::verbunden(zeilen, "\n"));
    }
    rtf += '}';
    return Weitergabetext{text::verbunden(blocktexte, "\n\n"), std::move(rtf)};
}

Weitergabetext evidenztabelle_weitergabe(const std::vector<Tabellenzeile>& zeilen,
                                         const std::vector<std::string>& eigene_spalten) {
    std::vector<std::string> koepfe = {"Studie", "Design", "Setting", "Teilnehmende", "Maßnahme", "Ergebnis"};
    koepfe.insert(koepfe.end(), eigene_spalten.begin(), eigene_spalten.end());
    koepfe.push_back("Bewertung");

    const auto zelle = [](const std::string& s) { return tabelle::normiert(s, " ", " "); };
    std::vector<std::string> textzeilen = {text::verbunden(koepfe, "\t")};
    std::vector<std::vector<std::string>> rtf_zeilen;
    for (const Tabellenzeile& z : zeilen) {
        const Steckbrief& s = z.steckbrief;
        const std::string* profil[] = {&s.design, &s.setting, &s.teilnehmende, &s.massnahme, &s.ergebnis};
        std::vector<std::string> t = {zelle(tabelle::klartext(z.beleg))};
        std::vector<std::string> r = {tabelle::rtf_stuecke(z.beleg)};
        for (const std::string* feld : profil) {
            t.push_back(zelle(*feld));
            r.push_back(tabelle::maske(*feld));
        }
        for (std::size_t i = 0; i < eigene_spalten.size(); ++i) {
            const std::string wert = i < z.eigene.size() ? z.eigene[i] : std::string();
            t.push_back(zelle(wert));
            r.push_back(tabelle::maske(wert));
        }
        if (z.bewertung.empty()) {
            t.push_back("noch nicht bewertet");
            r.push_back("noch nicht bewertet");
        } else {
            t.push_back(zelle(text::verbunden(z.bewertung, "; ")));
            std::vector<std::string> masken;
            for (const std::string& b : z.bewertung) masken.push_back(tabelle::maske(b));
            r.push_back(text::verbunden(masken, "\\line "));
        }
        textzeilen.push_back(text::verbunden(t, "\t"));
        rtf_zeilen.push_back(std::move(r));
    }
    std::string rtf(tabelle::KOPF);
    rtf += '\n';
    rtf += tabelle::rtf_tabelle(kanten(eigene_spalten.size()), koepfe, rtf_zeilen);
    rtf += "\\pard\\par}";
    return Weitergabetext{text::verbunden(textzeilen, "\n"), std::move(rtf)};
}

}  // namespace rechenkern
