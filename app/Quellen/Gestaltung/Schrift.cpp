#include "Gestaltung/Schrift.hpp"

#include "Gestaltung/Ressourcen.hpp"

#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTextLayout>
#include <QVariantMap>

#include <cmath>

namespace Gestaltung {

namespace {
// Whole numbers with halves away from zero.
double gerundet(double x) { return std::round(x); }

// Registers the derived faces ("otf") once; answers whether the family is
// there afterwards.
bool meldeInterAn() {
    const QString ordner = Ressourcen::ordner() + QStringLiteral("/" LESEWERFT_INTER_ORDNER);
    QDirIterator it(ordner, {QStringLiteral("*.otf")}, QDir::Files);
    while (it.hasNext()) QFontDatabase::addApplicationFont(it.next());
    return QFontDatabase::families().contains(QStringLiteral(LESEWERFT_INTER_FAMILIE), Qt::CaseSensitive);
}
}  // namespace

QString schnittstellenfamilie() {
    // The font database needs the GUI application; without one nothing is
    // registered, and a later call tries again.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QStringLiteral("Inter");
    static const bool abgeleitet = meldeInterAn();
    return abgeleitet ? QStringLiteral(LESEWERFT_INTER_FAMILIE) : QStringLiteral("Inter");
}

QString ziffernfamilie() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return schnittstellenfamilie();
    static const bool da = [] {
        const QString ordner = Ressourcen::ordner() + QStringLiteral("/" LESEWERFT_ZIFFERN_ORDNER);
        QDirIterator it(ordner, {QStringLiteral("*.otf")}, QDir::Files);
        while (it.hasNext()) QFontDatabase::addApplicationFont(it.next());
        return QFontDatabase::families().contains(QStringLiteral(LESEWERFT_ZIFFERN_FAMILIE), Qt::CaseSensitive);
    }();
    return da ? QStringLiteral(LESEWERFT_ZIFFERN_FAMILIE) : schnittstellenfamilie();
}

QFont systemschrift(int pixel, QFont::Weight gewicht, bool kursiv) {
    QFont f(schnittstellenfamilie());
    f.setPixelSize(pixel);
    f.setWeight(gewicht);
    f.setItalic(kursiv);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

const std::vector<Schriftrolle>& schriftrollen() {
    static const std::vector<Schriftrolle> rollen = {
        {"seitentitel", 28, QFont::DemiBold, false},   {"ueberschrift", 28, QFont::DemiBold, false},
        {"titel", 17, QFont::DemiBold, false},         {"kartentitel", 14, QFont::DemiBold, false},
        {"inhalt", 15, QFont::Normal, false},          {"inhaltStark", 15, QFont::DemiBold, false},
        {"zitat", 13, QFont::Normal, true},            {"bedienung", 14, QFont::Normal, false},
        {"bedienungStark", 14, QFont::DemiBold, false}, {"karteiwert", 14, QFont::Normal, false},
        {"karteitext", 15, QFont::Normal, false},      {"reiter", 13, QFont::Normal, false},
        {"reiterStark", 13, QFont::DemiBold, false},   {"etikett", 12, QFont::DemiBold, false},
        {"klein", 12, QFont::Normal, false},           {"zeichen", 15, QFont::Medium, false},
        {"zeichenLeiste", 13, QFont::Medium, false},   {"jahreszahl", 76, QFont::Thin, false, true},
        // the overview's large question and figures, the last-place card
        {"frageGross", 30, QFont::Medium, false},      {"zahlGross", 40, QFont::Medium, false, true},
        {"kartensatz", 22, QFont::Medium, false, true}, {"zahlKlein", 18, QFont::Medium, false, true},
        {"zuletzt", 17, QFont::Normal, true},
    };
    return rollen;
}

QString Schreibsatz::familie(const QString& name) {
    if (name == QLatin1String("SF Pro")) return schnittstellenfamilie();
    if (name == QLatin1String("New York")) return QStringLiteral("Noto Serif");
    if (name == QLatin1String("Charter")) return QStringLiteral("Charis SIL");
    if (name == QLatin1String("Iowan Old Style")) return QStringLiteral("Linux Libertine O");
    return name;
}

bool Schreibsatz::vorhanden(const QString& name) {
    if (name == QLatin1String("SF Pro") || name == QLatin1String("New York")) return true;
    return QFontDatabase::families().contains(familie(name), Qt::CaseSensitive);
}

QFont Schreibsatz::schnitt(const QString& name, int groesse, QFont::Weight gewicht, bool kursiv) {
    QFont f(familie(name));
    f.setPixelSize(groesse);
    f.setWeight(gewicht);
    f.setItalic(kursiv);
    return f;
}

QFont Schreibsatz::ausgezeichnet(const QFont& schrift, bool kursiv, bool fett) {
    if (!kursiv && !fett) return schrift;
    QFont f = schrift;
    f.setWeight(fett ? QFont::DemiBold : QFont::Normal);
    f.setItalic(kursiv);
    return f;
}

double Schreibsatz::zeichenbreite(const QFont& schrift) {
    static const QString satz = QStringLiteral(
        "Stürze gehören zu den häufigsten Ereignissen im Pflegeheim. Sie verletzen, sie machen Angst, und sie "
        "kosten Selbstständigkeit.");
    return QFontMetricsF(schrift).horizontalAdvance(satz) / double(satz.size());
}

Schreibsatz::Schreibsatz(const Schriftwahl& wahl) {
    const QString name = wahl.gesetzt(&Schreibsatz::vorhanden);
    const int s = wahl.groesse;
    const int h1Groesse = int(gerundet(28.0 * s / 17.0));
    inhalt = schnitt(name, s, QFont::Normal, false);
    kursiv = schnitt(name, s, QFont::Normal, true);
    stark = schnitt(name, s, QFont::DemiBold, false);
    starkKursiv = schnitt(name, s, QFont::DemiBold, true);
    h1 = schnitt(name, h1Groesse, QFont::DemiBold, false);
    h1Kursiv = schnitt(name, h1Groesse, QFont::DemiBold, true);
    h2 = schnitt(name, s, QFont::DemiBold, false);
    h2Kursiv = schnitt(name, s, QFont::DemiBold, true);
    zeilenhoehe = gerundet(s * Schriftwahl::zeilenfaktor(wahl.abstand));
    absatzabstand = wahl.absatzabstand();
    vorUeberschrift = 2 * gerundet(12 * zeilenhoehe / 27);
    spalte = gerundet(zeichenbreite(inhalt) * wahl.zeichen);
    switch (wahl.einzug) {
    case Abstand::ohne: erstzeile = 0; break;
    case Abstand::klein: erstzeile = s; break;
    case Abstand::gross: erstzeile = 2.0 * s; break;
    }
}

const Schreibsatz& Schreibsatz::vorgabe() {
    static const Schreibsatz satz(Schriftwahl::vorgabe());
    return satz;
}

QFont Schreibsatz::randzeichen() { return systemschrift(11, QFont::Normal); }

QTextBlockFormat Schreibsatz::absatzstil(double einzug, bool ueberschrift, double vorsatz) const {
    QTextBlockFormat f;
    if (ueberschrift) {
        // At least one line height, never extra spacing.
        f.setLineHeight(zeilenhoehe, QTextBlockFormat::MinimumHeight);
        f.setTopMargin(vorUeberschrift);
    } else {
        // The font's own line is padded evenly up to the line height; a font
        // taller than the line height gets no negative spacing.
        f.setLineHeight(zeilenhoehe, QTextBlockFormat::FixedHeight);
        f.setTopMargin(0);
    }
    f.setBottomMargin(absatzabstand);
    f.setLeftMargin(einzug + 48);
    f.setTextIndent(-vorsatz);
    return f;
}

int Schreibsatz::meldeSchriftenAn(const QString& ordner) {
    if (!QFileInfo(ordner).isDir()) return 0;
    int gemeldet = 0;
    QDirIterator it(ordner, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        const QString pfad = it.next();
        // Only the exact lower-case extension counts.
        if (!pfad.endsWith(QLatin1String(".ttf"), Qt::CaseSensitive)) continue;
        if (QFontDatabase::addApplicationFont(pfad) >= 0) ++gemeldet;
    }
    return gemeldet;
}

int Schreibsatz::meldeSchriftenAn() {
    static const int gemeldet = meldeSchriftenAn(Ressourcen::ordner() + QStringLiteral("/schriften"));
    return gemeldet;
}

}  // namespace Gestaltung

using namespace Gestaltung;

Schrift* Schrift::create(QQmlEngine*, QJSEngine*) {
    static Schrift* instanz = new Schrift();
    QJSEngine::setObjectOwnership(instanz, QJSEngine::CppOwnership);
    return instanz;
}

QFont Schrift::rolle(const char* name) {
    for (const auto& r : schriftrollen())
        if (qstrcmp(r.name, name) == 0) {
            QFont f = systemschrift(r.groesse, r.gewicht, r.kursiv);
            if (r.ziffern) f.setFamily(ziffernfamilie());
            return f;
        }
    return systemschrift(15, QFont::Normal);
}

QFont Schrift::system(int pixel, int gewicht) const { return systemschrift(pixel, QFont::Weight(gewicht)); }

QVariantList Schrift::rollen() const {
    QVariantList liste;
    for (const auto& r : schriftrollen()) liste.append(QString::fromLatin1(r.name));
    return liste;
}
