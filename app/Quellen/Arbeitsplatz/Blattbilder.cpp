#include "Arbeitsplatz/Blattbilder.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

quint32 bilderBE32(const QByteArray& d, qsizetype i) {
    if (i < 0 || i + 4 > d.size()) return 0;
    return (quint32(quint8(d[i])) << 24) | (quint32(quint8(d[i + 1])) << 16) | (quint32(quint8(d[i + 2])) << 8) |
           quint32(quint8(d[i + 3]));
}

quint16 bilderBE16(const QByteArray& d, qsizetype i) {
    if (i < 0 || i + 2 > d.size()) return 0;
    return quint16((quint8(d[i]) << 8) | quint8(d[i + 1]));
}

// Numbers of a TIFF block in its byte order.
struct BilderTiff {
    const QByteArray& d;
    qsizetype anfang;
    bool klein;
    quint16 u16(qsizetype i) const {
        i += anfang;
        if (i < 0 || i + 2 > d.size()) return 0;
        return klein ? quint16(quint8(d[i]) | (quint8(d[i + 1]) << 8)) : bilderBE16(d, i);
    }
    quint32 u32(qsizetype i) const {
        i += anfang;
        if (i < 0 || i + 4 > d.size()) return 0;
        return klein ? quint32(quint8(d[i])) | (quint32(quint8(d[i + 1])) << 8) | (quint32(quint8(d[i + 2])) << 16) |
                           (quint32(quint8(d[i + 3])) << 24)
                     : bilderBE32(d, i);
    }
};

void bilderExif(const QByteArray& d, qsizetype anfang, qsizetype ende, std::optional<double>& dpi, int& ausrichtung) {
    if (ende - anfang < 8) return;
    const bool klein = d.mid(anfang, 2) == "II";
    if (!klein && d.mid(anfang, 2) != "MM") return;
    const BilderTiff t{d, anfang, klein};
    if (t.u16(2) != 42) return;
    const qsizetype ifd = t.u32(4);
    const int eintraege = t.u16(ifd);
    std::optional<double> aufloesung;
    int einheit = 2;
    for (int k = 0; k < eintraege && k < 512; ++k) {
        const qsizetype e = ifd + 2 + 12 * k;
        if (anfang + e + 12 > ende) break;
        const quint16 tag = t.u16(e);
        if (tag == 0x0112) ausrichtung = t.u16(e + 8);
        if (tag == 0x0128) einheit = t.u16(e + 8);
        if (tag == 0x011A) {
            const qsizetype wert = t.u32(e + 8);
            const quint32 zaehler = t.u32(wert), nenner = t.u32(wert + 4);
            if (nenner != 0) aufloesung = double(zaehler) / double(nenner);
        }
    }
    if (aufloesung && *aufloesung > 0 && (einheit == 2 || einheit == 3))
        dpi = einheit == 3 ? *aufloesung * 2.54 : *aufloesung;
}

}  // namespace

Blattbilder& Blattbilder::gemeinsam() {
    static Blattbilder* b = new Blattbilder;
    return *b;
}

void Blattbilder::setzeOrdner(const QString& ordner) {
    Blattbilder& b = gemeinsam();
    if (b.ordner_ == ordner) return;
    b.ordner_ = ordner;
    b.vergiss();
}

QString Blattbilder::ordner() { return gemeinsam().ordner_; }

Blattbilder::Kopf Blattbilder::liesKopf(const QByteArray& d) {
    Kopf k;
    if (d.startsWith("\x89PNG\r\n\x1a\n")) {
        qsizetype i = 8;
        while (i + 8 <= d.size()) {
            const quint32 laenge = bilderBE32(d, i);
            const QByteArray art = d.mid(i + 4, 4);
            if (art == "pHYs" && laenge >= 9 && i + 8 + 9 <= d.size()) {
                // pixels per metre, when the unit is the metre
                if (quint8(d[i + 8 + 8]) == 1) k.dpi = bilderBE32(d, i + 8) * 0.0254;
                break;
            }
            if (art == "IDAT" || art == "IEND") break;
            i += 12 + qsizetype(laenge);
        }
        return k;
    }
    if (d.startsWith("\xff\xd8")) {
        std::optional<double> jfif;
        std::optional<double> exif;
        qsizetype i = 2;
        while (i + 4 <= d.size() && quint8(d[i]) == 0xFF) {
            const quint8 marke = quint8(d[i + 1]);
            if (marke == 0xDA || marke == 0xD9) break;
            const qsizetype laenge = bilderBE16(d, i + 2);
            const qsizetype inhalt = i + 4;
            if (marke == 0xE0 && d.mid(inhalt, 5) == QByteArray("JFIF\0", 5)) {
                const int einheit = inhalt + 7 < d.size() ? quint8(d[inhalt + 7]) : 0;
                const double dichte = bilderBE16(d, inhalt + 8);
                if (dichte > 0 && einheit == 1) jfif = dichte;
                if (dichte > 0 && einheit == 2) jfif = dichte * 2.54;
            }
            if (marke == 0xE1 && d.mid(inhalt, 6) == QByteArray("Exif\0\0", 6))
                bilderExif(d, inhalt + 6, std::min(d.size(), i + 2 + laenge), exif, k.ausrichtung);
            i += 2 + laenge;
        }
        k.dpi = jfif ? jfif : exif;
    }
    return k;
}

QSize Blattbilder::anzeige(QSize pixel, std::optional<double> dpi, std::optional<int> breite) {
    // a resolution below 50 is taken for a wrong one
    const double aufloesung = dpi && *dpi >= 50 ? *dpi : 96;
    const double w = pixel.width() / aufloesung * 72;
    const double h = pixel.height() / aufloesung * 72;
    const double faktor = breite ? std::min(*breite * 480.0 / 100 / w, 420 / h) : std::min({1.0, 480 / w, 240 / h});
    const auto runde = [](double x) { return std::max(1, int(std::lround(x))); };
    return {runde(w * faktor), runde(h * faktor)};
}

QString Blattbilder::schluessel(const QString& datei, std::optional<int> breite) {
    return breite ? datei + QLatin1Char('#') + QString::number(*breite) : datei;
}

QString Blattbilder::pfad(const QString& datei) const {
    if (ordner_.isEmpty()) return {};
    // only a name inside the folder, never a path out of it
    QString name = QUrl::fromPercentEncoding(datei.toUtf8());
    name = QFileInfo(name).fileName();
    if (name.isEmpty() || name == QLatin1String("..")) return {};
    return QDir(ordner_).filePath(name);
}

std::optional<QSize> Blattbilder::groesse(const QString& datei, std::optional<int> breite) {
    const QString p = pfad(datei);
    if (p.isEmpty()) return std::nullopt;
    const QString s = schluessel(p, breite);
    if (const auto it = groessen_.constFind(s); it != groessen_.constEnd()) return *it;
    std::optional<QSize> ergebnis;
    QFile f(p);
    if (f.open(QIODevice::ReadOnly)) {
        // the header states it near the start (EXIF at most 64 KB)
        const Kopf k = liesKopf(f.read(64 * 1024));
        f.close();
        QImageReader leser(p);
        leser.setAutoTransform(false);
        QSize pixel = leser.size();
        if (pixel.width() > 0 && pixel.height() > 0) {
            // a picture turned by a quarter stands the other way round
            if (k.ausrichtung >= 5 && k.ausrichtung <= 8) pixel.transpose();
            ergebnis = anzeige(pixel, k.dpi, breite);
        }
    }
    groessen_.insert(s, ergebnis);
    return ergebnis;
}

QImage Blattbilder::bild(const QString& datei, std::optional<int> breite) {
    const std::optional<QSize> g = groesse(datei, breite);
    if (!g) return {};
    const QString p = pfad(datei);
    const QString s = schluessel(p, breite);
    if (const QImage* da = lager_.object(s)) return *da;
    if (unterwegs_.contains(s)) return {};
    unterwegs_.insert(s);
    const QSize ziel = *g * 2;  // sharp on screens of twice the density
    QPointer<Blattbilder> selbst(this);
    QThreadPool::globalInstance()->start([selbst, p, s, ziel] {
        QImageReader leser(p);
        leser.setAutoTransform(true);
        QSize gelesen = leser.size();
        const Kopf k = [&] {
            QFile f(p);
            return f.open(QIODevice::ReadOnly) ? liesKopf(f.read(64 * 1024)) : Kopf{};
        }();
        // the reader scales before it turns the picture
        const bool quer = k.ausrichtung >= 5 && k.ausrichtung <= 8;
        if (gelesen.isValid()) leser.setScaledSize(quer ? ziel.transposed() : ziel);
        QImage bild = leser.read();
        QMetaObject::invokeMethod(
            &Blattbilder::gemeinsam(),
            [selbst, s, bild] {
                if (!selbst) return;
                selbst->unterwegs_.remove(s);
                if (bild.isNull()) return;
                selbst->lager_.insert(s, new QImage(bild), int(std::min<qsizetype>(bild.sizeInBytes(), 1 << 30)));
                emit selbst->geladen(s);
            },
            Qt::QueuedConnection);
    });
    return {};
}

void Blattbilder::vergiss() {
    groessen_.clear();
    lager_.clear();
}
