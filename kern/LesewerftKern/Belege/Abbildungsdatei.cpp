#include "LesewerftKern/Belege/Abbildungsdatei.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <libheif/heif.h>
#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace LesewerftKern {

namespace {

constexpr int kGroessteSeite = 4000;
constexpr double kPdfMassstab = 300.0 / 72.0;

[[noreturn]] void keinBild(const QString& name) { throw Lesefehler(keinBildSatz(name)); }

QByteArray kodiere(const QImage& bild, const char* format, int qualitaet, const QString& name) {
    QByteArray aus;
    QBuffer puffer(&aus);
    if (!puffer.open(QIODevice::WriteOnly)) keinBild(name);
    QImageWriter schreiber(&puffer, format);
    if (qualitaet >= 0) schreiber.setQuality(qualitaet);
    if (!schreiber.write(bild)) keinBild(name);
    return aus;
}

void setzeAufloesung(QImage& bild, double punkteJeZoll) {
    const int jeMeter = static_cast<int>(std::lround(punkteJeZoll / 0.0254));
    bild.setDotsPerMeterX(jeMeter);
    bild.setDotsPerMeterY(jeMeter);
}

// ---- PDF: the first page at 300 dpi, at most 4000 pixels on the longer side.
Abbildungsdaten ausPdf(const QByteArray& bytes, const QString& name) {
    std::unique_ptr<Poppler::Document> dokument = Poppler::Document::loadFromData(bytes);
    if (!dokument || dokument->isLocked() || dokument->numPages() < 1) keinBild(name);
    std::unique_ptr<Poppler::Page> seite = dokument->page(0);
    if (!seite) keinBild(name);
    const QSizeF punkte = seite->pageSizeF();  // the crop box in points
    const double w = punkte.width(), h = punkte.height();
    if (!(w >= 1) || !(h >= 1)) keinBild(name);
    const double laengste = std::max(w, h);
    const double massstab = laengste <= 1 ? kPdfMassstab : std::min(kGroessteSeite / laengste, kPdfMassstab);
    const int breite = static_cast<int>(std::lround(w * massstab));
    const int hoehe = static_cast<int>(std::lround(h * massstab));
    dokument->setPaperColor(Qt::white);
    dokument->setRenderHint(Poppler::Document::Antialiasing);
    dokument->setRenderHint(Poppler::Document::TextAntialiasing);
    QImage bild = seite->renderToImage(massstab * 72, massstab * 72, 0, 0, breite, hoehe);
    if (bild.isNull() || bild.width() != breite || bild.height() != hoehe) keinBild(name);
    bild = bild.convertToFormat(QImage::Format_RGB32);
    setzeAufloesung(bild, massstab * 72);
    return {kodiere(bild, "png", -1, name), QStringLiteral("png")};
}

// ---- HEIC/HEIF and the other ISO media image files that libheif reads.
std::optional<QString> heifArt(const QByteArray& bytes) {
    const auto* daten = reinterpret_cast<const uint8_t*>(bytes.constData());
    if (bytes.size() < 12) return std::nullopt;
    const heif_filetype_result art = heif_check_filetype(daten, static_cast<int>(bytes.size()));
    if (art != heif_filetype_yes_supported && art != heif_filetype_yes_unsupported) return std::nullopt;
    switch (heif_main_brand(daten, static_cast<int>(bytes.size()))) {
    case heif_heic:
    case heif_heix:
    case heif_hevc:
    case heif_hevx:
    case heif_heim:
    case heif_heis:
    case heif_hevm:
    case heif_hevs:
        return QStringLiteral("heic");
    case heif_avif:
    case heif_avis:
        return QStringLiteral("avif");
    default:
        return QStringLiteral("heif");
    }
}

QImage heifBild(const QByteArray& bytes, const QString& name) {
    std::unique_ptr<heif_context, decltype(&heif_context_free)> kontext(heif_context_alloc(), heif_context_free);
    if (!kontext) keinBild(name);
    if (heif_context_read_from_memory_without_copy(kontext.get(), bytes.constData(), bytes.size(), nullptr).code !=
        heif_error_Ok)
        keinBild(name);
    heif_image_handle* roh = nullptr;
    if (heif_context_get_primary_image_handle(kontext.get(), &roh).code != heif_error_Ok || !roh) keinBild(name);
    std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> griff(roh, heif_image_handle_release);
    heif_image* bildRoh = nullptr;
    // Decoding applies the file's rotation and mirroring.
    if (heif_decode_image(griff.get(), &bildRoh, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code !=
            heif_error_Ok ||
        !bildRoh)
        keinBild(name);
    std::unique_ptr<heif_image, decltype(&heif_image_release)> bild(bildRoh, heif_image_release);
    const int breite = heif_image_get_width(bild.get(), heif_channel_interleaved);
    const int hoehe = heif_image_get_height(bild.get(), heif_channel_interleaved);
    int schritt = 0;
    const uint8_t* punkte = heif_image_get_plane_readonly(bild.get(), heif_channel_interleaved, &schritt);
    if (!punkte || breite < 1 || hoehe < 1) keinBild(name);
    return QImage(punkte, breite, hoehe, schritt, QImage::Format_RGBA8888).copy();
}

QImage verkleinert(const QImage& bild) {
    if (std::max(bild.width(), bild.height()) <= kGroessteSeite) return bild;
    return bild.scaled(kGroessteSeite, kGroessteSeite, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QString keinBildSatz(const QString& name) {
    return QStringLiteral("„") + name +
           QStringLiteral("“ ist kein Bild, das die App lesen kann. Sichere die Grafik als PNG, JPEG oder PDF und "
                          "versuch es noch einmal.");
}

QString abbildungsstamm(const QString& name) {
    QString ohneEndung = name;
    if (const qsizetype punkt = ohneEndung.lastIndexOf(QLatin1Char('.')); punkt > 0) ohneEndung.truncate(punkt);
    ohneEndung = ohneEndung.normalized(QString::NormalizationForm_C);
    QString stamm;
    for (const uint cp : ohneEndung.toUcs4()) {
        const char32_t c = cp;
        const auto art = QChar::category(c);
        const bool zeichen = QChar::isLetterOrNumber(c) || art == QChar::Mark_NonSpacing ||
                             art == QChar::Mark_SpacingCombining || art == QChar::Mark_Enclosing;
        if (c == U'_' || zeichen) {
            stamm += QString::fromUcs4(&c, 1);
            continue;
        }
        const bool trenner = c == U'-' || c == U'.' || c == U'\t' || art == QChar::Separator_Space;
        if (trenner && !stamm.isEmpty() && !stamm.endsWith(QLatin1Char('-'))) stamm += QLatin1Char('-');
    }
    while (stamm.endsWith(QLatin1Char('-'))) stamm.chop(1);
    return stamm.isEmpty() ? QStringLiteral("Abbildung") : stamm;
}

Abbildungsdaten alsAbbildung(const QByteArray& bytes, const QString& name) {
    if (bytes.left(1024).contains("%PDF")) return ausPdf(bytes, name);

    if (const auto art = heifArt(bytes)) {
        QImage bild = verkleinert(heifBild(bytes, name));
        if (*art == QLatin1String("avif")) return {kodiere(bild, "png", -1, name), QStringLiteral("png")};
        return {kodiere(bild, "jpeg", 90, name), QStringLiteral("jpg")};
    }

    QBuffer quelle;
    quelle.setData(bytes);
    quelle.open(QIODevice::ReadOnly);
    QImageReader leser(&quelle);
    leser.setDecideFormatFromContent(true);
    if (!leser.canRead()) keinBild(name);
    const QByteArray format = leser.format();
    QSize groesse = leser.size();
    const bool gedreht = leser.transformation() != QImageIOHandler::TransformationNone;
    if (!gedreht && groesse.width() >= 1 && groesse.height() >= 1) {
        if (format == "png") return {bytes, QStringLiteral("png")};
        if (format == "jpeg") return {bytes, QStringLiteral("jpg")};
        if (format == "gif") return {bytes, QStringLiteral("gif")};
    }

    // A new reader from the start: the first one has read the header.
    QBuffer nochmal;
    nochmal.setData(bytes);
    nochmal.open(QIODevice::ReadOnly);
    QImageReader dekodierer(&nochmal, format);
    dekodierer.setAutoTransform(true);
    // Decoding large photos straight to the bounded size saves memory; the
    // longer side stays the longer side under rotation.
    if (groesse.isValid() && std::max(groesse.width(), groesse.height()) > kGroessteSeite)
        dekodierer.setScaledSize(groesse.scaled(kGroessteSeite, kGroessteSeite, Qt::KeepAspectRatio));
    QImage bild = dekodierer.read();
    if (bild.isNull() || bild.width() < 1 || bild.height() < 1) keinBild(name);
    bild = verkleinert(bild);
    if (bild.dotsPerMeterX() > 0) bild.setDotsPerMeterY(bild.dotsPerMeterX());
    if (format == "jpeg") return {kodiere(bild, "jpeg", 90, name), QStringLiteral("jpg")};
    return {kodiere(bild, "png", -1, name), QStringLiteral("png")};
}

std::optional<Bildmass> bildmass(const QByteArray& bytes) {
    if (const auto art = heifArt(bytes)) {
        try {
            const QImage bild = heifBild(bytes, QString());
            return Bildmass{bild.width(), bild.height(), *art};
        } catch (const Lesefehler&) {
            return std::nullopt;
        }
    }
    QBuffer quelle;
    quelle.setData(bytes);
    quelle.open(QIODevice::ReadOnly);
    QImageReader leser(&quelle);
    leser.setDecideFormatFromContent(true);
    if (!leser.canRead()) return std::nullopt;
    const QSize groesse = leser.size();
    if (groesse.width() < 1 || groesse.height() < 1) return std::nullopt;
    QString art = QString::fromLatin1(leser.format()).toLower();
    if (art == QLatin1String("jpg")) art = QStringLiteral("jpeg");
    if (art == QLatin1String("tif")) art = QStringLiteral("tiff");
    return Bildmass{groesse.width(), groesse.height(), art};
}

QByteArray alsPng(const QByteArray& bytes, const QString& name) {
    if (heifArt(bytes)) return kodiere(heifBild(bytes, name), "png", -1, name);
    QBuffer quelle;
    quelle.setData(bytes);
    quelle.open(QIODevice::ReadOnly);
    QImageReader leser(&quelle);
    leser.setDecideFormatFromContent(true);
    leser.setAutoTransform(true);
    const QImage bild = leser.read();
    if (bild.isNull() || bild.width() < 1 || bild.height() < 1) keinBild(name);
    return kodiere(bild, "png", -1, name);
}

}  // namespace LesewerftKern
