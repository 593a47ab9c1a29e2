#include "LesewerftKern/Diktat/Sprachmodell.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace LesewerftKern::Sprachmodell {

namespace {

const QString kNichtGeladen = QStringLiteral("Das Sprachmodell ließ sich nicht laden. Bitte später noch einmal versuchen.");
const QString kBeschaedigt = QStringLiteral("Das Sprachmodell kam beschädigt an. Bitte noch einmal versuchen.");

Diktatfehler ladefehler(const QString& grund, bool abgebrochen = false) {
    return Diktatfehler(QStringLiteral("Das Sprachmodell ließ sich nicht laden: ") + grund, abgebrochen);
}

std::optional<QString> umbenennen(const QString& teil, const QString& ziel) {
    // rename(2) replaces the target in one step: the old model stays whole
    // until the new one has taken its place.
    if (std::rename(QFile::encodeName(teil).constData(), QFile::encodeName(ziel).constData()) == 0) return std::nullopt;
    return QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

Quelle quelle() {
    Quelle q;
    q.adresse = QUrl(QStringLiteral("https://huggingface.co/ggerganov/whisper.cpp/resolve/main/") + name);
    q.summe = "394221709cd5ad1f40c46e6031ca61bce88931e6e088c188294c6d5a55ffa7e2";
    q.groesse = groesse;
    q.einsetzen = umbenennen;
    return q;
}

QByteArray summe(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw ladefehler(QStringLiteral("Die Datei „%1“ ließ sich nicht öffnen (%2).").arg(pfad, datei.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    constexpr qint64 stueck = 8 * 1024 * 1024;
    QByteArray puffer(stueck, Qt::Uninitialized);
    for (;;) {
        const qint64 n = datei.read(puffer.data(), stueck);
        if (n < 0) throw ladefehler(QStringLiteral("Die Datei „%1“ ließ sich nicht lesen (%2).").arg(pfad, datei.errorString()));
        if (n == 0) break;
        hash.addData(QByteArrayView(puffer.constData(), n));
    }
    return hash.result().toHex();
}

void laden(const QString& ziel, const Quelle& q, const std::function<void(double)>& fortschritt,
           const std::atomic<bool>& abbruch) {
    const QString teil = teildatei(ziel);
    const QString ordner = QFileInfo(ziel).absolutePath();
    if (!QDir().mkpath(ordner)) throw ladefehler(QStringLiteral("Der Ordner „%1“ ließ sich nicht anlegen.").arg(ordner));

    // A manager of its own for this one download: no cookies kept beyond it,
    // no disk cache; redirects are followed as usual.
    QNetworkAccessManager netz;
    netz.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest anfrage(q.adresse);
    anfrage.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Lesewerft/0.1 (Linux)"));
    anfrage.setTransferTimeout(60000);
    std::unique_ptr<QNetworkReply> antwort(netz.get(anfrage));

    QFile datei(teil);
    bool offen = false;
    std::optional<QString> schreibfehler;
    qint64 geschrieben = 0;
    QEventLoop schleife;
    QObject::connect(antwort.get(), &QNetworkReply::readyRead, &schleife, [&] {
        const QVariant status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QByteArray daten = antwort->readAll();
        if (schreibfehler || !status.isValid() || status.toInt() != 200) return;
        if (!offen) {
            // A part file left from an earlier attempt is replaced.
            if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                schreibfehler = datei.errorString();
                antwort->abort();
                return;
            }
            offen = true;
        }
        if (datei.write(daten) != daten.size()) {
            schreibfehler = datei.errorString();
            antwort->abort();
            return;
        }
        geschrieben += daten.size();
        fortschritt(std::min(1.0, double(geschrieben) / double(q.groesse)));
    });
    QObject::connect(antwort.get(), &QNetworkReply::finished, &schleife, &QEventLoop::quit);
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, &schleife, [&] {
        if (abbruch && antwort->isRunning()) antwort->abort();
    });
    wache.start(50);
    if (!antwort->isFinished()) schleife.exec();
    wache.stop();

    auto verwirf = [&] {
        if (!offen) return;
        datei.close();
        datei.remove();
    };
    const QVariant status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (schreibfehler) {
        verwirf();
        throw ladefehler(QStringLiteral("Die Datei „%1“ ließ sich nicht schreiben (%2).").arg(teil, *schreibfehler));
    }
    if (abbruch) {
        verwirf();
        throw ladefehler(QStringLiteral("Das Laden wurde abgebrochen."), true);
    }
    if (status.isValid() && status.toInt() != 200) throw Diktatfehler(kNichtGeladen);
    if (antwort->error() != QNetworkReply::NoError) {
        verwirf();
        throw ladefehler(antwort->errorString());
    }
    if (!status.isValid()) throw Diktatfehler(kNichtGeladen);
    if (!offen) {
        // A 200 answer without a body: an empty part file, checked like any.
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ladefehler(QStringLiteral("Die Datei „%1“ ließ sich nicht schreiben (%2).").arg(teil, datei.errorString()));
        offen = true;
    }
    // On disk before it can take the model's place.
    if (!datei.flush() || ::fsync(datei.handle()) != 0) {
        verwirf();
        throw ladefehler(QStringLiteral("Die Datei „%1“ ließ sich nicht schreiben (%2).").arg(teil, datei.errorString()));
    }
    datei.close();

    const QByteArray ist = summe(teil);
    if (ist != q.summe) {
        QFile::remove(teil);
        throw Diktatfehler(kBeschaedigt);
    }
    const auto einsetzen = q.einsetzen ? q.einsetzen : umbenennen;
    if (const auto grund = einsetzen(teil, ziel)) throw ladefehler(*grund);
}

std::shared_ptr<Ladung> starte(const QString& ziel, const Quelle& q, QObject* kontext,
                               std::function<void(double)> fortschritt, std::function<void(std::exception_ptr)> fertig) {
    auto ladung = std::make_shared<Ladung>();
    QThread* faden = QThread::create([=] {
        std::exception_ptr fehler;
        try {
            laden(
                ziel, q,
                [&](double anteil) {
                    QMetaObject::invokeMethod(kontext, [fortschritt, anteil] { fortschritt(anteil); }, Qt::QueuedConnection);
                },
                ladung->abbruch_);
        } catch (...) {
            fehler = std::current_exception();
        }
        QMetaObject::invokeMethod(kontext, [fertig, fehler] { fertig(fehler); }, Qt::QueuedConnection);
    });
    QObject::connect(faden, &QThread::finished, faden, &QObject::deleteLater);
    faden->start();
    return ladung;
}

}  // namespace LesewerftKern::Sprachmodell
