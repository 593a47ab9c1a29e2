// Conversion of captured audio to 16 kHz mono: German speech from espeak-ng
// at 44.1 kHz stereo and 48 kHz mono, converted buffer by buffer, against
// sox's resampling of the same audio.
#include "LesewerftKern/Diktat/Tonwandler.hpp"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace LesewerftKern;

namespace {

bool laeuft(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.start(programm, argumente);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::vector<float> liesRoh(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    std::vector<float> v(std::size_t(b.size()) / sizeof(float));
    std::memcpy(v.data(), b.constData(), v.size() * sizeof(float));
    return v;
}

QStringList roh(int rate, int kanaele) {
    return {u"-t"_qs, u"raw"_qs, u"-r"_qs, QString::number(rate), u"-c"_qs, QString::number(kanaele), u"-e"_qs,
            u"floating-point"_qs, u"-b"_qs, u"32"_qs};
}

}  // namespace

TEST(Tonwandler, SpeechAtOtherRatesAgainstSox) {
    if (QStandardPaths::findExecutable(u"espeak-ng"_qs).isEmpty() || QStandardPaths::findExecutable(u"sox"_qs).isEmpty())
        GTEST_SKIP() << "espeak-ng und sox fehlen (tools/install-deps)";
    QTemporaryDir ordner;
    const QString sprache = ordner.filePath(u"sprache.wav"_qs);
    ASSERT_TRUE(laeuft(u"espeak-ng"_qs, {u"-v"_qs, u"de"_qs, u"-w"_qs, sprache,
                                         u"Die Pflege im Krankenhaus braucht mehr Zeit für jeden einzelnen Menschen."_qs}));
    struct Fall {
        int rate;
        int kanaele;
    };
    for (const Fall& f : {Fall{44100, 2}, Fall{48000, 1}, Fall{22050, 1}, Fall{8000, 1}}) {
        const QString ein = ordner.filePath(QStringLiteral("ein%1.raw").arg(f.rate));
        const QString ref = ordner.filePath(QStringLiteral("ref%1.raw").arg(f.rate));
        ASSERT_TRUE(laeuft(u"sox"_qs, QStringList{sprache} + roh(f.rate, f.kanaele) + QStringList{ein}));
        ASSERT_TRUE(laeuft(u"sox"_qs, roh(f.rate, f.kanaele) + QStringList{ein} + roh(16000, 1) + QStringList{ref}));
        const std::vector<float> eingang = liesRoh(ein);
        const std::vector<float> soll = liesRoh(ref);
        const qsizetype n = qsizetype(eingang.size()) / f.kanaele;
        ASSERT_GT(n, f.rate);

        Tonwandler w(f.rate, f.kanaele);
        std::vector<float> aus;
        for (qsizetype ab = 0; ab < n; ab += 4096) {
            const auto stueck = w.wandle(eingang.data() + ab * f.kanaele, std::min<qsizetype>(4096, n - ab));
            aus.insert(aus.end(), stueck.begin(), stueck.end());
        }
        const auto rest = w.ende();
        aus.insert(aus.end(), rest.begin(), rest.end());

        const double genau = double(n) * 16000.0 / f.rate;
        EXPECT_LE(std::abs(double(aus.size()) - genau), 1.0) << f.rate;
        EXPECT_LE(std::abs(qsizetype(aus.size()) - qsizetype(soll.size())), 1) << f.rate;
        double fehler = 0, signal = 0;
        for (std::size_t i = 0; i < std::min(aus.size(), soll.size()); ++i) {
            fehler += (aus[i] - soll[i]) * (aus[i] - soll[i]);
            signal += soll[i] * soll[i];
        }
        ASSERT_GT(signal, 0);
        // Within 4 % of sox's result (1.5 % when going down from 22 to
        // 48 kHz): the same audio, in time, the same band kept.
        EXPECT_LT(std::sqrt(fehler / signal), f.rate > 16000 ? 0.02 : 0.04) << f.rate << " Hz";
    }
}

TEST(Tonwandler, BuffersConvertLikeTheWholeStream) {
    std::vector<float> ton(48000 * 2);
    for (std::size_t i = 0; i < ton.size(); ++i) ton[i] = float(std::sin(double(i / 2) * 0.05) * (i % 2 ? 0.5 : 1.0));
    Tonwandler ganz(48000, 2), stueckweise(48000, 2);
    auto a = ganz.wandle(ton.data(), 48000);
    std::vector<float> b;
    for (qsizetype ab = 0; ab < 48000; ab += 1000) {
        auto s = stueckweise.wandle(ton.data() + ab * 2, std::min<qsizetype>(1000, 48000 - ab));
        b.insert(b.end(), s.begin(), s.end());
    }
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_FLOAT_EQ(a[i], b[i]) << i;
    // A 16 kHz mono stream passes unchanged; 16 kHz stereo is only mixed.
    Tonwandler gleich(16000, 1);
    const std::vector<float> kurz = {0.1F, -0.2F, 0.3F};
    EXPECT_EQ(gleich.wandle(kurz.data(), 3), kurz);
    EXPECT_TRUE(gleich.ende().empty());
    Tonwandler zwei(16000, 2);
    const std::vector<float> paar = {0.2F, 0.4F, -1.0F, 1.0F};
    EXPECT_EQ(zwei.wandle(paar.data(), 2), (std::vector<float>{0.3F, 0.0F}));
    // No input, no output.
    Tonwandler leer(44100, 1);
    EXPECT_TRUE(leer.wandle(nullptr, 0).empty());
    EXPECT_TRUE(leer.ende().empty());
}
