#include "LesewerftKern/Blaetter/Ziele.hpp"

#include "LesewerftKern/Grund/Ortszeit.hpp"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace Rechenkern {
Zaehlung operator+(const Zaehlung& a, const Zaehlung& b) {
    return {a.woerter + b.woerter, a.zeichen + b.zeichen, a.zeichenOhneLeerzeichen + b.zeichenOhneLeerzeichen};
}
}  // namespace Rechenkern

namespace LesewerftKern {

namespace {

QString tausenderZiel(std::int64_t zahl) { return QLocale(QLocale::German, QLocale::Germany).toString(qlonglong(zahl)); }

std::uint32_t u32(std::int64_t n) {
    return std::uint32_t(std::clamp<std::int64_t>(n, 0, std::numeric_limits<std::uint32_t>::max()));
}

std::optional<Ziel> ausSpalten(const std::optional<std::int64_t>& ziel, const QString& mass, const QString& art,
                               const std::optional<QString>& bis, const QTimeZone& zeitzone) {
    if (!ziel) return std::nullopt;
    Ziel z;
    z.wert = *ziel;
    z.mass = Zielmasse::ausSpalte(mass).value_or(Zielmass::woerter);
    z.art = Zielarten::ausSpalte(art).value_or(Zielart::mindestens);
    if (bis) z.bis = tagAusOrtstag(*bis, zeitzone);
    return z;
}

QString einheit(Zielmass mass, std::int64_t menge, bool kurz) {
    switch (mass) {
    case Zielmass::woerter: return menge == 1 ? QStringLiteral("Wort") : QStringLiteral("Wörter");
    case Zielmass::zeichen: return QStringLiteral("Zeichen");
    case Zielmass::zeichenOhneLeerzeichen:
        return kurz ? QStringLiteral("Zeichen") : QStringLiteral("Zeichen ohne Leerzeichen");
    }
    return {};
}

}  // namespace

QString Zielmasse::spalte(Zielmass m) {
    switch (m) {
    case Zielmass::woerter: return QStringLiteral("woerter");
    case Zielmass::zeichen: return QStringLiteral("zeichen");
    case Zielmass::zeichenOhneLeerzeichen: return QStringLiteral("zeichen_ohne");
    }
    return {};
}

QString Zielmasse::name(Zielmass m) {
    switch (m) {
    case Zielmass::woerter: return QStringLiteral("Wörter");
    case Zielmass::zeichen: return QStringLiteral("Zeichen");
    case Zielmass::zeichenOhneLeerzeichen: return QStringLiteral("Zeichen ohne Leerzeichen");
    }
    return {};
}

std::optional<Zielmass> Zielmasse::ausSpalte(const QString& text) {
    for (Zielmass m : alle)
        if (spalte(m) == text) return m;
    return std::nullopt;
}

QString Zielarten::spalte(Zielart a) {
    switch (a) {
    case Zielart::mindestens: return QStringLiteral("mindestens");
    case Zielart::etwa: return QStringLiteral("etwa");
    case Zielart::hoechstens: return QStringLiteral("hoechstens");
    }
    return {};
}

QString Zielarten::name(Zielart a) {
    switch (a) {
    case Zielart::mindestens: return QStringLiteral("mindestens");
    case Zielart::etwa: return QStringLiteral("etwa");
    case Zielart::hoechstens: return QStringLiteral("höchstens");
    }
    return {};
}

std::optional<Zielart> Zielarten::ausSpalte(const QString& text) {
    for (Zielart a : alle)
        if (spalte(a) == text) return a;
    return std::nullopt;
}

std::uint32_t Zaehlungen::wert(const Rechenkern::Zaehlung& z, Zielmass mass) {
    switch (mass) {
    case Zielmass::woerter: return z.woerter;
    case Zielmass::zeichen: return z.zeichen;
    case Zielmass::zeichenOhneLeerzeichen: return z.zeichenOhneLeerzeichen;
    }
    return 0;
}

std::optional<Ziel> zielangabe(const Textblatt& blatt, const QTimeZone& zeitzone) {
    if (blatt.material || blatt.lage == Lage::ablage) return std::nullopt;
    return ausSpalten(blatt.ziel, blatt.zielMass, blatt.zielArt, blatt.zielBis, zeitzone);
}

std::optional<Ziel> zielangabe(const Bereich& bereich, const QTimeZone& zeitzone) {
    return ausSpalten(bereich.ziel, bereich.zielMass, bereich.zielArt, bereich.zielBis, zeitzone);
}

std::int64_t zielwert(const std::vector<Rechenkern::Blattkopf>& blaetter, std::int64_t index, std::int64_t gruppe,
                      const QHash<QString, Rechenkern::Zaehlung>& zaehlungen, Zielmass mass) {
    const auto anzahl = std::int64_t(blaetter.size());
    if (index < 0 || index >= anzahl) return 0;
    const std::int64_t ende = std::min(index + std::max<std::int64_t>(gruppe, 1), anzahl);
    std::int64_t summe = 0;
    for (std::int64_t i = index; i < ende; ++i) {
        const auto& kopf = blaetter[std::size_t(i)];
        if (kopf.material || kopf.lage == "ablage") continue;
        summe += Zaehlungen::wert(zaehlungen.value(QString::fromStdString(kopf.id), Zaehlungen::keine), mass);
    }
    return summe;
}

std::int64_t bereichswert(const std::vector<Rechenkern::Blattkopf>& blaetter,
                          const QHash<QString, Rechenkern::Zaehlung>& zaehlungen, Zielmass mass) {
    std::int64_t summe = 0;
    for (const auto& kopf : blaetter)
        if (kopf.lage == "haupt" && !kopf.material)
            summe += Zaehlungen::wert(zaehlungen.value(QString::fromStdString(kopf.id), Zaehlungen::keine), mass);
    return summe;
}

Zieltermin zieltermin(const QDateTime& bis, const QDateTime& heute, const Kalender& kalender) {
    const QDate tag = kalender.datum(bis);
    const QDate jetzt = kalender.datum(heute);
    Zieltermin t;
    t.tage = (tag.isValid() && jetzt.isValid()) ? jetzt.daysTo(tag) : 0;
    t.termin = QStringLiteral("%1.%2.")
                   .arg(tag.day(), 2, 10, QLatin1Char('0'))
                   .arg(tag.month(), 2, 10, QLatin1Char('0'));
    if (tag.year() != jetzt.year()) t.termin += QString::number(tag.year());
    return t;
}

Rechenkern::Zielstand zielstand(const Ziel& ziel, std::int64_t stand, std::optional<std::int64_t> tagesanfang,
                                const QDateTime& heute, const Kalender& kalender) {
    std::optional<std::int32_t> tage;
    std::string termin;
    if (ziel.bis) {
        const Zieltermin t = zieltermin(*ziel.bis, heute, kalender);
        tage = std::int32_t(std::clamp<std::int64_t>(t.tage, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
        termin = t.termin.toStdString();
    }
    std::optional<std::uint32_t> anfang;
    if (tagesanfang) anfang = u32(*tagesanfang);
    return Rechenkern::zielstand(u32(ziel.wert), ziel.mass, ziel.art, u32(stand), tage, termin, anfang);
}

QString zielangabe(const Ziel& ziel) {
    return Zielarten::name(ziel.art) + QLatin1Char(' ') + tausenderZiel(ziel.wert) + QLatin1Char(' ') +
           einheit(ziel.mass, ziel.wert, false);
}

QString zielmenge(std::int64_t stand, std::int64_t wert, Zielmass mass, bool kurz) {
    return tausenderZiel(stand) + QStringLiteral(" von ") + tausenderZiel(wert) + QLatin1Char(' ') + einheit(mass, wert, kurz);
}

std::optional<Tagessatzteile> tagessatzteile(const Rechenkern::Zielstand& stand) {
    if (!stand.tagessatz || !stand.heuteSoll) return std::nullopt;
    const QString satz = QString::fromStdString(*stand.tagessatz);
    // Split at blanks into at most three pieces, empty pieces dropped; the
    // third piece is the rest of the sentence from the blank after the second.
    QStringList teile;
    qsizetype anfang = 0;
    qsizetype i = 0;
    for (; i < satz.size(); ++i) {
        if (satz[i] != QLatin1Char(' ')) continue;
        if (i > anfang) teile << satz.mid(anfang, i - anfang);
        anfang = i + 1;
        if (teile.size() == 2) break;
    }
    if (anfang < satz.size()) teile << satz.mid(anfang);
    if (teile.size() != 3) return std::nullopt;
    Tagessatzteile t;
    t.vor = teile[0] + QLatin1Char(' ');
    t.zahl = teile[1];
    t.nach = QLatin1Char(' ') + teile[2];
    QString ziffern;
    for (QChar c : t.zahl)
        if (c.isDigit()) ziffern += QString::number(c.digitValue());
    bool gut = false;
    const qulonglong zahl = ziffern.toULongLong(&gut);
    t.erreicht = (gut ? zahl : 0) >= *stand.heuteSoll;
    return t;
}

std::optional<QString> zaehltMitSatz(const QStringList& namen) {
    if (namen.isEmpty()) return std::nullopt;
    QString satz = QStringLiteral("Zählt mit: ") + namen.mid(0, 3).join(QStringLiteral(", "));
    if (namen.size() > 3) satz += QStringLiteral(" +") + QString::number(namen.size() - 3);
    return satz;
}

std::optional<QString> zielBisSpalte(const Ziel& ziel, const Kalender& kalender) {
    if (!ziel.bis) return std::nullopt;
    return tag(*ziel.bis, kalender);
}

}  // namespace LesewerftKern
