#include "Dienste/Mikrofon.hpp"

#include "LesewerftKern/Diktat/Sprachmodell.hpp"
#include "LesewerftKern/Diktat/Tonwandler.hpp"

#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include <QThread>
#include <QtEndian>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

using LesewerftKern::Diktatfehler;

namespace {

const QString kKeinMikrofon = QStringLiteral("Kein Mikrofon gefunden.");

// The frames of one captured buffer.
constexpr qsizetype mikrofonPuffer = 4096;

// Samples of any format the device offers, as interleaved floats.
void alsFloat(const QAudioFormat& f, const char* roh, qsizetype werte, std::vector<float>& aus) {
    aus.resize(std::size_t(werte));
    switch (f.sampleFormat()) {
    case QAudioFormat::Float:
        std::memcpy(aus.data(), roh, std::size_t(werte) * sizeof(float));
        break;
    case QAudioFormat::Int16:
        for (qsizetype i = 0; i < werte; ++i) aus[i] = float(qFromLittleEndian<qint16>(roh + 2 * i)) / 32768.0F;
        break;
    case QAudioFormat::Int32:
        for (qsizetype i = 0; i < werte; ++i) aus[i] = float(double(qFromLittleEndian<qint32>(roh + 4 * i)) / 2147483648.0);
        break;
    case QAudioFormat::UInt8:
        for (qsizetype i = 0; i < werte; ++i) aus[i] = (float(quint8(roh[i])) - 128.0F) / 128.0F;
        break;
    default:
        aus.clear();
    }
}

}  // namespace

// Capture on a thread of its own: the audio source lives there, reads whole
// buffers of 4,096 frames and converts each one.
class Mikrofon::Aufnahme {
  public:
    Aufnahme(const QAudioDevice& geraet, const QAudioFormat& format, Empfaenger empfaenger)
        : format_(format), empfaenger_(std::move(empfaenger)),
          wandler_(format.sampleRate(), format.channelCount()) {
        faden_.setObjectName(QStringLiteral("Mikrofon"));
        faden_.start();
        traeger_ = new QObject;
        traeger_->moveToThread(&faden_);
        QString fehler;
        QMetaObject::invokeMethod(
            traeger_,
            [&] {
                quelle_ = new QAudioSource(geraet, format_, traeger_);
                quelle_->setBufferSize(int(mikrofonPuffer * format_.bytesPerFrame() * 2));
                QIODevice* strom = quelle_->start();
                if (!strom || quelle_->error() != QAudio::NoError) {
                    fehler = QStringLiteral("Das Diktat ließ sich nicht starten (das Audiogerät startet nicht).");
                    return;
                }
                QObject::connect(strom, &QIODevice::readyRead, traeger_, [this, strom] { lies(strom); });
            },
            Qt::BlockingQueuedConnection);
        if (!fehler.isEmpty()) {
            stoppe();
            throw Diktatfehler(fehler);
        }
    }
    ~Aufnahme() { stoppe(); }

    void stoppe() {
        if (!faden_.isRunning()) return;
        QMetaObject::invokeMethod(
            traeger_,
            [this] {
                if (quelle_) quelle_->stop();
                delete traeger_;
                traeger_ = nullptr;
                quelle_ = nullptr;
            },
            Qt::BlockingQueuedConnection);
        faden_.quit();
        faden_.wait();
    }

  private:
    void lies(QIODevice* strom) {
        puffer_.append(strom->readAll());
        const qsizetype bytes = mikrofonPuffer * format_.bytesPerFrame();
        while (puffer_.size() >= bytes) {
            alsFloat(format_, puffer_.constData(), mikrofonPuffer * format_.channelCount(), werte_);
            puffer_.remove(0, bytes);
            if (werte_.empty()) continue;
            std::vector<float> stueck = wandler_.wandle(werte_.data(), mikrofonPuffer);
            if (!stueck.empty()) empfaenger_(std::move(stueck));
        }
    }

    QAudioFormat format_;
    Empfaenger empfaenger_;
    LesewerftKern::Tonwandler wandler_;
    QThread faden_;
    QObject* traeger_ = nullptr;
    QAudioSource* quelle_ = nullptr;
    QByteArray puffer_;
    std::vector<float> werte_;
};

Mikrofon::Mikrofon(std::optional<QString> datei) : datei_(std::move(datei)) {}
Mikrofon::Mikrofon(QAudioDevice geraet) : geraet_(std::move(geraet)) {}
Mikrofon::~Mikrofon() { stoppe(); }

void Mikrofon::starte(Empfaenger empfaenger) {
    if (datei_) {
        Wav wav = liesWav(*datei_);
        auto halt = std::make_shared<std::atomic<bool>>(false);
        halt_ = halt;
        abspielen_ = std::thread([halt, proben = std::move(wav.proben), empfaenger = std::move(empfaenger)] {
            auto naechste = std::chrono::steady_clock::now();
            for (std::size_t ab = 0; ab < proben.size(); ab += stueck) {
                if (*halt) return;
                const std::size_t bis = std::min(proben.size(), ab + stueck);
                empfaenger(std::vector<float>(proben.begin() + std::ptrdiff_t(ab), proben.begin() + std::ptrdiff_t(bis)));
                naechste += std::chrono::milliseconds(100);
                // Real time at 16 kHz; a stop ends the wait at once.
                while (!*halt && std::chrono::steady_clock::now() < naechste)
                    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                        naechste - std::chrono::steady_clock::now(), std::chrono::milliseconds(5)));
            }
        });
        return;
    }
    const QAudioDevice geraet = geraet_ ? *geraet_ : QMediaDevices::defaultAudioInput();
    if (geraet.isNull()) throw Diktatfehler(kKeinMikrofon);
    QAudioFormat gewuenscht;
    gewuenscht.setSampleRate(LesewerftKern::Tonwandler::zielrate);
    gewuenscht.setChannelCount(1);
    gewuenscht.setSampleFormat(QAudioFormat::Float);
    // The device's own format only when it refuses ours; then we convert.
    const QAudioFormat format = geraet.isFormatSupported(gewuenscht) ? gewuenscht : geraet.preferredFormat();
    if (format.sampleRate() <= 0 || format.channelCount() < 1 || format.bytesPerFrame() <= 0)
        throw Diktatfehler(kKeinMikrofon);
    aufnahme_ = std::make_unique<Aufnahme>(geraet, format, std::move(empfaenger));
}

void Mikrofon::stoppe() {
    if (halt_) *halt_ = true;
    if (abspielen_.joinable()) abspielen_.join();
    halt_.reset();
    aufnahme_.reset();
}

Mikrofon::Wav Mikrofon::liesWav(const QString& pfad) {
    const QString unlesbar = QStringLiteral("Die Tondatei „%1“ ließ sich nicht lesen.").arg(pfad);
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) throw Diktatfehler(unlesbar);
    const QByteArray b = f.readAll();
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") throw Diktatfehler(unlesbar);
    int art = 0, kanaele = 0, bits = 0;
    Wav wav;
    qsizetype i = 12;
    while (i + 8 <= b.size()) {
        const QByteArray id = b.mid(i, 4);
        const qsizetype laenge = qFromLittleEndian<quint32>(b.constData() + i + 4);
        const qsizetype inhalt = i + 8;
        if (laenge < 0 || inhalt + laenge > b.size()) {
            if (id != "data") throw Diktatfehler(unlesbar);
        }
        if (id == "fmt " && laenge >= 16) {
            art = qFromLittleEndian<quint16>(b.constData() + inhalt);
            kanaele = qFromLittleEndian<quint16>(b.constData() + inhalt + 2);
            wav.rate = int(qFromLittleEndian<quint32>(b.constData() + inhalt + 4));
            bits = qFromLittleEndian<quint16>(b.constData() + inhalt + 14);
            if (art == 0xFFFE && laenge >= 26) art = qFromLittleEndian<quint16>(b.constData() + inhalt + 24);
        } else if (id == "data") {
            if (kanaele < 1 || !((art == 1 && bits == 16) || (art == 3 && bits == 32))) throw Diktatfehler(unlesbar);
            const qsizetype rahmen = kanaele * bits / 8;
            const qsizetype verfuegbar = std::min(laenge, b.size() - inhalt);
            const qsizetype n = verfuegbar / rahmen;
            wav.proben.resize(std::size_t(n));
            for (qsizetype k = 0; k < n; ++k) {
                const char* p = b.constData() + inhalt + k * rahmen;
                if (art == 1) {
                    wav.proben[std::size_t(k)] = float(qFromLittleEndian<qint16>(p)) / 32768.0F;
                } else {
                    const quint32 roh = qFromLittleEndian<quint32>(p);
                    float wert;
                    std::memcpy(&wert, &roh, sizeof wert);
                    wav.proben[std::size_t(k)] = wert;
                }
            }
            return wav;
        }
        i = inhalt + laenge + (laenge & 1);
    }
    throw Diktatfehler(unlesbar);
}

