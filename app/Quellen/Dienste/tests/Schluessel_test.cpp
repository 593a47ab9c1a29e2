// The keyring store without a keyring (the test program has no session bus):
// the form checks and account names, the sentences for refused values, every
// store failing without a word in the clear, and the probe build's settings
// store with its refusal of real provider keys.
#include "Dienste/Schluessel.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Switches the process to the probe build's identity while it lives.
struct Probe {
    QString vorher = QGuiApplication::desktopFileName();
    Probe() {
        QGuiApplication::setDesktopFileName(QStringLiteral("app.lesewerftProbe"));
        Schluessel::vergissKopien();
    }
    ~Probe() {
        QGuiApplication::setDesktopFileName(vorher);
        Schluessel::vergissKopien();
    }
};

// Whether any file below the settings and data folders holds the text.
bool irgendwoGeschrieben(const QByteArray& text) {
    for (const char* ort : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        QDirIterator it(qEnvironmentVariable(ort), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text)) return true;
        }
    }
    return false;
}

const QString zeichenSatz = QStringLiteral(
    "Der Schlüssel enthält ein Zeichen, das nicht hineingehört, etwa einen Zeilenumbruch. Füg ihn noch einmal ein.");
const QString probeSatz = QStringLiteral("Die Probe nimmt keinen echten Schlüssel. Trag ihn in Lesewerft selbst ein.");

}  // namespace

TEST(Schluessel, FormUndWert) {
    EXPECT_EQ(Schluessel::wert(QStringLiteral("  abc \n")), QStringLiteral("abc"));
    EXPECT_EQ(Schluessel::wert(QStringLiteral(" \t\n\u2028 ")), std::nullopt);
    EXPECT_EQ(Schluessel::wert(std::nullopt), std::nullopt);
    struct Fall {
        const char* text;
        bool taugt;
    };
    for (const Fall& f : {Fall{"abc-123", true}, Fall{"  abc  ", true}, Fall{"ab\ncd", false}, Fall{"ab\tcd", false},
                          Fall{"ab\u2028cd", false}, Fall{"ab\u2029cd", false}, Fall{"   ", false}})
        EXPECT_EQ(Schluessel::taugtAlsKISchluessel(QString::fromUtf8(f.text)), f.taugt) << f.text;
    EXPECT_TRUE(Schluessel::echterKISchluessel(QStringLiteral("xx sk-ant-api03-abc")));
    EXPECT_FALSE(Schluessel::echterKISchluessel(QStringLiteral("SK-ANT-abc")));
    EXPECT_FALSE(Schluessel::taugtAlsCode(QStringLiteral("sk-ant-abc")));
    EXPECT_TRUE(Schluessel::taugtAlsCode(QStringLiteral("EINLADUNG-42")));
}

TEST(Schluessel, KontenDerAnbieter) {
    const auto a = Schluessel::konto(QStringLiteral("eigene"), QStringLiteral("https://KI.Example.org:8443/v1"));
    const auto b = Schluessel::konto(QStringLiteral("eigene"), QStringLiteral("http://ki.example.org/anders"));
    EXPECT_EQ(a, QStringLiteral("eigene:ki.example.org"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(Schluessel::konto(QStringLiteral("eigene"), QString()), std::nullopt);
    EXPECT_EQ(Schluessel::konto(QStringLiteral("eigene"), QStringLiteral("ki.example.org/v1")), std::nullopt);
    EXPECT_EQ(Schluessel::konto(QStringLiteral("ollama"), QStringLiteral("http://localhost:11434")), std::nullopt);
    EXPECT_EQ(Schluessel::konto(QStringLiteral("openai"), QString()), QStringLiteral("openai"));
    EXPECT_EQ(Schluessel::konto(QStringLiteral("ghost"), QUrl(QStringLiteral("https://blog.example.org"))),
              QStringLiteral("ghost:https://blog.example.org"));
}

TEST(Schluessel, SaetzeVorDemSchluesselbund) {
    const QString adresseFehlt = QStringLiteral("Trag zuerst die Adresse ein.");
    EXPECT_EQ(Schluessel::setze(QStringLiteral("k-1"), QStringLiteral("eigene"), QString()), adresseFehlt);
    EXPECT_EQ(Schluessel::setze(QStringLiteral("k-1"), QStringLiteral("eigene"), QStringLiteral("ohne-schema")),
              adresseFehlt);
    EXPECT_EQ(Schluessel::setze(QStringLiteral("k-1"), QStringLiteral("lmstudio"), QStringLiteral("http://x")),
              adresseFehlt);
    EXPECT_EQ(Schluessel::setze(QStringLiteral("sk-ant-abc"), QStringLiteral("openai"), QString()),
              QStringLiteral("Das ist ein Schlüssel von Anthropic. Wähl dafür als Anbieter Anthropic."));
    EXPECT_EQ(Schluessel::setzeCode(QStringLiteral("sk-ant-abc")),
              QStringLiteral("Das ist ein Schlüssel von Anthropic, kein Einladungscode. Er gehört unter "
                             "„Eigenes Konto bei einem Anbieter“."));
    EXPECT_EQ(Schluessel::setze(QStringLiteral("ab\ncd"), QStringLiteral("openai"), QString()), zeichenSatz);
    EXPECT_EQ(Schluessel::setzeKI(QStringLiteral("ab\tcd")), zeichenSatz);
    EXPECT_EQ(Schluessel::setzeCode(QStringLiteral("ab\u2028cd")),
              QStringLiteral("Der Code enthält ein Zeichen, das nicht hineingehört, etwa einen Zeilenumbruch. Füg "
                             "ihn noch einmal ein."));
}

TEST(Schluessel, OhneSchluesselbundNichtsImKlaren) {
    Schluessel::vergissKopien();
    const QString geheim = QStringLiteral("geheim-4711-zz");
    // A literature key: stored nowhere, read as absent.
    EXPECT_FALSE(Schluessel::setze(geheim, QStringLiteral("pubmed")));
    EXPECT_EQ(Schluessel::lies(QStringLiteral("pubmed")), std::nullopt);
    // AI keys and the code: the keyring's refusal in German, nothing else.
    EXPECT_EQ(Schluessel::setzeKI(geheim),
              QStringLiteral("Der Schlüsselbund hat den Schlüssel nicht angenommen. Entsperr ihn und versuch es noch einmal."));
    EXPECT_EQ(Schluessel::setzeKI(QStringLiteral("   ")),
              QStringLiteral("Der Schlüsselbund hat den Schlüssel nicht entfernt. Entsperr ihn und versuch es noch einmal."));
    EXPECT_EQ(Schluessel::setze(geheim, QStringLiteral("mistral"), QString()),
              QStringLiteral("Der Schlüsselbund hat den Schlüssel nicht angenommen. Entsperr ihn und versuch es noch einmal."));
    EXPECT_EQ(Schluessel::setzeCode(geheim),
              QStringLiteral("Der Schlüsselbund hat den Code nicht angenommen. Entsperr ihn und versuch es noch einmal."));
    EXPECT_FALSE(Schluessel::setze(geheim, QStringLiteral("ghost"), QUrl(QStringLiteral("https://b.example.org"))));
    EXPECT_EQ(Schluessel::liesKI(QStringLiteral("mistral"), QString()), std::nullopt);
    EXPECT_EQ(Schluessel::liesCode(), std::nullopt);
    EXPECT_FALSE(Schluessel::gesichert(QStringLiteral("mistral"), QString()));
    EXPECT_FALSE(Schluessel::codeGesichert());
    EXPECT_FALSE(irgendwoGeschrieben(geheim.toUtf8()));
    // The reader the network context takes gives the same answer.
    EXPECT_EQ(Schluessel::leser()(QStringLiteral("pubmed")), std::nullopt);
}

TEST(Schluessel, ProbeHaeltSchluesselInDenEinstellungen) {
    Probe probe;
    // Literature keys go to "schluessel-<key>" unchecked.
    EXPECT_TRUE(Schluessel::setze(QStringLiteral("  pm-123 \n"), QStringLiteral("pubmed")));
    EXPECT_EQ(Vorgaben::text(QStringLiteral("schluessel-pubmed"), QString()), QStringLiteral("pm-123"));
    EXPECT_EQ(Schluessel::lies(QStringLiteral("pubmed")), QStringLiteral("pm-123"));
    // Real provider keys are refused, also when read.
    EXPECT_EQ(Schluessel::setzeKI(QStringLiteral("sk-ant-api03-xyz")), probeSatz);
    EXPECT_EQ(Schluessel::setze(QStringLiteral("sk-proj-abc"), QStringLiteral("openai"), QString()), probeSatz);
    EXPECT_EQ(Schluessel::setze(QStringLiteral("AIzaSyXYZ"), QStringLiteral("gemini"), QString()), probeSatz);
    Vorgaben::setze(QStringLiteral("schluessel-openai"), QStringLiteral("sk-echt"));
    EXPECT_EQ(Schluessel::liesKI(QStringLiteral("openai"), QString()), std::nullopt);
    // A made-up key is stored and read back; a blank one removes it.
    EXPECT_EQ(Schluessel::setze(QStringLiteral("probe-1"), QStringLiteral("mistral"), QString()), std::nullopt);
    EXPECT_EQ(Schluessel::liesKI(QStringLiteral("mistral"), QString()), QStringLiteral("probe-1"));
    EXPECT_TRUE(Schluessel::gesichert(QStringLiteral("mistral"), QString()));
    EXPECT_EQ(Schluessel::setze(QStringLiteral(" "), QStringLiteral("mistral"), QString()), std::nullopt);
    EXPECT_FALSE(Vorgaben::roh(QStringLiteral("schluessel-mistral")).has_value());
    EXPECT_EQ(Schluessel::liesKI(QStringLiteral("mistral"), QString()), std::nullopt);
    EXPECT_EQ(Schluessel::setzeCode(QStringLiteral("EINLADUNG")), std::nullopt);
    EXPECT_EQ(Schluessel::liesCode(), QStringLiteral("EINLADUNG"));
    for (const char* k : {"schluessel-pubmed", "schluessel-openai", "schluessel-kontingent"})
        Vorgaben::entferne(QString::fromLatin1(k));
}
