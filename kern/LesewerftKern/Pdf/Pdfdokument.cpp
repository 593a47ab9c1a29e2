// Poppler's C++ binding reads pages, text, fonts and pictures; libqpdf tells
// whether the catalogue has page labels. Neither shows in a header.
#include "LesewerftKern/Pdf/Pdfdokument.hpp"

#include <QFile>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageLabelDocumentHelper.hh>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace LesewerftKern {

namespace {

QString ausUstring(const poppler::ustring& u) {
    const poppler::byte_array b = u.to_utf8();
    return QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
}

// A box of poppler (shown page, origin top left, relative to the crop box) in
// user space.
QRectF popplerBoxImNutzerraum(const poppler::rectf& r, const QRectF& c, int drehung) {
    const double x0 = r.x(), y0 = r.y(), x1 = r.right(), y1 = r.bottom();
    double ux0, ux1, uy0, uy1;
    switch (drehung) {
    case 90:
        ux0 = c.x() + y0;
        ux1 = c.x() + y1;
        uy0 = c.y() + x0;
        uy1 = c.y() + x1;
        break;
    case 180:
        ux0 = c.x() + c.width() - x1;
        ux1 = c.x() + c.width() - x0;
        uy0 = c.y() + y0;
        uy1 = c.y() + y1;
        break;
    case 270:
        ux0 = c.x() + c.width() - y1;
        ux1 = c.x() + c.width() - y0;
        uy0 = c.y() + c.height() - x1;
        uy1 = c.y() + c.height() - x0;
        break;
    default:
        ux0 = c.x() + x0;
        ux1 = c.x() + x1;
        uy0 = c.y() + c.height() - y1;
        uy1 = c.y() + c.height() - y0;
        break;
    }
    return QRectF(QPointF(ux0, uy0), QPointF(ux1, uy1)).normalized();
}

}  // namespace

struct Pdfdokument::Innen {
    QByteArray daten;
    std::unique_ptr<poppler::document> dok;
    mutable std::optional<bool> labels;
    mutable std::vector<std::unique_ptr<poppler::page>> seiten;

    poppler::page* seite(int i) const {
        if (i < 0 || i >= static_cast<int>(seiten.size())) return nullptr;
        if (!seiten[i]) seiten[i].reset(dok->create_page(i));
        return seiten[i].get();
    }
};

Pdfdokument::Pdfdokument(std::unique_ptr<Innen> innen) : innen_(std::move(innen)) {}
Pdfdokument::~Pdfdokument() = default;

std::unique_ptr<Pdfdokument> Pdfdokument::ausDaten(const QByteArray& daten) {
    if (daten.isEmpty() || daten.size() > std::numeric_limits<int>::max()) return nullptr;
    auto innen = std::make_unique<Innen>();
    innen->daten = daten;
    // Poppler reads from the bytes it is given; they live as long as this.
    innen->dok.reset(poppler::document::load_from_raw_data(innen->daten.constData(),
                                                           static_cast<int>(innen->daten.size())));
    if (!innen->dok || innen->dok->is_locked()) return nullptr;
    innen->seiten.resize(static_cast<std::size_t>(std::max(innen->dok->pages(), 0)));
    return std::unique_ptr<Pdfdokument>(new Pdfdokument(std::move(innen)));
}

std::unique_ptr<Pdfdokument> Pdfdokument::ausDatei(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    return ausDaten(f.readAll());
}

const QByteArray& Pdfdokument::daten() const { return innen_->daten; }

int Pdfdokument::seiten() const { return static_cast<int>(innen_->seiten.size()); }

QRectF Pdfdokument::schnittbox(int seite) const {
    poppler::page* p = innen_->seite(seite);
    if (!p) return {};
    const poppler::rectf r = p->page_rect(poppler::crop_box);
    return QRectF(r.x(), r.y(), r.width(), r.height());
}

QRectF Pdfdokument::medienbox(int seite) const {
    poppler::page* p = innen_->seite(seite);
    if (!p) return {};
    const poppler::rectf r = p->page_rect(poppler::media_box);
    return QRectF(r.x(), r.y(), r.width(), r.height());
}

int Pdfdokument::drehung(int seite) const {
    poppler::page* p = innen_->seite(seite);
    if (!p) return 0;
    switch (p->orientation()) {
    case poppler::page::landscape: return 90;
    case poppler::page::upside_down: return 180;
    case poppler::page::seascape: return 270;
    default: return 0;
    }
}

QSizeF Pdfdokument::gezeigteGroesse(int seite) const {
    const QRectF c = schnittbox(seite);
    return drehung(seite) % 180 ? QSizeF(c.height(), c.width()) : c.size();
}

QString Pdfdokument::seitentext(int seite) const {
    poppler::page* p = innen_->seite(seite);
    if (!p) return {};
    return ausUstring(p->text());
}

std::vector<Pdfwort> Pdfdokument::woerter(int seite) const {
    std::vector<Pdfwort> w;
    poppler::page* p = innen_->seite(seite);
    if (!p) return w;
    const QRectF c = schnittbox(seite);
    const int d = drehung(seite);
    for (const poppler::text_box& b : p->text_list(poppler::page::text_list_include_font)) {
        Pdfwort x;
        x.text = ausUstring(b.text());
        x.box = popplerBoxImNutzerraum(b.bbox(), c, d);
        x.schrift = QString::fromStdString(b.get_font_name());
        x.groesse = b.get_font_size();
        x.leerDanach = b.has_space_after();
        w.push_back(std::move(x));
    }
    return w;
}

std::vector<Pdfwort> Pdfdokument::gezeigteWoerter(int seite) const {
    std::vector<Pdfwort> w;
    poppler::page* p = innen_->seite(seite);
    if (!p) return w;
    for (const poppler::text_box& b : p->text_list(poppler::page::text_list_include_font)) {
        const poppler::rectf r = b.bbox();
        w.push_back({ausUstring(b.text()), QRectF(r.x(), r.y(), r.width(), r.height()),
                     QString::fromStdString(b.get_font_name()), b.get_font_size(), b.has_space_after(),
                     b.rotation()});
    }
    return w;
}

std::vector<Pdfzeile> Pdfdokument::zeilen(int seite) const {
    std::vector<Pdfzeile> zs;
    // Text runs along x in user space on most pages; on a turned scan it may
    // run along y. A word's box tells which.
    const auto ueberlapp = [](double a0, double a1, double b0, double b1) {
        return (std::min(a1, b1) - std::max(a0, b0)) / std::max(std::min(a1 - a0, b1 - b0), 1e-6);
    };
    for (Pdfwort& w : woerter(seite)) {
        bool neu = zs.empty();
        if (!neu) {
            const QRectF& v = zs.back().woerter.back().box;
            if (v.width() >= v.height())
                neu = ueberlapp(v.top(), v.bottom(), w.box.top(), w.box.bottom()) < 0.5 ||
                      w.box.left() < v.left() - 0.5 * v.height();
            else
                neu = ueberlapp(v.left(), v.right(), w.box.left(), w.box.right()) < 0.5 ||
                      ueberlapp(v.top(), v.bottom(), w.box.top(), w.box.bottom()) > 0.5;
        }
        if (neu) {
            zs.push_back({w.text, w.box, {w}});
            continue;
        }
        Pdfzeile& z = zs.back();
        z.text += (z.woerter.back().leerDanach ? QStringLiteral(" ") : QString()) + w.text;
        z.box = z.box.united(w.box);
        z.woerter.push_back(std::move(w));
    }
    return zs;
}

bool Pdfdokument::hatSeitenlabels() const {
    if (innen_->labels) return *innen_->labels;
    bool hat = false;
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        q.processMemoryFile("pdf", innen_->daten.constData(), static_cast<size_t>(innen_->daten.size()));
        QPDFPageLabelDocumentHelper labels(q);
        hat = labels.hasPageLabels();
    } catch (const std::exception&) {
        hat = false;
    }
    innen_->labels = hat;
    return hat;
}

std::optional<QString> Pdfdokument::seitenlabel(int seite) const {
    if (!hatSeitenlabels()) return std::nullopt;
    poppler::page* p = innen_->seite(seite);
    if (!p) return std::nullopt;
    const QString l = ausUstring(p->label());
    if (l.isEmpty()) return std::nullopt;
    return l;
}

QMap<QString, QString> Pdfdokument::info() const {
    QMap<QString, QString> m;
    for (const std::string& k : innen_->dok->info_keys()) m.insert(QString::fromStdString(k), ausUstring(innen_->dok->info_key(k)));
    return m;
}

QRectF Pdfdokument::inNutzerraum(int seite, const QRectF& g) const {
    return popplerBoxImNutzerraum(poppler::rectf(g.x(), g.y(), g.width(), g.height()), schnittbox(seite),
                                       drehung(seite));
}

QPointF Pdfdokument::punktImNutzerraum(int seite, const QPointF& g) const {
    const QRectF r = inNutzerraum(seite, QRectF(g, QSizeF(0, 0)));
    return r.topLeft();
}

QImage Pdfdokument::bild(int seite, double skala) const {
    poppler::page* p = innen_->seite(seite);
    if (!p || skala <= 0) return {};
    poppler::page_renderer r;
    r.set_render_hint(poppler::page_renderer::antialiasing, true);
    r.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    r.set_image_format(poppler::image::format_argb32);
    const poppler::image b = r.render_page(p, 72.0 * skala, 72.0 * skala);
    if (!b.is_valid()) return {};
    const QImage sicht(reinterpret_cast<const uchar*>(b.const_data()), b.width(), b.height(), b.bytes_per_row(),
                       QImage::Format_ARGB32);
    return sicht.copy();
}

}  // namespace LesewerftKern
