// The providers' own npm libraries as an outside reference: they read every
// recorded answer from the stand-in server, and for the same bodies the
// text, the stop reason, the token counts and the class of error for a
// status agree with the kernel's readers.
#include <gtest/gtest.h>

#include "kiersatz.hpp"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "Rechenkern.hpp"

namespace {

struct Aufnahme {
    int status = 0;
    std::optional<std::string> retryAfter;
    std::string koerper;
};

Aufnahme liesAufnahme(const QString& datei) {
    QFile f(kiersatz::antwortordner() + QLatin1Char('/') + datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
    const QByteArray alles = f.readAll();
    const qsizetype leer = alles.indexOf("\n\n");
    QList<QByteArray> zeilen = alles.left(leer).split('\n');
    Aufnahme a;
    a.status = zeilen.takeFirst().trimmed().toInt();
    for (const QByteArray& z : zeilen) {
        const qsizetype dp = z.indexOf(':');
        if (dp > 0 && z.left(dp).trimmed().compare("retry-after", Qt::CaseInsensitive) == 0)
            a.retryAfter = z.mid(dp + 1).trimmed().toStdString();
    }
    a.koerper = alles.mid(leer + 2).toStdString();
    return a;
}

// The class the providers' libraries raise for a status.
QString klasseFuerStatus(int status) {
    switch (status) {
        case 400: return QStringLiteral("BadRequestError");
        case 401: return QStringLiteral("AuthenticationError");
        case 403: return QStringLiteral("PermissionDeniedError");
        case 404: return QStringLiteral("NotFoundError");
        case 409: return QStringLiteral("ConflictError");
        case 422: return QStringLiteral("UnprocessableEntityError");
        case 429: return QStringLiteral("RateLimitError");
        default: return status >= 500 ? QStringLiteral("InternalServerError") : QStringLiteral("APIError");
    }
}

// The class that the kernel's case stands for; where the case names no
// class of its own, the status decides.
QString klasseDesKerns(const Rechenkern::KiFehler& f, int status, bool anthropic) {
    using F = Rechenkern::KiFehler;
    // Anthropic's library tells apart what the kernel tells apart.
    if (anthropic && std::holds_alternative<F::Guthaben>(f.fall)) return QStringLiteral("PaymentRequiredError");
    if (anthropic && std::holds_alternative<F::Ausgabegrenze>(f.fall)) return QStringLiteral("EnforcedSpendLimitReachedError");
    if (anthropic && std::holds_alternative<F::Ueberlastet>(f.fall)) return QStringLiteral("OverloadedError");
    if (anthropic && status == 402) return QStringLiteral("PaymentRequiredError");
    if (anthropic && status == 503) return QStringLiteral("ServiceUnavailableError");
    if (anthropic && status == 529) return QStringLiteral("OverloadedError");
    if (std::holds_alternative<F::SchluesselFalsch>(f.fall) || std::holds_alternative<F::CodeFalsch>(f.fall))
        return QStringLiteral("AuthenticationError");
    if (std::holds_alternative<F::KeinZugriff>(f.fall)) return QStringLiteral("PermissionDeniedError");
    if (std::holds_alternative<F::ModellFehlt>(f.fall)) return QStringLiteral("NotFoundError");
    if (std::holds_alternative<F::ZuVieleAnfragen>(f.fall) || std::holds_alternative<F::Ausgabegrenze>(f.fall) ||
        std::holds_alternative<F::KontingentLeer>(f.fall) || std::holds_alternative<F::KontingentHeute>(f.fall))
        return QStringLiteral("RateLimitError");
    if (std::holds_alternative<F::Ueberlastet>(f.fall)) return QStringLiteral("InternalServerError");
    if (const auto* g = std::get_if<F::Gestoert>(&f.fall)) return klasseFuerStatus(g->status);
    if (const auto* a = std::get_if<F::AnfrageAbgelehnt>(&f.fall)) return klasseFuerStatus(a->status);
    if (const auto* n = std::get_if<F::NichtAngenommen>(&f.fall)) return klasseFuerStatus(n->status);
    return klasseFuerStatus(status);
}

QString stopDesKerns(Rechenkern::KiStop stop, bool anthropic) {
    switch (stop) {
        case Rechenkern::KiStop::ende: return anthropic ? QStringLiteral("end_turn|stop_sequence") : QStringLiteral("stop|");
        case Rechenkern::KiStop::ablehnung: return anthropic ? QStringLiteral("refusal") : QStringLiteral("content_filter|stop");
        case Rechenkern::KiStop::abgeschnitten: return anthropic ? QStringLiteral("max_tokens") : QStringLiteral("length");
        case Rechenkern::KiStop::anders: return anthropic ? QStringLiteral("pause_turn|tool_use") : QStringLiteral("tool_calls|function_call");
    }
    return {};
}

}  // namespace

TEST(KISdkAbgleich, ProvidersLibrariesReadWhatTheKernelReads) {
#if !defined(NODE_PROGRAMM)
    GTEST_SKIP() << "node is not installed";
#else
    if (!QDir(QStringLiteral(TESTWERKZEUGE_NODE_MODULES "/openai")).exists() ||
        !QDir(QStringLiteral(TESTWERKZEUGE_NODE_MODULES "/@anthropic-ai/sdk")).exists())
        GTEST_SKIP() << "the npm test tools are not installed (tools/install-deps)";
    struct Fall {
        QString art;
        QString datei;
    };
    std::vector<Fall> faelle;
    for (const QString& ordner : {QStringLiteral("anthropic"), QStringLiteral("kontingent"), QStringLiteral("offen")}) {
        for (const QString& name : QDir(kiersatz::antwortordner() + QLatin1Char('/') + ordner).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            // fetch follows a redirect; this client never does, so a 302
            // reads differently by design.
            if (liesAufnahme(ordner + QLatin1Char('/') + name).status / 100 == 3) continue;
            faelle.push_back({ordner == QLatin1String("offen") ? QStringLiteral("offen") : QStringLiteral("anthropic"),
                              ordner + QLatin1Char('/') + name});
        }
    }
    kiersatz::Ersatzdienst ersatz;
    std::vector<kiersatz::Ersatzdienst::Plan> plaene;
    QStringList argumente{QStringLiteral(KI_SDK_SKRIPT), ersatz.adresse(QString())};
    for (const Fall& f : faelle) {
        plaene.emplace_back(kiersatz::Ersatzdienst::Art::datei, f.datei);
        argumente << f.art + QLatin1Char(':') + f.datei;
    }
    ersatz.plane(plaene);
    QProcess node;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("NODE_PATH"), QStringLiteral(TESTWERKZEUGE_NODE_MODULES));
    node.setProcessEnvironment(umgebung);
    node.start(QStringLiteral(NODE_PROGRAMM), argumente);
    ASSERT_TRUE(node.waitForFinished(120000));
    ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    const QByteArray ausgabe = node.readAllStandardOutput();
    if (qEnvironmentVariableIsSet("KI_SDK_ZEIGEN")) fprintf(stderr, "%s", ausgabe.constData());
    const QList<QByteArray> zeilen = ausgabe.trimmed().split('\n');
    ASSERT_EQ(zeilen.size(), qsizetype(faelle.size()));
    EXPECT_EQ(ersatz.anfragen().size(), faelle.size());
    EXPECT_EQ(ersatz.stroeme(), 0);

    const Rechenkern::KiAnschluss offen{Rechenkern::KiProtokoll::openAi, "https://api.openai.com/v1", "gpt-4o", "OpenAI", false};
    int gelesen = 0, fehler = 0;
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.datei.toStdString());
        const QJsonObject s = QJsonDocument::fromJson(zeilen[qsizetype(i)]).object();
        ASSERT_EQ(s.value(QLatin1String("datei")).toString(), f.datei);
        const Aufnahme a = liesAufnahme(f.datei);
        const bool anthropic = f.art == QLatin1String("anthropic");
        std::optional<Rechenkern::KiAntwort> antwort;
        std::optional<Rechenkern::KiFehler> kernfehler;
        try {
            const auto status = static_cast<std::uint16_t>(a.status);
            antwort = f.datei.startsWith(QLatin1String("kontingent"))
                          ? Rechenkern::liesKontingentAntwort(status, a.retryAfter, a.koerper)
                      : anthropic ? Rechenkern::liesKiAntwort(status, a.retryAfter, a.koerper)
                                  : Rechenkern::liesAntwortAn(offen, status, a.retryAfter, a.koerper);
        } catch (const Rechenkern::KiFehler& e) {
            kernfehler = e;
        }
        if (a.status >= 300) {
            ASSERT_TRUE(kernfehler);
            EXPECT_FALSE(s.value(QLatin1String("ok")).toBool());
            EXPECT_EQ(s.value(QLatin1String("status")).toInt(), a.status);
            EXPECT_EQ(s.value(QLatin1String("klasse")).toString(), klasseDesKerns(*kernfehler, a.status, anthropic));
            ++fehler;
            continue;
        }
        // A 200 the kernel refuses: its readers are stricter than the
        // libraries, which take any object.
        if (!antwort || !s.value(QLatin1String("ok")).toBool()) continue;
        ++gelesen;
        if (s.value(QLatin1String("text")).isString() && antwort->stop != Rechenkern::KiStop::ablehnung) {
            EXPECT_EQ(s.value(QLatin1String("text")).toString().toStdString(), antwort->text);
        }
        const QString stop = s.value(QLatin1String("stop")).isString() ? s.value(QLatin1String("stop")).toString() : QString();
        EXPECT_TRUE(stopDesKerns(antwort->stop, anthropic).split(QLatin1Char('|')).contains(stop))
            << stop.toStdString() << " / " << int(antwort->stop);
        for (const auto& [name, wert] : {std::pair{"ein", antwort->woerterHinein}, std::pair{"aus", antwort->woerterHeraus}}) {
            const QJsonValue v = s.value(QLatin1String(name));
            // Counts that are no whole non-negative number read as 0.
            if (v.isDouble() && v.toDouble() >= 0 && v.toDouble() == std::floor(v.toDouble())) {
                EXPECT_EQ(static_cast<std::uint64_t>(v.toDouble()), wert) << name;
            }
        }
    }
    EXPECT_GE(gelesen, 15);
    EXPECT_GE(fehler, 25);
#endif
}
