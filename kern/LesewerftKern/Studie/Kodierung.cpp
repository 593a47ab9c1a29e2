#include "LesewerftKern/Studie/Kodierung.hpp"

#include "LesewerftKern/Quellen/Sichtungsurteil.hpp"

#include <QLocale>

#include <cmath>

namespace LesewerftKern {

Kategorie Kategorie::ausZeile(const Anweisung& z) {
    Kategorie k;
    k.id = z.textFeld("id");
    k.projekt = z.textFeld("projekt_id");
    k.ober = z.spalteFallsDa("ober_id") ? z.optText("ober_id") : std::nullopt;
    k.name = z.textFeld("name");
    k.definition = z.textFeld("definition");
    k.regel = z.textFeld("regel");
    k.farbe = z.textFeld("farbe");
    k.induktiv = z.flagFeld("induktiv");
    k.rang = z.ganzzahlFeld("rang");
    k.erstellt = z.zeitFeld("erstellt");
    return k;
}

void Kategorie::fuegeEin(Verbindung& v) const {
    v.fuehreAus("INSERT INTO kategorie (id, projekt_id, ober_id, name, definition, regel, farbe, induktiv, rang, "
                "erstellt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                id, projekt, ober, name, definition, regel, farbe, induktiv, rang, erstellt);
}

void Kategorie::aktualisiere(Verbindung& v) const {
    v.fuehreAus("UPDATE kategorie SET projekt_id = ?, ober_id = ?, name = ?, definition = ?, regel = ?, farbe = ?, "
                "induktiv = ?, rang = ?, erstellt = ? WHERE id = ?",
                projekt, ober, name, definition, regel, farbe, induktiv, rang, erstellt, id);
}

const std::array<QString, 6>& kategorienpalette() {
    static const std::array<QString, 6> p{QStringLiteral("moos"),    QStringLiteral("ocker"),
                                          QStringLiteral("rost"),    QStringLiteral("pflaume"),
                                          QStringLiteral("petrol"),  QStringLiteral("grau")};
    return p;
}

Kodierung Kodierung::ausZeile(const Anweisung& z) {
    Kodierung k;
    k.id = z.textFeld("id");
    k.kategorie = z.textFeld("kategorie_id");
    k.vonId = z.textFeld("von_id");
    k.bisId = z.textFeld("bis_id");
    k.anker = z.flagFeld("anker");
    k.person = z.spalteFallsDa("person_id") ? z.optText("person_id") : std::nullopt;
    k.erstellt = z.zeitFeld("erstellt");
    return k;
}

void Kodierung::fuegeEin(Verbindung& v) const {
    v.fuehreAus("INSERT INTO kodierung (id, kategorie_id, von_id, bis_id, anker, person_id, erstellt) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                id, kategorie, vonId, bisId, anker, person, erstellt);
}

bool zaehltFuer(const std::optional<QString>& person, const std::optional<QString>& nur) {
    return !nur || !person || *person == *nur;
}

QString Kodierstelle::beleg() const {
    const QString zeilen = von == bis ? QString::number(von)
                                      : QString::number(von) + QChar(0x2013) + QString::number(bis);
    return QStringLiteral("(") + kuerzel + QStringLiteral(", Z. ") + zeilen + QStringLiteral(")");
}

double kappa(const Kappatafel& t) {
    const double n = double(t.c00 + t.c01 + t.c10 + t.c11);
    if (n <= 0) return 1;
    const double po = double(t.c00 + t.c11) / n;
    const double pa = double(t.c10 + t.c11) / n;
    const double pb = double(t.c01 + t.c11) / n;
    const double pe = (1 - pa) * (1 - pb) + pa * pb;
    if (pe >= 1) return po >= 1 ? 1 : 0;
    return (po - pe) / (1 - pe);
}

std::int64_t kaufmaennischGerundet(double wert) { return static_cast<std::int64_t>(std::round(wert)); }

QString Kodiervergleich::satz(const QString& sprache) const {
    const bool englisch = sprache.startsWith(QLatin1String("en"));
    const std::int64_t prozent = alle == 0 ? 100 : kaufmaennischGerundet(double(einig) * 100.0 / double(alle));
    // Two decimals, halves away from zero, before the locale writes them: a
    // locale that rounds halves to even would write 0.625 as 0.62.
    const double gerundet = std::round(kappa * 100.0) / 100.0;
    const qsizetype n = interviews.size();
    if (englisch) {
        QString k = QLocale(QLocale::English, QLocale::UnitedStates).toString(gerundet, 'f', 2);
        const qsizetype null = k.indexOf(QLatin1String("0."));
        if (null >= 0) k.replace(null, 2, QStringLiteral("."));
        const QString iv = n == 1 ? QStringLiteral("one interview") : QString::number(n) + QStringLiteral(" interviews");
        const QString l = (zeilen == 1 ? QStringLiteral("1 line") : QString::number(zeilen) + QStringLiteral(" lines")) +
                          QStringLiteral(", ") +
                          (kategorien == 1 ? QStringLiteral("1 category")
                                           : QString::number(kategorien) + QStringLiteral(" categories"));
        return QStringLiteral("Two coders coded ") + iv + QStringLiteral(" independently. They agreed on ") +
               QString::number(einig) + QStringLiteral(" of ") + QString::number(alle) + QStringLiteral(" codings (") +
               QString::number(prozent) + QStringLiteral("%); Cohen\u2019s \u03BA, computed per line and category used (") +
               l + QStringLiteral("), was ") + k + QStringLiteral(" (") + Uebereinstimmung::stufe(kappa, sprache) +
               QStringLiteral("; Landis & Koch, 1977).");
    }
    const QString k = QLocale(QLocale::German, QLocale::Germany).toString(gerundet, 'f', 2);
    const QString iv = n == 1 ? QStringLiteral("ein Interview") : QString::number(n) + QStringLiteral(" Interviews");
    const QString l = (zeilen == 1 ? QStringLiteral("1 Zeile") : QString::number(zeilen) + QStringLiteral(" Zeilen")) +
                      QStringLiteral(", ") +
                      (kategorien == 1 ? QStringLiteral("1 Kategorie")
                                       : QString::number(kategorien) + QStringLiteral(" Kategorien"));
    return QStringLiteral("Zwei Personen kodierten ") + iv + QStringLiteral(" unabhängig voneinander. Sie stimmten in ") +
           QString::number(einig) + QStringLiteral(" von ") + QString::number(alle) +
           QStringLiteral(" Kodierungen überein (") + QString::number(prozent) +
           QStringLiteral(" %); Cohens \u03BA, je Zeile und verwendeter Kategorie gerechnet (") + l +
           QStringLiteral("), betrug ") + k + QStringLiteral(" (") + Uebereinstimmung::stufe(kappa, QStringLiteral("de")) +
           QStringLiteral(" nach Landis und Koch, 1977).");
}

}  // namespace LesewerftKern
