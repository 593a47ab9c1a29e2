#include "Schreiben/Schreibfeld/Markenbilder.hpp"

#include <QMutexLocker>
#include <QQmlEngine>
#include <QTextDocument>

#include <cmath>

namespace {

const QString vorsatz = QStringLiteral("image://marke/");
const QString anbieter = QStringLiteral("marke");

}  // namespace

Markenbilder& Markenbilder::gemeinsam() {
    static Markenbilder* bilder = new Markenbilder();
    return *bilder;
}

std::shared_ptr<const Markenbild> Markenbilder::aussehen(std::vector<Rechenkern::Textstueck> gesetzt,
                                                         std::optional<Markenzeichen> zeichen, const QFont& schrift) {
    const QString schluessel = Markenbild::schluessel(gesetzt, zeichen, schrift);
    QMutexLocker schloss(&sperre_);
    if (const auto it = nachSchluessel_.find(schluessel); it != nachSchluessel_.end()) {
        if (auto da = it->second.lock()) return da;
    }
    auto neu = std::make_shared<const Markenbild>(std::move(gesetzt), zeichen, schrift, naechste_++);
    nachSchluessel_[schluessel] = neu;
    nachNummer_[neu->nummer()] = neu;
    if (nachSchluessel_.size() >= aufgeraeumtBei_) raeumeAuf();
    return neu;
}

// Looks no mark holds any more leave the tables once they have doubled.
void Markenbilder::raeumeAuf() {
    std::erase_if(nachSchluessel_, [](const auto& e) { return e.second.expired(); });
    std::erase_if(nachNummer_, [](const auto& e) { return e.second.expired(); });
    aufgeraeumtBei_ = std::max<std::size_t>(64, 2 * nachSchluessel_.size());
}

std::size_t Markenbilder::lebendeAussehen() {
    QMutexLocker schloss(&sperre_);
    raeumeAuf();
    return nachSchluessel_.size();
}

QString Markenbilder::name(const Markenbild& aussehen, const QColor& leise, const QColor& linie, double pixelverhaeltnis) {
    return vorsatz + QString::number(aussehen.nummer()) + QLatin1Char('/') + QString::number(leise.rgba(), 16) +
           QLatin1Char('/') + QString::number(linie.rgba(), 16) + QLatin1Char('/') +
           QString::number(std::lround(std::max(1.0, pixelverhaeltnis) * 100));
}

QImage Markenbilder::bild(const QString& name) {
    const QString id = name.startsWith(vorsatz) ? name.mid(vorsatz.size()) : name;
    QMutexLocker schloss(&sperre_);
    if (const QImage* da = bilder_.object(id)) return *da;
    const QStringList teile = id.split(QLatin1Char('/'));
    if (teile.size() != 4) return {};
    bool gut = true;
    bool ok = false;
    const quint64 nummer = teile[0].toULongLong(&ok);
    gut = gut && ok;
    const QRgb leise = teile[1].toUInt(&ok, 16);
    gut = gut && ok;
    const QRgb linie = teile[2].toUInt(&ok, 16);
    gut = gut && ok;
    const int prozent = teile[3].toInt(&ok);
    gut = gut && ok && prozent >= 100 && prozent <= 800;
    if (!gut) return {};
    const auto it = nachNummer_.find(nummer);
    if (it == nachNummer_.end()) return {};
    const std::shared_ptr<const Markenbild> aussehen = it->second.lock();
    if (!aussehen) return {};
    QImage bild = aussehen->zeichne(QColor::fromRgba(leise), QColor::fromRgba(linie), prozent / 100.0);
    ++gezeichnet_;
    bilder_.insert(id, new QImage(bild), std::max<qsizetype>(1, bild.sizeInBytes()));
    return bild;
}

void Markenbilder::verbinde(QTextDocument& dokument) {
    if (QQmlEngine* engine = dokument.parent() ? qmlEngine(dokument.parent()) : nullptr) {
        if (!engine->imageProvider(anbieter)) engine->addImageProvider(anbieter, new Markenquelle());
    }
    dokument.setResourceProvider([](const QUrl& url) -> QVariant {
        if (url.scheme() != QLatin1String("image") || url.host() != anbieter) return {};
        const QImage bild = gemeinsam().bild(url.toString());
        return bild.isNull() ? QVariant() : QVariant(bild);
    });
}

Markenquelle::Markenquelle() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage Markenquelle::requestImage(const QString& id, QSize* groesse, const QSize&) {
    const QImage bild = Markenbilder::gemeinsam().bild(id);
    if (groesse) *groesse = bild.size();
    return bild;
}
