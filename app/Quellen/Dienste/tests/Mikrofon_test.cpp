// The audio source of dictation: no input device, the prepared sound file
// played in real time, and the file reader.
#include "Dienste/Mikrofon.hpp"

#include "LesewerftKern/Diktat/Sprachmodell.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

// A WAV file of `n` samples: 16-bit PCM or 32-bit float, mono, 16 kHz.
QByteArray wav(std::size_t n, bool gleitkomma, int kanaele = 1) {
    const int bits = gleitkomma ? 32 : 16;
    QByteArray daten;
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < kanaele; ++k) {
            const float wert = k == 0 ? float(i % 100) / 100.0F : -1.0F;
            char roh[4];
            if (gleitkomma) {
                quint32 b;
                std::memcpy(&b, &wert, 4);
                qToLittleEndian<quint32>(b, roh);
            } else {
                qToLittleEndian<qint16>(qint16(wert * 32767), roh);
            }
            daten.append(roh, bits / 8);
        }
    QByteArray fmt(16, '\0');
    qToLittleEndian<quint16>(gleitkomma ? 3 : 1, fmt.data());
    qToLittleEndian<quint16>(quint16(kanaele), fmt.data() + 2);
    qToLittleEndian<quint32>(16000, fmt.data() + 4);
    qToLittleEndian<quint32>(quint32(16000 * kanaele * bits / 8), fmt.data() + 8);
    qToLittleEndian<quint16>(quint16(kanaele * bits / 8), fmt.data() + 12);
    qToLittleEndian<quint16>(quint16(bits), fmt.data() + 14);
    auto stueck = [](const char* id, const QByteArray& inhalt) {
        QByteArray s(id, 4);
        char l[4];
        qToLittleEndian<quint32>(quint32(inhalt.size()), l);
        return s + QByteArray(l, 4) + inhalt;
    };
    const QByteArray innen = QByteArray("WAVE") + stueck("LIST", "abcd") + stueck("fmt ", fmt) + stueck("data", daten);
    return stueck("RIFF", innen);
}

QString schreibe(const QTemporaryDir& ordner, const QString& name, const QByteArray& inhalt) {
    const QString pfad = ordner.filePath(name);
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    return pfad;
}

}  // namespace

TEST(Mikrofon, WithoutAnInputDeviceNoMicrophoneIsFound) {
    Mikrofon m{QAudioDevice()};
    bool gerufen = false;
    try {
        m.starte([&](std::vector<float>) { gerufen = true; });
        ADD_FAILURE() << "kein Fehler";
    } catch (const LesewerftKern::Diktatfehler& f) {
        EXPECT_EQ(f.meldung(), QStringLiteral("Kein Mikrofon gefunden."));
    }
    m.stoppe();
    EXPECT_FALSE(gerufen);
}

TEST(Mikrofon, ASoundFilePlaysInPiecesOfATenthOfASecond) {
    QTemporaryDir ordner;
    const QString pfad = schreibe(ordner, QStringLiteral("ton.wav"), wav(16001, true));
    Mikrofon m{std::optional<QString>(pfad)};
    std::mutex sperre;
    std::vector<std::size_t> groessen;
    std::vector<std::chrono::steady_clock::time_point> zeiten;
    std::vector<float> alle;
    bool gleichzeitig = false;
    std::atomic<int> drin{0};
    m.starte([&](std::vector<float> stueck) {
        if (drin++ > 0) gleichzeitig = true;
        std::lock_guard<std::mutex> g(sperre);
        groessen.push_back(stueck.size());
        zeiten.push_back(std::chrono::steady_clock::now());
        alle.insert(alle.end(), stueck.begin(), stueck.end());
        --drin;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(1400));
    m.stoppe();
    std::lock_guard<std::mutex> g(sperre);
    std::vector<std::size_t> erwartet(10, 1600);
    erwartet.push_back(1);
    EXPECT_EQ(groessen, erwartet);
    EXPECT_FALSE(gleichzeitig);
    ASSERT_EQ(alle.size(), 16001u);
    EXPECT_FLOAT_EQ(alle[1599], 0.99F);
    // About a tenth of a second apart: the whole file takes about one second.
    const auto dauer = std::chrono::duration_cast<std::chrono::milliseconds>(zeiten.back() - zeiten.front()).count();
    EXPECT_GE(dauer, 900);
}

TEST(Mikrofon, StoppingEndsPlaybackAtOnce) {
    QTemporaryDir ordner;
    const QString pfad = schreibe(ordner, QStringLiteral("lang.wav"), wav(16000 * 30, false));
    Mikrofon m{std::optional<QString>(pfad)};
    std::atomic<int> stuecke{0};
    m.starte([&](std::vector<float>) { ++stuecke; });
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const auto vorher = std::chrono::steady_clock::now();
    m.stoppe();
    EXPECT_LT(std::chrono::steady_clock::now() - vorher, std::chrono::milliseconds(200));
    const int bisher = stuecke.load();
    EXPECT_GE(bisher, 2);
    EXPECT_LE(bisher, 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(stuecke.load(), bisher);
}

TEST(Mikrofon, TheSoundFileReader) {
    QTemporaryDir ordner;
    const auto pcm = Mikrofon::liesWav(schreibe(ordner, QStringLiteral("a.wav"), wav(300, false, 2)));
    EXPECT_EQ(pcm.rate, 16000);
    ASSERT_EQ(pcm.proben.size(), 300u);
    EXPECT_NEAR(pcm.proben[50], 0.5F, 1e-4);  // channel 0 only
    const auto gleit = Mikrofon::liesWav(schreibe(ordner, QStringLiteral("b.wav"), wav(3, true)));
    EXPECT_EQ(gleit.proben, (std::vector<float>{0.0F, 0.01F, 0.02F}));

    const QString unlesbar = QStringLiteral("Die Tondatei „%1“ ließ sich nicht lesen.");
    for (const auto& [name, inhalt] : std::vector<std::pair<QString, QByteArray>>{
             {QStringLiteral("leer.wav"), QByteArray()},
             {QStringLiteral("text.wav"), QByteArray("kein Ton")},
             {QStringLiteral("kurz.wav"), wav(100, false).left(30)}}) {
        const QString pfad = schreibe(ordner, name, inhalt);
        try {
            Mikrofon::liesWav(pfad);
            ADD_FAILURE() << name.toStdString();
        } catch (const LesewerftKern::Diktatfehler& f) {
            EXPECT_EQ(f.meldung(), unlesbar.arg(pfad));
        }
    }
    // A missing file fails when playback starts, before anything plays.
    Mikrofon m{std::optional<QString>(ordner.filePath(QStringLiteral("fehlt.wav")))};
    EXPECT_THROW(m.starte([](std::vector<float>) {}), LesewerftKern::Diktatfehler);
}
