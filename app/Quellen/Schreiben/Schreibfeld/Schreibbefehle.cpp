// The writing field's keys, pointer and commands: list-aware Return and Tab
// through the kernel, the keys of pipe tables, the Escape chain, clicks and
// hovering on citation marks, the next citation for assistive technology,
// replacing one mark, a new typography, and the selection surface.
#include "Schreiben/Schreibfeld/Schreibfeld.hpp"

#include "Arbeitsplatz/Schreibsteuerung.hpp"
#include "Dienste/Ansage.hpp"
#include "LesewerftKern/Belege/Abbildungszeilen.hpp"
#include "LesewerftKern/Belege/Belegsuche.hpp"
#include "LesewerftKern/Belege/Einschuebe.hpp"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QQuickItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace {

constexpr QChar befehlObjekt(0xFFFC);

std::uint32_t befehlKernstelle(qint64 stelle) {
    return std::uint32_t(std::clamp<qint64>(stelle, 0, std::numeric_limits<std::uint32_t>::max()));
}

// One line of the text: its start, its content end (before the line feed)
// and the end including the line feed.
struct BefehlZeile {
    int anfang = 0;
    int inhaltEnde = 0;
    int ende = 0;
};

BefehlZeile befehlZeileBei(const QString& t, int stelle) {
    stelle = std::clamp(stelle, 0, int(t.size()));
    const int a = stelle == 0 ? 0 : int(t.lastIndexOf(QChar(0x0A), stelle - 1)) + 1;
    int e = int(t.indexOf(QChar(0x0A), stelle));
    if (e < 0) return {a, int(t.size()), int(t.size())};
    return {a, e, e + 1};
}

// The table row at an offset: the line and its cells (line coordinates);
// none when the line is no row or has no cells.
struct BefehlReihe {
    BefehlZeile zeile;
    QString text;
    std::vector<LesewerftKern::Spanne> zellen;
};

std::optional<BefehlReihe> befehlReihe(const QString& t, int stelle) {
    if (stelle < 0 || stelle > t.size()) return std::nullopt;
    const BefehlZeile z = befehlZeileBei(t, stelle);
    const QString text = t.mid(z.anfang, z.inhaltEnde - z.anfang);
    const auto zellen = LesewerftKern::tabellenzellen(text);
    if (!zellen || zellen->empty()) return std::nullopt;
    return BefehlReihe{z, text, *zellen};
}

}  // namespace

Schreibsteuerung* Schreibfeld::steuerung() const {
    if (losgeloest_) return nullptr;
    return qobject_cast<Schreibsteuerung*>(parent());
}

void Schreibfeld::selektiere(int von, int laenge) {
    if (von + laenge > imDokument()) fuelleFertig();
    waehle(von, von + laenge);
}

// ---- Keys

bool Schreibfeld::befehl(const QString& name) {
    Schreibsteuerung* s = steuerung();
    // an open "@" field takes its keys first
    if (s && s->belegtaste(this, name)) return true;
    if (name == QLatin1String("escape")) {
        if (s && s->kurzblick()) {
            s->schliesseKurzblick();
            return true;
        }
        if (s && s->kartenstand()) {
            s->escapeInKarte();
            return true;
        }
        if (beiEscape) {
            // not while an input method composes: the Escape is its own
            if (!setzt_) beiEscape();
            return true;
        }
        return false;
    }
    if (tabellentaste(name)) return true;
    const auto [von, laenge] = auswahl_;
    if (laenge != 0 || setzt_ || !dokument_) return false;
    const std::string text = letzterText_.toStdString();
    const std::uint32_t stelle = befehlKernstelle(von);
    std::optional<Rechenkern::Aenderung> a;
    if (name == QLatin1String("zeilenwechsel"))
        a = Rechenkern::zeilenwechsel(text, stelle);
    else if (name == QLatin1String("tab"))
        a = Rechenkern::einruecken(text, stelle, true);
    else if (name == QLatin1String("rueckTab"))
        a = Rechenkern::einruecken(text, stelle, false);
    else
        return false;
    if (!a || a->bis < a->von || qsizetype(a->bis) > letzterText_.size()) return false;
    // one step of its own, with the marks it moves
    if (int(a->bis) > imDokument()) fuelleFertig();
    const std::vector<std::shared_ptr<Marke>> marken = markenIn(int(a->von), int(a->bis));
    if (!ersetze(int(a->von), int(a->bis), QString::fromStdString(a->ersatz), marken)) return false;
    if (a->auswahlVon <= a->auswahlBis && qsizetype(a->auswahlBis) <= letzterText_.size())
        selektiere(int(a->auswahlVon), int(a->auswahlBis - a->auswahlVon));
    return true;
}

bool Schreibfeld::tabellentaste(const QString& befehl) {
    const bool tab = befehl == QLatin1String("tab");
    const bool rueck = befehl == QLatin1String("rueckTab");
    const bool zeilenwechsel = befehl == QLatin1String("zeilenwechsel");
    if ((!tab && !rueck && !zeilenwechsel) || setzt_ || !dokument_) return false;
    const int c = auswahl_.first;
    if (c > letzterText_.size()) return false;
    if (fuellt()) fuelleFertig();
    const QString& t = letzterText_;
    const std::optional<BefehlReihe> reihe = befehlReihe(t, c);
    if (!reihe) return false;

    const auto waehleZelle = [this](const BefehlReihe& r, const LesewerftKern::Spanne& z) {
        int anfang = r.zeile.anfang + int(z.von);
        const int laenge = int(z.bis - z.von);
        const QString& text = letzterText_;
        if (laenge == 0 && anfang > 1 && text[anfang - 1] == QLatin1Char(' ') && text[anfang - 2] == QLatin1Char(' '))
            --anfang;
        selektiere(anfang, laenge);
    };
    // an empty row below a row: the caret between the blanks of its first cell
    const auto neueZeile = [this](const BefehlReihe& unter) {
        const int ende = unter.zeile.inhaltEnde;
        QString zeile = QStringLiteral("\n|");
        for (std::size_t i = 0; i < unter.zellen.size(); ++i) zeile += QStringLiteral("  |");
        ersetze(ende, ende, zeile);
        selektiere(ende + 3, 0);
    };

    if (zeilenwechsel) {
        const bool folgt = reihe->zeile.ende > reihe->zeile.inhaltEnde && reihe->zeile.ende <= t.size() &&
                           befehlReihe(t, reihe->zeile.ende).has_value() && reihe->zeile.ende < t.size();
        if (!folgt) {
            const bool leer = std::all_of(reihe->zellen.begin(), reihe->zellen.end(),
                                          [](const LesewerftKern::Spanne& z) { return z.bis == z.von; });
            if (leer && !LesewerftKern::istTrennzeile(reihe->text)) {
                // an empty last row ends the table
                ersetze(reihe->zeile.anfang, reihe->zeile.inhaltEnde, QString());
                return true;
            }
        }
        neueZeile(*reihe);
        return true;
    }

    // the cell of the caret: unescaped pipes before it
    int n = 0;
    for (int i = reihe->zeile.anfang; i < c && i < reihe->zeile.inhaltEnde; ++i) {
        if (t[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (t[i] == QLatin1Char('|')) ++n;
    }
    const int zellen = int(reihe->zellen.size());
    const int k = std::min(std::max(n - 1, 0), zellen - 1);
    if (tab) {
        if (k < zellen - 1) {
            waehleZelle(*reihe, reihe->zellen[std::size_t(k + 1)]);
            return true;
        }
        BefehlReihe letzte = *reihe;
        int ab = reihe->zeile.ende;
        while (true) {
            if (ab >= t.size() || ab == reihe->zeile.inhaltEnde) break;
            const std::optional<BefehlReihe> naechste = befehlReihe(t, ab);
            if (!naechste) break;
            if (LesewerftKern::istTrennzeile(naechste->text)) {
                letzte = *naechste;
                if (naechste->zeile.ende == naechste->zeile.inhaltEnde) break;
                ab = naechste->zeile.ende;
                continue;
            }
            waehleZelle(*naechste, naechste->zellen.front());
            return true;
        }
        neueZeile(letzte);
        return true;
    }
    // Umschalt+Tab
    if (k > 0) {
        waehleZelle(*reihe, reihe->zellen[std::size_t(k - 1)]);
        return true;
    }
    int vor = reihe->zeile.anfang;
    while (vor > 0) {
        const std::optional<BefehlReihe> vorige = befehlReihe(t, vor - 1);
        if (!vorige) break;
        if (LesewerftKern::istTrennzeile(vorige->text)) {
            vor = vorige->zeile.anfang;
            continue;
        }
        waehleZelle(*vorige, vorige->zellen.back());
        break;
    }
    return true;
}

void Schreibfeld::getippt() {
    if (Schreibsteuerung* s = steuerung()) s->getipptOhneZeiger();
}

bool Schreibfeld::leertaste() {
    Schreibsteuerung* s = steuerung();
    if (!s || setzt_ || auswahl_.second != 1 || !marke(auswahl_.first)) return false;
    s->oeffneKurzblick(auswahl_.first, false);
    return true;
}

bool Schreibfeld::naechsterBeleg(bool zurueck) {
    const int von = auswahl_.first;
    int ziel = -1;
    if (zurueck) {
        const auto it = std::lower_bound(markenstellen_.begin(), markenstellen_.end(), von);
        for (auto r = std::make_reverse_iterator(it); r != markenstellen_.rend(); ++r)
            if (marken_[std::size_t(markenstellen_.rend() - r - 1)]) {
                ziel = *r;
                break;
            }
    } else {
        for (auto it = std::upper_bound(markenstellen_.begin(), markenstellen_.end(), von); it != markenstellen_.end();
             ++it)
            if (marken_[std::size_t(it - markenstellen_.begin())]) {
                ziel = *it;
                break;
            }
    }
    if (ziel < 0) return false;
    selektiere(ziel, 1);
    angesagt_ = ziel;
    Ansage::gemeinsam().sage(marke(ziel)->vorlesetext());
    return true;
}

// ---- Pointer

int Schreibfeld::druck(QPointF punkt, int modifiers, int klicks) {
    Schreibsteuerung* s = steuerung();
    if (s && s->belegfeld()) s->setzeBelegfeld(std::nullopt);
    const int stelle = markeUnter(punkt);
    const std::shared_ptr<Marke> m = stelle >= 0 ? marke(stelle) : nullptr;
    const int umschalter = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool verweis = m && LesewerftKern::verweisziel(m->beleg()).has_value();
    // Strg alone on a cross-reference follows it
    if (klicks == 1 && umschalter == Qt::ControlModifier && verweis) {
        if (s) {
            s->schliesseKarte(true, false);
            s->zeigeZiel(*LesewerftKern::verweisziel(m->beleg()));
        }
        return 2;
    }
    const bool geklickt = umschalter == 0 && m && !verweis;
    // a double-click on the mark whose card is open selects as usual
    if (klicks > 1 && geklickt && s && s->kartenstand() && s->kartenstand()->stelle == stelle) return 0;
    if (s) s->schliesseKarte(true, false);
    return geklickt && klicks == 1 ? 1 : 0;
}

void Schreibfeld::klickAufMarke(int stelle) {
    if (!marke(stelle)) return;
    selektiere(stelle + 1, 0);
    if (Schreibsteuerung* s = steuerung()) s->oeffneKarte(stelle);
}

void Schreibfeld::zeigerBei(QPointF punkt, bool drin) {
    const int stelle = drin ? markeUnter(punkt) : -1;
    const QRectF r = stelle >= 0 ? rahmen(stelle) : QRectF();
    if (r != markenrahmen_) {
        markenrahmen_ = r;
        emit markenrahmenGeaendert();
    }
    if (Schreibsteuerung* s = steuerung())
        s->zeigerUeberMarke(stelle >= 0 ? std::optional<int>(stelle) : std::nullopt, this, punkt);
}

// ---- Marks

std::optional<std::pair<int, std::shared_ptr<Marke>>> Schreibfeld::markeAnDerSchreibmarke() const {
    const auto [von, laenge] = auswahl_;
    if (laenge > 1) return std::nullopt;
    if (laenge == 1) {
        if (auto m = marke(von)) return std::make_pair(von, m);
        return std::nullopt;
    }
    if (auto m = marke(von)) return std::make_pair(von, m);
    if (auto m = marke(von - 1)) return std::make_pair(von - 1, m);
    return std::nullopt;
}

bool Schreibfeld::belegBearbeiten() {
    Schreibsteuerung* s = steuerung();
    const auto m = markeAnDerSchreibmarke();
    if (!s || !m) return false;
    s->oeffneKarte(m->first);
    return s->kartenstand().has_value();
}

bool Schreibfeld::ersetzeMarke(int an, const std::optional<Rechenkern::Beleg>& neu, const Rechenkern::Beleg& alt) {
    const std::shared_ptr<Marke> m = marke(an);
    if (!m || !LesewerftKern::belegSteht(m->beleg(), alt)) return false;
    if (!neu) return ersetze(an, an + 1, QString());
    // the new citation shows the old look until the next citation run
    auto ersatz = std::make_shared<Marke>(*neu, m->gesetzt(), m->zeichen(), m->kurzname(), m->schrift());
    return ersetze(an, an + 1, QString(befehlObjekt), {ersatz});
}

// ---- Split, focus, typography

void Schreibfeld::teile() {
    beendeEingabe();
    melde();
    if (beiTeilen) beiTeilen(blatt_, auswahl_.first);
}

bool Schreibfeld::nimmFokus() {
    QQuickItem* t = textqobjekt();
    if (!t || !t->window()) return false;
    t->forceActiveFocus();
    return true;
}

void Schreibfeld::setzeSatz(const Gestaltung::Schreibsatz& satz) {
    if (satz == stile_.satz()) return;
    stile_ = Satzstile(satz);
    if (!dokument_) {
        emit satzGeaendert();
        return;
    }
    eigeneFormate_ = true;
    dokument_->setDefaultFont(stile_.grund().schrift);
    QTextCursor c(dokument_);
    c.beginEditBlock();
    // every mark again in the new body font, with the same data
    for (std::size_t i = 0; i < marken_.size(); ++i) {
        const std::shared_ptr<Marke>& alt = marken_[i];
        if (!alt) continue;
        auto neu = std::make_shared<Marke>(alt->beleg(), alt->gesetzt(), alt->zeichen(), alt->kurzname(),
                                           stile_.grund().schrift);
        marken_[i] = neu;
        if (markenstellen_[i] >= imDokument()) continue;
        c.setPosition(markenstellen_[i]);
        c.setPosition(markenstellen_[i] + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(bildformat(neu));
    }
    // every block takes its style anew; faces follow where the lines are shown
    for (QTextBlock b = dokument_->begin(); b.isValid(); b = b.next()) b.setUserState(-1);
    eigeneFormate_ = false;
    setze(0, int(letzterText_.size()));
    c.endEditBlock();
    sichtbar(sichtOben_, sichtHoehe_);
    emit geladen();
    emit satzGeaendert();
}

// ---- Selection

void Schreibfeld::nachAuswahl() {
    Schreibsteuerung* s = steuerung();
    if (s) {
        s->belegfeldAuswahl(this);
        s->schliesseKurzblick();
    }
    legeAuswahl();
    // a screen reader hears the citation the caret arrives on (the text
    // holds only U+FFFC there)
    if (QAccessible::isActive()) {
        const auto m = markeAnDerSchreibmarke();
        const int stelle = m ? m->first : -1;
        if (stelle >= 0 && stelle != angesagt_) Ansage::gemeinsam().sage(m->second->vorlesetext());
        angesagt_ = stelle;
    }
}

void Schreibfeld::legeAuswahl() {
    QVariantList rahmen;
    const auto [von0, laenge0] = auswahl_;
    if (dokument_ && laenge0 > 0) {
        const int von = std::clamp(von0, 0, imDokument());
        const int bis = std::clamp(von0 + laenge0, von, imDokument());
        const double breite = dokument_->textWidth();
        auto* layout = dokument_->documentLayout();
        const double oben = sichtOben_ - sichtHoehe_ * 0.5;
        const double unten = sichtOben_ + sichtHoehe_ * 1.5;
        for (QTextBlock b = dokument_->findBlock(von); b.isValid() && b.position() <= bis; b = b.next()) {
            const QRectF br = layout->blockBoundingRect(b);
            if (br.bottom() < oben) continue;
            if (br.top() > unten) break;
            const QTextLayout* tl = b.layout();
            const QPointF ursprung = tl->position();
            for (int i = 0; i < tl->lineCount(); ++i) {
                const QTextLine z = tl->lineAt(i);
                const int za = b.position() + z.textStart();
                const int ze = za + z.textLength();
                const int a = std::max(von, za);
                const int e = std::min(bis, ze);
                // a row begins in the line only when the selection reaches into it
                if (e < a || (e == a && !(a == ze && bis > ze))) continue;
                double x0 = ursprung.x() + z.cursorToX(a - b.position());
                double x1 = bis > ze ? breite : ursprung.x() + z.cursorToX(e - b.position());
                // a row that starts at the line's start starts at the column
                // edge, never in the margin strip, and none reaches beyond
                // the column's right edge
                if (a == za && von < za) x0 = 48;
                x0 = std::max(x0, 48.0);
                x1 = std::min(x1, breite);
                if (x0 >= x1) continue;
                rahmen.append(QRectF(x0, ursprung.y() + z.y(), x1 - x0, z.height()));
            }
        }
    }
    if (rahmen != auswahlrahmen_) {
        auswahlrahmen_ = rahmen;
        emit auswahlrahmenGeaendert();
    }
}
