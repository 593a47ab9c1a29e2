#include "Gestaltung/Zeichenquelle.hpp"

#include "Gestaltung/Ressourcen.hpp"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrlQuery>

#include <cmath>

namespace Gestaltung {

Zeichentabelle Zeichentabelle::aus(const QString& text) {
    Zeichentabelle t;
    int nummer = 0;
    for (const QString& roh : text.split(QLatin1Char('\n'))) {
        ++nummer;
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('#'))) continue;
        const QStringList teile = zeile.split(QLatin1Char('\t'));
        if (teile.size() != 3) {
            t.fehler_.append(QStringLiteral("Zeile %1: drei Spalten erwartet").arg(nummer));
            continue;
        }
        Zeichenzeile z;
        z.zeichnung = teile[1];
        const QStringList art = teile[2].split(QLatin1Char(' '));
        if (art[0] == QLatin1String("strich") && art.size() == 1) z.art = Zeichenzeile::Art::strich;
        else if (art[0] == QLatin1String("voll") && art.size() == 1) z.art = Zeichenzeile::Art::voll;
        else if (art[0] == QLatin1String("ausgespart") && art.size() == 2) z.art = Zeichenzeile::Art::ausgespart;
        else if (art[0] == QLatin1String("teilvoll") && art.size() == 2) z.art = Zeichenzeile::Art::teilvoll;
        else {
            t.fehler_.append(QStringLiteral("Zeile %1: unbekannte Malart %2").arg(nummer).arg(teile[2]));
            continue;
        }
        if (art.size() == 2) {
            bool ok = false;
            z.form = art[1].toInt(&ok);
            if (!ok || z.form < 0) {
                t.fehler_.append(QStringLiteral("Zeile %1: Formnummer fehlt").arg(nummer));
                continue;
            }
        }
        if (t.zeilen_.contains(teile[0])) t.fehler_.append(QStringLiteral("Zeile %1: doppelt: %2").arg(nummer).arg(teile[0]));
        t.zeilen_.insert(teile[0], z);
    }
    return t;
}

const Zeichentabelle& Zeichentabelle::gemeinsam() {
    static const Zeichentabelle tabelle = [] {
        QFile f(QStringLiteral(":/zeichen/namen.tsv"));
        f.open(QIODevice::ReadOnly);
        return aus(QString::fromUtf8(f.readAll()));
    }();
    return tabelle;
}

std::optional<Zeichenzeile> Zeichentabelle::zeile(const QString& name) const {
    auto it = zeilen_.constFind(name);
    if (it == zeilen_.constEnd()) return std::nullopt;
    return *it;
}

QStringList Zeichentabelle::namen() const {
    QStringList n = zeilen_.keys();
    n.sort();
    return n;
}

double zeichenSeite(double groesse) { return groesse * 1.25; }

double zeichenStrich(double groesse, int gewicht) {
    // Stroke width grows with the weight, like a font's stems.
    double anteil = 0.09;
    if (gewicht <= 100) anteil = 0.05;
    else if (gewicht <= 200) anteil = 0.06;
    else if (gewicht <= 300) anteil = 0.075;
    else if (gewicht <= 400) anteil = 0.09;
    else if (gewicht <= 500) anteil = 0.1;
    else if (gewicht <= 600) anteil = 0.115;
    else anteil = 0.13;
    return groesse * anteil;
}

namespace {
QByteArray ladeZeichnung(const QString& datei) {
    static QMutex sperre;
    static QHash<QString, QByteArray> geladen;
    QMutexLocker halten(&sperre);
    if (auto it = geladen.constFind(datei); it != geladen.constEnd()) return *it;
    QFile f(Ressourcen::ordner() + QStringLiteral("/zeichen/") + datei + QStringLiteral(".svg"));
    QByteArray inhalt;
    if (f.open(QIODevice::ReadOnly)) inhalt = f.readAll();
    geladen.insert(datei, inhalt);
    return inhalt;
}

const QRegularExpression& formMuster() {
    static const QRegularExpression m(QStringLiteral("<(path|circle|rect|line|polyline|polygon|ellipse)\\b[^>]*/>"));
    return m;
}
}  // namespace

std::optional<QByteArray> zeichenSvg(const QString& name, const QColor& farbe, double strich, bool ausschnitt) {
    const auto zeile = Zeichentabelle::gemeinsam().zeile(name);
    if (!zeile) return std::nullopt;
    const QByteArray roh = ladeZeichnung(zeile->zeichnung);
    if (roh.isEmpty()) return std::nullopt;
    QString svg = QString::fromUtf8(roh);
    svg.replace(QRegularExpression(QStringLiteral("stroke-width=\"[0-9.]+\"")),
                QStringLiteral("stroke-width=\"%1\"").arg(strich, 0, 'f', 3));
    svg.replace(QLatin1String("currentColor"), farbe.name(QColor::HexRgb));

    // Fill or leave out single shapes: each shape element is counted in order.
    if (zeile->art != Zeichenzeile::Art::strich) {
        QString neu;
        qsizetype bis = 0;
        int nummer = 0;
        auto treffer = formMuster().globalMatch(svg);
        while (treffer.hasNext()) {
            const auto m = treffer.next();
            neu += svg.mid(bis, m.capturedStart() - bis);
            QString form = m.captured(0);
            const bool gefuellt = zeile->art == Zeichenzeile::Art::voll || nummer == zeile->form;
            const bool ausgeschnitten = zeile->art == Zeichenzeile::Art::ausgespart && nummer != zeile->form;
            // In the cut-out pass only the cut shapes are drawn, in the other
            // pass only the rest.
            const bool zeigen = ausschnitt ? ausgeschnitten : !ausgeschnitten;
            if (!zeigen) form.clear();
            else if (gefuellt)
                form.insert(form.size() - 2, QStringLiteral(" fill=\"%1\"").arg(farbe.name(QColor::HexRgb)));
            neu += form;
            bis = m.capturedEnd();
            ++nummer;
        }
        neu += svg.mid(bis);
        svg = neu;
    } else if (ausschnitt) {
        return QByteArray();
    }
    return svg.toUtf8();
}

QImage zeichne(const QString& name, const QColor& farbe, double groesse, int gewicht, int seite) {
    QImage bild(seite, seite, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    const auto zeile = Zeichentabelle::gemeinsam().zeile(name);
    if (!zeile) return bild;
    // The drawings are on a 24-unit grid.
    const double strich = zeichenStrich(groesse, gewicht) * 24.0 / std::max(1.0, zeichenSeite(groesse));
    const auto svg = zeichenSvg(name, farbe, strich, false);
    if (!svg) return bild;
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(*svg).render(&maler, QRectF(0, 0, seite, seite));
    if (zeile->art == Zeichenzeile::Art::ausgespart) {
        // The marks inside a filled shape are cut out of it, thicker by a
        // little so that they read at small sizes.
        QColor loch = farbe;
        loch.setAlpha(255);
        const auto aus = zeichenSvg(name, loch, strich * 1.15, true);
        maler.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        QSvgRenderer(*aus).render(&maler, QRectF(0, 0, seite, seite));
    }
    maler.end();
    if (farbe.alphaF() < 1.0) {
        QImage blass(bild.size(), bild.format());
        blass.fill(Qt::transparent);
        QPainter p(&blass);
        p.setOpacity(farbe.alphaF());
        p.drawImage(0, 0, bild);
        p.end();
        return blass;
    }
    return bild;
}

Zeichenquelle::Zeichenquelle() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage Zeichenquelle::requestImage(const QString& id, QSize* groesse, const QSize& gewuenscht) {
    // id: name?farbe=#RRGGBB[AA]&groesse=14&gewicht=500
    const qsizetype frage = id.indexOf(QLatin1Char('?'));
    const QString name = frage < 0 ? id : id.left(frage);
    const QUrlQuery angaben(frage < 0 ? QString() : id.mid(frage + 1));
    QColor farbe(angaben.queryItemValue(QStringLiteral("farbe"), QUrl::FullyDecoded));
    if (!farbe.isValid()) farbe = Qt::black;
    bool ok = false;
    double schrift = angaben.queryItemValue(QStringLiteral("groesse")).toDouble(&ok);
    if (!ok || schrift <= 0) schrift = 14;
    int gewicht = angaben.queryItemValue(QStringLiteral("gewicht")).toInt(&ok);
    if (!ok) gewicht = 400;
    int seite = int(std::ceil(zeichenSeite(schrift)));
    if (gewuenscht.width() > 0) seite = gewuenscht.width();
    else if (gewuenscht.height() > 0) seite = gewuenscht.height();
    if (!Zeichentabelle::gemeinsam().zeile(name)) qWarning("Unbekanntes Zeichen: %s", qPrintable(name));
    QImage bild = zeichne(name, farbe, schrift * seite / zeichenSeite(schrift), gewicht, seite);
    if (groesse) *groesse = bild.size();
    return bild;
}

}  // namespace Gestaltung
