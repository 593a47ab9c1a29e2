#include "Schreiben/Schreibfeld/Marke.hpp"

#include "Schreiben/Schreibfeld/Markenbilder.hpp"

#include "Gestaltung/Farben.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Gestaltung/Schrift.hpp"
#include "Gestaltung/Zeichenquelle.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTextLayout>

#include <cmath>

namespace {

const QString quelleFehlt = QStringLiteral("(Quelle fehlt)");

// The pieces as one line of text with their faces, for measuring and drawing.
struct Gesetzt {
    QString text;
    QList<QTextLayout::FormatRange> formate;
};

Gesetzt setze(const std::vector<Rechenkern::Textstueck>& gesetzt, const QFont& schrift) {
    Gesetzt g;
    if (gesetzt.empty()) {
        g.text = quelleFehlt;
        return g;
    }
    for (const Rechenkern::Textstueck& t : gesetzt) {
        const QString stueck = QString::fromStdString(t.text);
        QTextLayout::FormatRange r;
        r.start = int(g.text.size());
        r.length = int(stueck.size());
        r.format.setFont(Gestaltung::Schreibsatz::ausgezeichnet(schrift, t.kursiv, t.fett));
        g.formate.append(r);
        g.text += stueck;
    }
    return g;
}

// One laid-out line of the pieces; its width is the natural text width.
void lege(QTextLayout& layout, const Gesetzt& g, const QFont& schrift) {
    layout.setText(g.text);
    layout.setFont(schrift);
    layout.setFormats(g.formate);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine zeile = layout.createLine();
    if (zeile.isValid()) zeile.setLineWidth(1e6);
    layout.endLayout();
}

QColor farbeDerRolle(Gestaltung::Ton ton, bool dunkel) {
    const Farbwahl& wahl = Farbwahl::gemeinsam();
    return Gestaltung::ausWert(Gestaltung::Tonwert::wert(ton, wahl.thema(), wahl.akzentWahl(), dunkel));
}

QString ersetzt(QString t, const QString& was, const QString& durch) { return t.replace(was, durch); }

bool istVerweis(const Rechenkern::Beleg& b) {
    if (b.teile.size() != 1) return false;
    const std::string& k = b.teile.front().kennung;
    return k.rfind("abb:", 0) == 0 || k.rfind("tab:", 0) == 0 || k.rfind("kap:", 0) == 0;
}

}  // namespace

Markenbild::Markenbild(std::vector<Rechenkern::Textstueck> gesetzt, std::optional<Markenzeichen> zeichen,
                       const QFont& schrift, quint64 nummer)
    : gesetzt_(std::move(gesetzt)), zeichen_(zeichen), schrift_(schrift), nummer_(nummer) {
    QTextLayout layout;
    lege(layout, setze(gesetzt_, schrift_), schrift_);
    const double text = layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0;
    breite_ = std::ceil(Marke::zeichenbreite(zeichen_) + text);
    // The text layout centres an inline object of height h on half the
    // x-height above the baseline (its ascent is (h + x/2) / 2): twice the
    // font's ascent less x/2 puts the object's top at the font's ascent, so
    // the line keeps its height and the mark's baseline is the line's.
    const QFontMetricsF mf(schrift_);
    const double x = QFontMetrics(schrift_).xHeight() / 2.0;
    hoehe_ = 2 * mf.ascent() - x;
    unterlaenge_ = hoehe_ - mf.ascent();
    schriftunterlaenge_ = mf.descent();
}

QString Markenbild::schluessel(const std::vector<Rechenkern::Textstueck>& gesetzt, std::optional<Markenzeichen> zeichen,
                               const QFont& schrift) {
    QString k = schrift.key();
    k += QLatin1Char('\x1f');
    k += zeichen ? QString::number(int(*zeichen)) : QStringLiteral("-");
    for (const Rechenkern::Textstueck& t : gesetzt) {
        k += QLatin1Char('\x1f');
        k += QLatin1Char(t.kursiv ? 'k' : '_');
        k += QLatin1Char(t.fett ? 'f' : '_');
        k += QString::fromStdString(t.text);
    }
    return k;
}

QColor Markenbild::linienfarbe(bool dunkel) const {
    if (zeichen_ == Markenzeichen::zurueckgezogen || zeichen_ == Markenzeichen::ohneZiel) {
        return Gestaltung::Token::statusKritisch.farbe(dunkel);
    }
    if (zeichen_ == Markenzeichen::ausgeschlossen) return Gestaltung::Token::statusWarnung.farbe(dunkel);
    return farbeDerRolle(Gestaltung::Ton::linieKraeftig, dunkel);
}

Marke::Marke(Rechenkern::Beleg beleg, std::vector<Rechenkern::Textstueck> gesetzt,
             std::optional<Markenzeichen> zeichen, std::optional<QString> kurzname, const QFont& schrift)
    : beleg_(std::move(beleg)),
      kurzname_(std::move(kurzname)),
      bild_(Markenbilder::gemeinsam().aussehen(std::move(gesetzt), zeichen, schrift)) {}

double Marke::zeichenbreite(std::optional<Markenzeichen> z) {
    return z == Markenzeichen::fehlt || z == Markenzeichen::geloescht ? 17 : 0;
}

std::optional<QString> Marke::zeichenbild() const {
    if (zeichen() == Markenzeichen::fehlt) return QStringLiteral("questionmark");
    if (zeichen() == Markenzeichen::geloescht) return QStringLiteral("trash");
    return std::nullopt;
}

bool Marke::gleichAussehend(const Markenwerte& w) const {
    return gesetzt() == w.gesetzt && zeichen() == w.zeichen && kurzname_ == w.kurzname;
}

QString Marke::sichtbar(const std::vector<Rechenkern::Textstueck>& gesetzt) {
    if (gesetzt.empty()) return quelleFehlt;
    QString s;
    for (const auto& t : gesetzt) s += QString::fromStdString(t.text);
    return s;
}

QString Marke::vorlesetext() const {
    if (istVerweis(beleg_)) {
        QString s = QStringLiteral("Verweis: ") + sichtbar(gesetzt()) + QLatin1Char('.');
        if (zeichen() == Markenzeichen::ohneZiel) s += QStringLiteral(" Ziel fehlt.");
        return s;
    }
    QString t = sichtbar(gesetzt());
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')) && t.size() >= 2) t = t.mid(1, t.size() - 2);
    t = ersetzt(t, QStringLiteral(" et al."), QStringLiteral(" und andere"));
    t = ersetzt(t, QStringLiteral(" u.\u00A0a."), QStringLiteral(" und andere"));
    t = ersetzt(t, QStringLiteral(" u. a."), QStringLiteral(" und andere"));
    t = ersetzt(t, QStringLiteral(" & "), QStringLiteral(" und "));
    t = ersetzt(t, QStringLiteral("S. "), QStringLiteral("Seite "));
    t = ersetzt(t, QStringLiteral("vgl. "), QStringLiteral("vergleiche "));
    QString s = QStringLiteral("Beleg: ") + t;
    if (!t.endsWith(QLatin1Char('.'))) s += QLatin1Char('.');
    if (zeichen() == Markenzeichen::fehlt && !gesetzt().empty()) s += QStringLiteral(" Eine Quelle fehlt.");
    if (zeichen() == Markenzeichen::zurueckgezogen) s += QStringLiteral(" Quelle zurückgezogen.");
    if (zeichen() == Markenzeichen::geloescht) s += QStringLiteral(" Quelle gelöscht.");
    if (zeichen() == Markenzeichen::ausgeschlossen) s += QStringLiteral(" Quelle ausgeschlossen.");
    return s;
}

QString Marke::bildname(bool dunkel, double pixelverhaeltnis) const {
    return Markenbilder::name(*bild_, farbeDerRolle(Gestaltung::Ton::leise, dunkel), bild_->linienfarbe(dunkel),
                              pixelverhaeltnis);
}

QImage Marke::bild(bool dunkel, double pixelverhaeltnis) const {
    return Markenbilder::gemeinsam().bild(bildname(dunkel, pixelverhaeltnis));
}

QImage Markenbild::zeichne(const QColor& leise, const QColor& linie, double pixelverhaeltnis) const {
    const double v = std::max(1.0, pixelverhaeltnis);
    QImage bild(std::max(1, int(std::ceil(breite_ * v))), std::max(1, int(std::ceil(hoehe_ * v))),
                QImage::Format_ARGB32_Premultiplied);
    bild.setDevicePixelRatio(v);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);

    const double s = Marke::zeichenbreite(zeichen_);
    const double grundlinie = hoehe_ - unterlaenge_;
    const double b = std::ceil(schriftunterlaenge_);

    const std::optional<QString> name = zeichen_ == Markenzeichen::fehlt       ? QStringLiteral("questionmark")
                                        : zeichen_ == Markenzeichen::geloescht ? QStringLiteral("trash")
                                                                               : std::optional<QString>();
    if (name) {
        const int seite = int(std::ceil(11 * v));
        QImage symbol = Gestaltung::zeichne(*name, leise, 11, 500, seite);
        if (!symbol.isNull()) {
            const double w = seite / v;
            const double x = std::round((s - 4 - w) / 2);
            maler.drawImage(QRectF(x, grundlinie - w + 1, w, w), symbol);
        }
    }

    QTextLayout layout;
    const Gesetzt g = setze(gesetzt_, schrift_);
    lege(layout, g, schrift_);
    if (layout.lineCount() > 0) {
        maler.setPen(leise);
        const QTextLine zeile = layout.lineAt(0);
        layout.draw(&maler, QPointF(s, grundlinie - zeile.ascent()));
    }

    QPen stift(linie, 1.5, Qt::CustomDashLine, Qt::RoundCap);
    // Dots every 3 pixels: a dash of length 0 and a gap of 3, in pen widths.
    stift.setDashPattern({0.001, 3 / 1.5});
    maler.setPen(stift);
    const double y = grundlinie + std::min(4.0, b - 0.75);
    maler.drawLine(QPointF(s + 0.75, y), QPointF(breite_ - 0.75, y));
    return bild;
}
