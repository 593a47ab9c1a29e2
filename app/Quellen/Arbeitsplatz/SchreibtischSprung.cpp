// The list views of the work in place of a sheet, jumps to a citation, a
// quotation and the target of a cross-reference, the caret mark, and the
// interview quotations of the text.
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "Dienste/Probehaken.hpp"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

using namespace LesewerftKern;

namespace {

// The interview quotation source: abbreviation, "Z." and a line or a range
// with an en dash or a hyphen. Compiled once; none when it cannot be.
const icu::RegexPattern* interviewmuster() {
    static const std::unique_ptr<icu::RegexPattern> muster = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError pe;
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
            "\\(([^\\s(),;]{1,12}), Z\\. (\\d{1,5})(?:[\\u2013-](\\d{1,5}))?\\)");
        std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(text, 0, pe, status));
        if (U_FAILURE(status)) p.reset();
        return p;
    }();
    return muster.get();
}

QString sprungText(const icu::UnicodeString& s) {
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

}  // namespace

void Schreibtisch::setzeVerzeichnis(bool an, bool inhalt) {
    if (an) {
        const QSet<QString> neu = {inhalt ? QStringLiteral("inhaltsverzeichnis") : QStringLiteral("literatur")};
        const bool anders = zeigtInhalt_ != inhalt || !zeigtVerzeichnis_;
        zeigtInhalt_ = inhalt;
        zeigtVerzeichnis_ = true;
        if (auswahl_ != neu) {
            auswahl_ = neu;
            emit auswahlGeaendert();
        }
        if (anders) {
            emit verzeichnisGeaendert();
            emit pfadGeaendert();
        }
        return;
    }
    const bool war = zeigtVerzeichnis_;
    const bool anders = zeigtVerzeichnis_ || zeigtInhalt_;
    zeigtInhalt_ = false;
    zeigtVerzeichnis_ = false;
    if (war && (auswahl_.contains(QStringLiteral("literatur")) || auswahl_.contains(QStringLiteral("inhaltsverzeichnis")))) {
        auswahl_ = gewaehlt_ ? QSet<QString>{*gewaehlt_} : QSet<QString>{};
        emit auswahlGeaendert();
    }
    if (anders) {
        emit verzeichnisGeaendert();
        emit pfadGeaendert();
    }
}

void Schreibtisch::zeigeBeleg(const QString& quelle, const QString& blatt) {
    if (ungeladen_.contains(blatt)) return;
    const Textblatt* b = finde(blatt);
    if (!b) return;
    setzeVerzeichnis(false, false);
    setzeGewaehlt(blatt);
    Feldzugang* f = feld(*b);
    if (!f) return;
    for (const Feldzugang::Markenort& m : f->marken(0, int(f->letzterText().size()))) {
        for (const auto& teil : m.beleg.teile) {
            const QString k = QString::fromStdString(teil.kennung);
            if (aufgeloest_.value(k, k) == quelle) {
                setzeMarke(blatt, m.stelle, 1, false);
                return;
            }
        }
    }
    setzeMarke(blatt, 0, 0, false);
}

void Schreibtisch::zeigeZitat(const QString& blatt, const QString& kuerzel, int von, int bis) {
    oeffne(blatt);
    const Textblatt* b = finde(blatt);
    if (!b) return;
    Feldzugang* f = feld(*b);
    if (!f) return;
    for (const Interviewbeleg& z : interviewbelege(f->letzterText())) {
        if (z.kuerzel == kuerzel && z.von <= bis && z.bis >= von) {
            setzeMarke(blatt, z.stelle, z.laenge, true);
            return;
        }
    }
}

void Schreibtisch::zeigeZiel(const QString& kennung) {
    const Einschubzeile* zeile = nullptr;
    for (const Einschubzeile& z : einschuebe_)
        if (z.kennung && *z.kennung == kennung) {
            zeile = &z;
            break;
        }
    std::optional<std::pair<Feldzugang*, Einschubzeile>> gefunden;
    if (zeile) gefunden = jetzt(*zeile);
    if (!gefunden) {
        if (rueckrufe_.zeige) rueckrufe_.zeige(QStringLiteral("Das Ziel dieses Verweises gibt es nicht mehr."));
        return;
    }
    const QString blatt = gefunden->second.blatt;
    setzeVerzeichnis(false, false);
    setzeGewaehlt(blatt);
    setzeMarke(blatt, int(gefunden->second.kennzeile.value_or(gefunden->second.von)), 0, false);
    // the keyboard focus goes with the shown field (the host view takes it
    // when the controller shows the field); a probe in the background
    // leaves the windows alone
}

std::optional<Schreibtisch::Markenstelle> Schreibtisch::marke() const {
    if (!gewaehlt_) return std::nullopt;
    Feldzugang* f = steuerung_->gezeigt();
    if (!f || f->blatt() != *gewaehlt_) return std::nullopt;
    const auto [von, laenge] = f->auswahl();
    return Markenstelle{*gewaehlt_, von, laenge};
}

std::vector<Schreibtisch::Interviewbeleg> Schreibtisch::interviewbelege(const QString& text) {
    std::vector<Interviewbeleg> ergebnis;
    const icu::RegexPattern* muster = interviewmuster();
    if (!muster) return ergebnis;
    const icu::UnicodeString u(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(muster->matcher(u, status));
    if (U_FAILURE(status)) return ergebnis;
    while (m->find(status) && U_SUCCESS(status)) {
        bool ok = false;
        const int erste = sprungText(m->group(2, status)).toInt(&ok);
        if (!ok) continue;
        int letzte = erste;
        if (m->start(3, status) >= 0) {
            bool ok3 = false;
            const int l = sprungText(m->group(3, status)).toInt(&ok3);
            if (ok3) letzte = l;
        }
        const int anfang = m->start(status);
        const int ende = m->end(status);
        ergebnis.push_back(Interviewbeleg{sprungText(m->group(1, status)), erste, std::max(erste, letzte), anfang,
                                          ende - anfang});
    }
    return ergebnis;
}

std::map<QString, std::vector<std::tuple<int, int, QString>>> Schreibtisch::interviewzitate() const {
    std::map<QString, std::vector<std::tuple<int, int, QString>>> index;
    for (const Textblatt& b : blaetter_) {
        QString text;
        if (Feldzugang* f = steuerung_->vorhandenes(b.id))
            text = f->letzterText();
        else if (const auto o = offen_.constFind(b.id); o != offen_.constEnd())
            text = o->text;
        else
            text = b.markdown;
        for (const Interviewbeleg& z : interviewbelege(text)) index[z.kuerzel].emplace_back(z.von, z.bis, b.id);
    }
    return index;
}
