// The speech model: its place, the presence test, the digest and the
// download from a stand-in host on 127.0.0.1 with digest and size injected.
#include "LesewerftKern/Diktat/Diktierer.hpp"
#include "LesewerftKern/Diktat/Sprachmodell.hpp"

#include "hilfen.hpp"
#include "pruefhilfen.hpp"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using namespace LesewerftKern;
namespace SM = LesewerftKern::Sprachmodell;

namespace {

const QString kNichtGeladen = u"Das Sprachmodell ließ sich nicht laden. Bitte später noch einmal versuchen."_qs;
const QString kBeschaedigt = u"Das Sprachmodell kam beschädigt an. Bitte noch einmal versuchen."_qs;

QByteArray muster(qsizetype n, char saat) {
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) b[i] = char((i * 131 + saat) ^ (i >> 7));
    return b;
}

QByteArray sha(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(); }

// Waits in the main thread's event loop until `bedingung` holds or 20 s pass.
template <class F>
bool warteBis(F bedingung) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

struct Ergebnis {
    bool fertig = false;
    QString satz;
    bool abgebrochen = false;
    std::vector<double> fortschritt;
    bool immerImHauptfaden = true;
};

// A download through `starte`, driven from the main thread's event loop.
Ergebnis ladeUndWarte(const QString& ziel, const SM::Quelle& q, std::function<void(SM::Ladung&)> waehrend = {}) {
    Ergebnis e;
    QObject kontext;
    auto ladung = SM::starte(
        ziel, q, &kontext,
        [&](double f) {
            e.fortschritt.push_back(f);
            if (QThread::currentThread() != QCoreApplication::instance()->thread()) e.immerImHauptfaden = false;
        },
        [&](std::exception_ptr fehler) {
            if (QThread::currentThread() != QCoreApplication::instance()->thread()) e.immerImHauptfaden = false;
            try {
                if (fehler) std::rethrow_exception(fehler);
            } catch (const Diktatfehler& f) {
                e.satz = f.meldung();
                e.abgebrochen = f.abgebrochen();
            }
            e.fertig = true;
        });
    if (waehrend) waehrend(*ladung);
    EXPECT_TRUE(warteBis([&] { return e.fertig; }));
    return e;
}

class Modellladen : public ::testing::Test {
  protected:
    QTemporaryDir ordner;
    QString ziel() const { return ordner.filePath(u"Modelle/"_qs + SM::name); }
    SM::Quelle quelle(const QString& adresse, const QByteArray& inhalt) const {
        SM::Quelle q = SM::quelle();
        q.adresse = QUrl(adresse);
        q.summe = sha(inhalt);
        q.groesse = inhalt.size();
        return q;
    }
};

}  // namespace

TEST(Sprachmodell, PlaceAndPresence) {
    EXPECT_EQ(SM::ort(u"/mein/modell.bin"_qs, u"/bib/bibliothek.sqlite"_qs), u"/mein/modell.bin"_qs);
    EXPECT_EQ(SM::ort(QString(), u"/bib/bibliothek.sqlite"_qs), u"/bib/Modelle/ggml-large-v3-turbo-q5_0.bin"_qs);
    EXPECT_EQ(SM::teildatei(u"/bib/Modelle/m.bin"_qs), u"/bib/Modelle/m.bin.laedt"_qs);
    const SM::Quelle q = SM::quelle();
    EXPECT_EQ(q.adresse.toString(),
              u"https://huggingface.co/ggerganov/whisper.cpp/resolve/main/ggml-large-v3-turbo-q5_0.bin"_qs);
    EXPECT_EQ(q.summe, "394221709cd5ad1f40c46e6031ca61bce88931e6e088c188294c6d5a55ffa7e2");
    EXPECT_EQ(q.groesse, 574041195);

    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"m.bin"_qs);
    EXPECT_FALSE(SM::vorhanden(pfad, 10));
    for (const auto& [n, da] : std::vector<std::pair<int, bool>>{{9, false}, {10, true}, {11, false}}) {
        hilfen::schreibeDatei(pfad, QByteArray(n, 'x'));
        EXPECT_EQ(SM::vorhanden(pfad, 10), da) << n;
    }
    QDir().mkpath(ordner.filePath(u"ordner.bin"_qs));
    EXPECT_FALSE(SM::vorhanden(ordner.filePath(u"ordner.bin"_qs), 0));
    // The real size: a file one byte short or long counts as absent.
    QFile f(pfad);
    ASSERT_TRUE(f.resize(SM::groesse - 1));
    EXPECT_FALSE(SM::vorhanden(pfad));
    ASSERT_TRUE(f.resize(SM::groesse));
    EXPECT_TRUE(SM::vorhanden(pfad));
    ASSERT_TRUE(f.resize(SM::groesse + 1));
    EXPECT_FALSE(SM::vorhanden(pfad));
}

TEST(Sprachmodell, DigestEqualsSha256sumOnALargeFile) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"gross.bin"_qs);
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray block = muster(4 * 1024 * 1024 + 3, 7);  // pieces never align with 8 MiB
        for (int i = 0; i < 144; ++i) ASSERT_EQ(f.write(block), block.size());
    }
    ASSERT_GT(QFileInfo(pfad).size(), 600'000'000);
    QProcess p;
    p.start(u"sha256sum"_qs, {pfad});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(SM::summe(pfad), p.readAllStandardOutput().left(64));

    for (const QByteArray& inhalt : {QByteArray(), QByteArray("abc"), muster(8 * 1024 * 1024, 1)}) {
        hilfen::schreibeDatei(pfad, inhalt);
        EXPECT_EQ(SM::summe(pfad), sha(inhalt));
    }
    try {
        SM::summe(ordner.filePath(u"fehlt.bin"_qs));
        ADD_FAILURE();
    } catch (const Diktatfehler& f) {
        EXPECT_TRUE(f.meldung().startsWith(u"Das Sprachmodell ließ sich nicht laden: "_qs));
    }
}

TEST_F(Modellladen, ARedirectToTheFileInstallsIt) {
    const QByteArray inhalt = muster(300000, 3);
    pruefhilfen::Dienst dienst([&](const QByteArray& anfrage) {
        if (anfrage.startsWith("GET /umweg "))
            return pruefhilfen::Antwort{pruefhilfen::http(302, {}, "Location: /datei\r\n")};
        return pruefhilfen::Antwort{pruefhilfen::http(200, inhalt), 65536, 5};
    });
    // A part file left from an earlier attempt does not disturb.
    hilfen::schreibeDatei(SM::teildatei(ziel()), "alter Rest, länger als nichts");
    const Ergebnis e = ladeUndWarte(ziel(), quelle(dienst.adresse(u"/umweg"_qs), inhalt));
    EXPECT_EQ(e.satz, QString());
    EXPECT_EQ(hilfen::liesDatei(ziel()), inhalt);
    EXPECT_FALSE(QFile::exists(SM::teildatei(ziel())));
    ASSERT_FALSE(e.fortschritt.empty());
    EXPECT_TRUE(e.immerImHauptfaden);
    EXPECT_TRUE(std::is_sorted(e.fortschritt.begin(), e.fortschritt.end()));
    EXPECT_DOUBLE_EQ(e.fortschritt.back(), 1.0);
    const QByteArray erste = dienst.anfragen().first();
    EXPECT_TRUE(pruefhilfen::koerper(erste).isEmpty());
    EXPECT_TRUE(erste.toLower().contains("user-agent: lesewerft/0.1 (linux)\r\n"));
}

TEST_F(Modellladen, ProgressNeverExceedsOne) {
    const QByteArray inhalt = muster(200000, 5);
    pruefhilfen::Dienst dienst([&](const QByteArray&) { return pruefhilfen::Antwort{pruefhilfen::http(200, inhalt), 50000, 5}; });
    SM::Quelle q = quelle(dienst.adresse(u"/m"_qs), inhalt);
    q.groesse = 80000;  // the server sends more than expected
    const Ergebnis e = ladeUndWarte(ziel(), q);
    EXPECT_EQ(e.satz, QString());
    ASSERT_FALSE(e.fortschritt.empty());
    for (double f : e.fortschritt) EXPECT_LE(f, 1.0);
    EXPECT_TRUE(e.immerImHauptfaden);
}

TEST_F(Modellladen, FailedAnswersKeepTheInstalledModel) {
    const QByteArray alt = "das alte Modell";
    const QByteArray inhalt = muster(100000, 9);
    struct Fall {
        QByteArray antwort;
        QString satz;
        bool teilBleibt;
    };
    const std::vector<Fall> faelle = {
        {pruefhilfen::http(404, "Not Found"), kNichtGeladen, true},
        {pruefhilfen::http(500, "kaputt"), kNichtGeladen, true},
        {pruefhilfen::http(200, "<!DOCTYPE html><html><body>Fehler</body></html>"), kBeschaedigt, false},
    };
    for (const Fall& f : faelle) {
        hilfen::schreibeDatei(ziel(), alt);
        hilfen::schreibeDatei(SM::teildatei(ziel()), "Rest");
        pruefhilfen::Dienst dienst([&](const QByteArray&) { return pruefhilfen::Antwort{f.antwort}; });
        const Ergebnis e = ladeUndWarte(ziel(), quelle(dienst.adresse(u"/m"_qs), inhalt));
        EXPECT_EQ(e.satz, f.satz);
        EXPECT_EQ(hilfen::liesDatei(ziel()), alt);
        // Without a 200 answer the part file is not touched; a wrong digest removes it.
        EXPECT_EQ(QFile::exists(SM::teildatei(ziel())), f.teilBleibt) << f.antwort.left(12).toStdString();
    }
}

TEST_F(Modellladen, ABrokenTransferOrACancelWritesNoPartFile) {
    const QByteArray inhalt = muster(400000, 2);
    // The server sends a quarter, then closes early.
    pruefhilfen::Dienst abgerissen([&](const QByteArray&) {
        return pruefhilfen::Antwort{pruefhilfen::http(200, inhalt).left(100000)};
    });
    Ergebnis e = ladeUndWarte(ziel(), quelle(abgerissen.adresse(u"/m"_qs), inhalt));
    EXPECT_TRUE(e.satz.startsWith(u"Das Sprachmodell ließ sich nicht laden: "_qs)) << e.satz.toStdString();
    EXPECT_FALSE(QFile::exists(SM::teildatei(ziel())));
    EXPECT_FALSE(QFile::exists(ziel()));

    // A server that sends a little and then stalls: cancelling ends it promptly.
    pruefhilfen::Dienst haengt([&](const QByteArray&) {
        return pruefhilfen::Antwort{pruefhilfen::http(200, inhalt).left(5000), 0, 0, true};
    });
    QElapsedTimer uhr;
    uhr.start();
    e = ladeUndWarte(ziel(), quelle(haengt.adresse(u"/m"_qs), inhalt), [&](SM::Ladung& l) {
        warteBis([&] { return QFile::exists(SM::teildatei(ziel())); });
        l.abbrechen();
    });
    EXPECT_LT(uhr.elapsed(), 10000);
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_TRUE(e.satz.startsWith(u"Das Sprachmodell ließ sich nicht laden: "_qs));
    EXPECT_FALSE(QFile::exists(SM::teildatei(ziel())));
}

TEST_F(Modellladen, AFailedMoveLeavesTheOldModelWhole) {
    const QByteArray alt = "das alte Modell";
    const QByteArray inhalt = muster(50000, 4);
    hilfen::schreibeDatei(ziel(), alt);
    pruefhilfen::Dienst dienst([&](const QByteArray&) { return pruefhilfen::Antwort{pruefhilfen::http(200, inhalt)}; });
    SM::Quelle q = quelle(dienst.adresse(u"/m"_qs), inhalt);
    q.einsetzen = [](const QString&, const QString&) { return std::optional<QString>(u"Kein Platz mehr."_qs); };
    const Ergebnis e = ladeUndWarte(ziel(), q);
    EXPECT_EQ(e.satz, u"Das Sprachmodell ließ sich nicht laden: Kein Platz mehr."_qs);
    EXPECT_EQ(hilfen::liesDatei(ziel()), alt);
    EXPECT_EQ(hilfen::liesDatei(SM::teildatei(ziel())), inhalt);
}

TEST_F(Modellladen, AKilledDownloadLeavesTheOldModelWhole) {
    const QByteArray alt = "das alte Modell";
    const QByteArray inhalt = muster(2'000'000, 6);
    hilfen::schreibeDatei(ziel(), alt);
    pruefhilfen::Dienst dienst([&](const QByteArray&) {
        return pruefhilfen::Antwort{pruefhilfen::http(200, inhalt), 20000, 20};
    });
    QProcess lader;
    lader.start(QStringLiteral(MODELL_LADEN_HILFE),
                {dienst.adresse(u"/m"_qs), ziel(), QString::fromLatin1(sha(inhalt)), QString::number(inhalt.size())});
    ASSERT_TRUE(lader.waitForStarted());
    ASSERT_TRUE(warteBis([&] { return QFileInfo(SM::teildatei(ziel())).size() > 0; }));
    ::kill(pid_t(lader.processId()), SIGKILL);
    lader.waitForFinished();
    EXPECT_EQ(hilfen::liesDatei(ziel()), alt);

    // The next download starts afresh and replaces the model.
    lader.start(QStringLiteral(MODELL_LADEN_HILFE),
                {dienst.adresse(u"/m"_qs), ziel(), QString::fromLatin1(sha(inhalt)), QString::number(inhalt.size())});
    ASSERT_TRUE(lader.waitForFinished(60000));
    EXPECT_EQ(lader.exitCode(), 0) << lader.readAllStandardError().toStdString();
    EXPECT_EQ(hilfen::liesDatei(ziel()), inhalt);
    EXPECT_FALSE(QFile::exists(SM::teildatei(ziel())));
}

TEST(Diktat, ThisBuildSaysSpeechRecognitionIsNotAvailable) {
    Diktierer d([] { return u"/gibt/es/nicht.bin"_qs; }, Diktierer::kernOeffner());
    bool fertig = false;
    QString satz;
    d.modell([&](Diktierer::Diktat diktat, std::exception_ptr fehler) {
        EXPECT_FALSE(diktat);
        satz = Diktierer::satz(fehler);
        fertig = true;
    });
    ASSERT_TRUE(warteBis([&] { return fertig; }));
    EXPECT_EQ(satz, Diktierer::nichtVerfuegbar);
    EXPECT_EQ(satz, u"Spracherkennung ist in dieser Fassung von Lesewerft nicht verfügbar."_qs);
}
