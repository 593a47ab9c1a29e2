#include "LesewerftKern/Suchen/Prismabild.hpp"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace LesewerftKern {

namespace {

// Lengths in points.
constexpr double kBreite = 453;
constexpr double kSchriftgroesse = 8.5;
constexpr double kMitteText = 201.46;
constexpr double kRechtsText = 169.54;
constexpr double kEinzug = 9;
constexpr double kAbsatzNach = 1.5;
constexpr double kZeilenfaktor = 1.05;
constexpr double kInnen = 7;
constexpr double kZeilenabstand = 22;  // between two rows
constexpr double kStreifenX = 1, kStreifenB = 20;
constexpr double kMitteX = 31, kMitteB = 215.46;
constexpr double kRechtsX = 268.46, kRechtsB = 183.54;
constexpr double kPfeilspitze = 4, kPfeilhalb = 2;
constexpr double kLinie = 0.6;
constexpr double kPngDpi = 300;

// The lines are stacked with Helvetica's vertical metrics (ascent 0.77 em,
// descent 0.23 em, no leading) whatever the font file says, so that a box is
// as tall as in the classic diagram; Nimbus Sans carries Helvetica's widths.
constexpr double kOben = 0.77 * kSchriftgroesse;
constexpr double kUnten = 0.23 * kSchriftgroesse;
constexpr double kZeilenhoehe = (kOben + kUnten) * kZeilenfaktor;

const char* const kFamilie = "Nimbus Sans";

struct Zeile {
    QString text;
    bool fett = false;
    bool einzug = false;
};

struct Reihe {
    QString phase;
    QList<Zeile> mitte;
    std::optional<QList<Zeile>> rechts;
};

// A box text laid out once for both surfaces: one layout per line of the box,
// each positioned relative to the text frame's top left corner.
struct Satz {
    std::vector<std::unique_ptr<QTextLayout>> absaetze;
    double hoehe = 0;  // rounded up to a whole point
};

struct GesetzteReihe {
    Satz mitte;
    std::optional<Satz> rechts;
    std::unique_ptr<QTextLayout> phase;
    double phasenbreite = 0;
    double y = 0, h = 0, ky = 0, kh = 0;
};

// ---- Font

// The font files of a style of Nimbus Sans that fontconfig knows, OpenType
// first (Qt embeds those into a PDF as text; Type 1 files it cannot).
QString ueberFontconfig(const char* stil) {
    if (!FcInit()) return {};
    FcPattern* muster = FcPatternCreate();
    FcPatternAddString(muster, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamilie));
    FcPatternAddString(muster, FC_STYLE, reinterpret_cast<const FcChar8*>(stil));
    FcObjectSet* felder = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* liste = FcFontList(nullptr, muster, felder);
    QString gefunden;
    if (liste) {
        for (int i = 0; i < liste->nfont; ++i) {
            FcChar8* datei = nullptr;
            if (FcPatternGetString(liste->fonts[i], FC_FILE, 0, &datei) != FcResultMatch) continue;
            const QString pfad = QString::fromUtf8(reinterpret_cast<const char*>(datei));
            const bool offen = pfad.endsWith(QLatin1String(".otf")) || pfad.endsWith(QLatin1String(".ttf"));
            if (offen && (gefunden.isEmpty() || pfad < gefunden)) gefunden = pfad;
        }
        FcFontSetDestroy(liste);
    }
    FcObjectSetDestroy(felder);
    FcPatternDestroy(muster);
    return gefunden;
}

QString schriftdatei(const char* stil, const char* debianDatei) {
    QString pfad = ueberFontconfig(stil);
    if (pfad.isEmpty()) {
        const QString debian = QStringLiteral("/usr/share/fonts/opentype/urw-base35/") + QLatin1String(debianDatei);
        if (QFile::exists(debian)) pfad = debian;
    }
    return pfad;
}

struct Schriften {
    QFont normal;
    QFont fett;
};

// Loads both styles once per process; none when a file is missing or Qt
// cannot read it.
std::optional<Schriften> schriften() {
    static std::once_flag einmal;
    static std::optional<Schriften> geladen;
    std::call_once(einmal, [] {
        const QString normal = schriftdatei("Regular", "NimbusSans-Regular.otf");
        const QString fett = schriftdatei("Bold", "NimbusSans-Bold.otf");
        if (normal.isEmpty() || fett.isEmpty()) return;
        const int a = QFontDatabase::addApplicationFont(normal);
        const int b = QFontDatabase::addApplicationFont(fett);
        if (a < 0 || b < 0) return;
        const QString familie = QFontDatabase::applicationFontFamilies(a).value(0);
        if (familie.isEmpty()) return;
        QFont f(familie);
        f.setPointSizeF(kSchriftgroesse);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(true);
        QFont fb = f;
        fb.setWeight(QFont::Bold);
        geladen = Schriften{f, fb};
    });
    return geladen;
}

// ---- Texts

// A count with thousands grouping: "." in German (1.234), "," in English.
QString gruppiertImBild(std::int64_t n, bool englisch) {
    const bool negativ = n < 0;
    const std::uint64_t betrag = negativ ? (~static_cast<std::uint64_t>(n) + 1) : static_cast<std::uint64_t>(n);
    const QString ziffern = QString::number(betrag);
    QString t;
    for (qsizetype i = 0; i < ziffern.size(); ++i) {
        if (i > 0 && (ziffern.size() - i) % 3 == 0) t += englisch ? QLatin1Char(',') : QLatin1Char('.');
        t += ziffern[i];
    }
    return negativ ? QLatin1Char('-') + t : t;
}

struct Texte {
    bool englisch;
    QString operator()(const char* deutsch, const char* english) const {
        return QString::fromUtf8(englisch ? english : deutsch);
    }
    // "Name (n = 1.234)"; the blanks inside the parentheses do not break, so
    // that a wrapped line never leaves "(n =" at the end of a line.
    QString zahl(const QString& name, std::int64_t n) const {
        return name + QStringLiteral(" (n\u00A0=\u00A0") + gruppiertImBild(n, englisch) + QLatin1Char(')');
    }
};

QString wegName(const QString& name, bool englisch) {
    if (!englisch) return name;
    if (name == QStringLiteral("Zitationsnetz")) return QStringLiteral("Citation searching");
    if (name == QStringLiteral("Handsuche")) return QStringLiteral("Hand searching");
    if (name == QStringLiteral("Graue Literatur")) return QStringLiteral("Grey literature");
    return name;
}

void posten(QList<Zeile>& zeilen, const Texte& t, const QList<Prismazahlen::Posten>& liste,
            const QString& ersatz = {}) {
    for (const auto& p : liste) zeilen.append({t.zahl(p.name.isEmpty() ? ersatz : p.name, p.n), false, true});
}

QList<Reihe> reihen(const Prismazahlen& z, bool englisch) {
    const Texte t{englisch};

    Reihe identifikation{t("Identifikation", "Identification"), {}, QList<Zeile>()};
    auto& m1 = identifikation.mitte;
    m1.append({t.zahl(t("Identifizierte Datensätze", "Records identified"), z.gefunden()), true, false});
    if (!z.datenbanken.isEmpty() || z.weitereWege.isEmpty()) {
        m1.append({t.zahl(t("Datenbanken", "Databases"), Prismazahlen::summe(z.datenbanken)), false, false});
        posten(m1, t, z.datenbanken);
    }
    if (!z.weitereWege.isEmpty()) {
        m1.append({t.zahl(t("Weitere Wege", "Other methods"), Prismazahlen::summe(z.weitereWege)), false, false});
        for (const auto& p : z.weitereWege) m1.append({t.zahl(wegName(p.name, englisch), p.n), false, true});
    }
    auto& r1 = *identifikation.rechts;
    r1.append({t.zahl(t("Vor dem Screening entfernt", "Records removed before screening"),
                      z.dubletten + z.ohneTitel + z.entfernt),
               true, false});
    r1.append({t.zahl(t("Duplikate", "Duplicate records"), z.dubletten), false, true});
    if (z.ohneTitel > 0) r1.append({t.zahl(t("Ohne Titel", "Records without title"), z.ohneTitel), false, true});
    if (z.entfernt > 0) r1.append({t.zahl(t("Von Hand entfernt", "Removed manually"), z.entfernt), false, true});

    Reihe screening{QStringLiteral("Screening"), {}, QList<Zeile>()};
    screening.mitte.append({t.zahl(t("Gescreente Datensätze", "Records screened"), z.gesichtet()), true, false});
    auto& r2 = *screening.rechts;
    r2.append({t.zahl(t("Ausgeschlossene Datensätze", "Records excluded"), z.abgewaehlt + z.ausgeschlossen), true,
               false});
    QList<Prismazahlen::Posten> benannt, unbenannt;
    for (const auto& g : z.gruende) (g.name.isEmpty() ? unbenannt : benannt).append(g);
    posten(r2, t, benannt);
    if (z.abgewaehlt > 0)
        r2.append({t.zahl(t("Bei der Übernahme abgewählt", "Deselected at import"), z.abgewaehlt), false, true});
    posten(r2, t, unbenannt, t("Ohne Angabe eines Grundes", "No reason given"));

    Reihe eingeschlossen{t("Eingeschlossen", "Included"), {}, std::nullopt};
    eingeschlossen.mitte.append(
        {t.zahl(t("Eingeschlossene Studien", "Studies included in review"), z.eingeschlossen), true, false});

    return {identifikation, screening, eingeschlossen};
}

// ---- Layout

// Measures at 72 dpi, so that one unit is one point on both surfaces.
QImage& messflaeche() {
    static QImage bild = [] {
        QImage b(1, 1, QImage::Format_RGB32);
        const int jeMeter = static_cast<int>(std::lround(72 / 0.0254));
        b.setDotsPerMeterX(jeMeter);
        b.setDotsPerMeterY(jeMeter);
        return b;
    }();
    return bild;
}

std::unique_ptr<QTextLayout> neuesLayout(const QString& text, const QFont& schrift) {
    auto l = std::make_unique<QTextLayout>(text, schrift, &messflaeche());
    QTextOption o;
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    o.setUseDesignMetrics(true);
    l->setTextOption(o);
    return l;
}

// Lays the lines out one paragraph each, at the given width, from the top:
// every line of text is one Helvetica line tall times the line-height
// factor, with a small gap after each paragraph but the last.
Satz setze(const QList<Zeile>& zeilen, double breite, const Schriften& s) {
    Satz satz;
    double y = 0;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const Zeile& z = zeilen[i];
        const double einzug = z.einzug ? kEinzug : 0;
        auto l = neuesLayout(z.text, z.fett ? s.fett : s.normal);
        l->beginLayout();
        for (;;) {
            QTextLine zeile = l->createLine();
            if (!zeile.isValid()) break;
            zeile.setLineWidth(breite - einzug);
            const double grundlinie = y + kZeilenhoehe - kUnten;
            zeile.setPosition(QPointF(einzug, grundlinie - zeile.ascent()));
            y += kZeilenhoehe;
        }
        l->endLayout();
        if (i + 1 < zeilen.size()) y += kAbsatzNach;
        satz.absaetze.push_back(std::move(l));
    }
    satz.hoehe = std::ceil(y - 1e-9);
    return satz;
}

struct Gesamtsatz {
    std::vector<GesetzteReihe> reihen;
    double hoehe = 0;
};

Gesamtsatz setzeAlles(const QList<Reihe>& inhalt, const Schriften& s) {
    Gesamtsatz g;
    double y = 1;
    for (const Reihe& r : inhalt) {
        GesetzteReihe gr;
        gr.mitte = setze(r.mitte, kMitteText, s);
        if (r.rechts) gr.rechts = setze(*r.rechts, kRechtsText, s);
        gr.kh = std::max(gr.mitte.hoehe, gr.rechts ? gr.rechts->hoehe : 0.0) + 2 * kInnen;
        gr.phase = neuesLayout(r.phase, s.fett);
        QTextOption eineZeile = gr.phase->textOption();
        eineZeile.setWrapMode(QTextOption::NoWrap);
        gr.phase->setTextOption(eineZeile);
        gr.phase->beginLayout();
        QTextLine zeile = gr.phase->createLine();
        zeile.setLineWidth(1e6);
        zeile.setPosition(QPointF(0, -zeile.ascent()));  // baseline at 0
        gr.phase->endLayout();
        gr.phasenbreite = zeile.naturalTextWidth();
        gr.y = y;
        gr.h = std::max(gr.kh, gr.phasenbreite + 16);
        gr.ky = y + std::round((gr.h - gr.kh) / 2);
        y += gr.h + kZeilenabstand;
        g.reihen.push_back(std::move(gr));
    }
    g.hoehe = std::ceil(y - kZeilenabstand + 1 - 1e-9);
    return g;
}

// ---- Drawing

// Draws a box text in its box: inset on every side, narrowed to the text's
// height and centred vertically, its lower edge on a whole point.
void zeichneText(QPainter& p, const Satz& satz, double x, double ky, double kh, double leinwandhoehe) {
    const double oben = ky + kInnen + ((kh - 2 * kInnen) - satz.hoehe) / 2;
    const double unten = std::round(leinwandhoehe - (oben + satz.hoehe));  // measured from the bottom
    const QPointF ursprung(x + kInnen, leinwandhoehe - unten - satz.hoehe);
    for (const auto& l : satz.absaetze) l->draw(&p, ursprung);
}

void pfeilspitze(QPainter& p, QPointF spitze, QPointF links, QPointF rechts) {
    QPainterPath dreieck;
    dreieck.moveTo(spitze);
    dreieck.lineTo(links);
    dreieck.lineTo(rechts);
    dreieck.closeSubpath();
    p.fillPath(dreieck, Qt::black);
}

void zeichne(QPainter& p, const Gesamtsatz& g) {
    const double H = g.hoehe;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRectF(-2, -2, kBreite + 4, H + 4), Qt::white);
    QPen stift(Qt::black, kLinie, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < g.reihen.size(); ++i) {
        const GesetzteReihe& r = g.reihen[i];
        // Phase strip with its name reading upwards.
        QPainterPath streifen;
        streifen.addRoundedRect(QRectF(kStreifenX, r.y, kStreifenB, r.h), 3, 3);
        p.fillPath(streifen, QColor::fromRgbF(0.9f, 0.9f, 0.9f));
        p.save();
        p.translate(kStreifenX + kStreifenB / 2, r.y + r.h / 2);
        p.rotate(-90);
        r.phase->draw(&p, QPointF(-r.phasenbreite / 2, 3));
        p.restore();

        p.drawRect(QRectF(kMitteX, r.ky, kMitteB, r.kh));
        zeichneText(p, r.mitte, kMitteX, r.ky, r.kh, H);
        if (r.rechts) {
            p.drawRect(QRectF(kRechtsX, r.ky, kRechtsB, r.kh));
            zeichneText(p, *r.rechts, kRechtsX, r.ky, r.kh, H);
            const double ym = r.ky + r.kh / 2;
            p.drawLine(QPointF(kMitteX + kMitteB, ym), QPointF(kRechtsX - kPfeilspitze, ym));
            pfeilspitze(p, QPointF(kRechtsX, ym), QPointF(kRechtsX - kPfeilspitze, ym - kPfeilhalb),
                        QPointF(kRechtsX - kPfeilspitze, ym + kPfeilhalb));
        }
        if (i + 1 < g.reihen.size()) {
            const double x = kMitteX + kMitteB / 2;
            const double ziel = g.reihen[i + 1].ky;
            p.drawLine(QPointF(x, r.ky + r.kh), QPointF(x, ziel - kPfeilspitze));
            pfeilspitze(p, QPointF(x, ziel), QPointF(x - kPfeilhalb, ziel - kPfeilspitze),
                        QPointF(x + kPfeilhalb, ziel - kPfeilspitze));
        }
    }
}

QByteArray alsPdf(const Gesamtsatz& g) {
    QByteArray bytes;
    QBuffer puffer(&bytes);
    if (!puffer.open(QIODevice::WriteOnly)) return {};
    {
        QPdfWriter pdf(&puffer);
        pdf.setResolution(72);
        pdf.setCreator(QString());
        pdf.setTitle(QString());
        pdf.setPageSize(QPageSize(QSizeF(kBreite, g.hoehe), QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        QPainter p;
        if (!p.begin(&pdf)) return {};
        zeichne(p, g);
        if (!p.end()) return {};
    }
    puffer.close();
    return bytes;
}

QByteArray alsPng(const Gesamtsatz& g) {
    const double massstab = kPngDpi / 72;
    const int breite = static_cast<int>(std::ceil(kBreite * massstab));
    const int hoehe = static_cast<int>(std::round(g.hoehe * massstab));
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    if (bild.isNull()) return {};
    bild.setColorSpace(QColorSpace(QColorSpace::SRgb));
    {
        QPainter p;
        if (!p.begin(&bild)) return {};
        p.scale(massstab, massstab);
        zeichne(p, g);
        p.end();
    }
    const int jeMeter = static_cast<int>(std::lround(kPngDpi / 0.0254));
    bild.setDotsPerMeterX(jeMeter);
    bild.setDotsPerMeterY(jeMeter);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    if (!puffer.open(QIODevice::WriteOnly)) return {};
    QImageWriter schreiber(&puffer, "png");
    if (!schreiber.write(bild)) return {};
    return bytes;
}

}  // namespace

Prismabild prismabild(const Prismazahlen& zahlen, bool englisch) {
    Prismabild bild;
    bild.groesse = QSizeF(kBreite, 0);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        bild.fehler = QStringLiteral("Das PRISMA-Diagramm lässt sich nur in der laufenden App zeichnen.");
        return bild;
    }
    const auto s = schriften();
    if (!s) {
        bild.fehler = QStringLiteral(
            "Die Schrift „Nimbus Sans“ fehlt auf diesem Rechner, darum gibt es kein PRISMA-Diagramm. "
            "Installier das Paket „fonts-urw-base35“ und versuch es noch einmal.");
        return bild;
    }
    const Gesamtsatz g = setzeAlles(reihen(zahlen, englisch), *s);
    bild.groesse = QSizeF(kBreite, g.hoehe);
    bild.pdf = alsPdf(g);
    bild.png = alsPng(g);
    return bild;
}

}  // namespace LesewerftKern
