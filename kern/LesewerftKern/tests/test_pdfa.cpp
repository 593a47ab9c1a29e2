// PDF/A through LibreOffice: stand-in programs that hang, write nothing or
// write something other than a PDF, and the real LibreOffice when it is
// installed. After every outcome no working folder and no process is left,
// and the destination changes only when a PDF came out.
#include "LesewerftKern/Ausgabe/PdfA.hpp"
#include "LesewerftKern/Ausgabe/Worddatei.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "ausgabehilfen.hpp"
#include "hilfen.hpp"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace LesewerftKern;
using namespace std::chrono_literals;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// A stand-in for soffice: the first start ends at once; the second runs
// `handlung` with $aus set to the PDF path taken from the macro call.
QString standin(const QTemporaryDir& ordner, const char* handlung) {
    const QString pfad = ordner.filePath(QStringLiteral("soffice"));
    hilfen::schreibeDatei(pfad, QByteArray("#!/bin/sh\n"
                                           "for a in \"$@\"; do last=\"$a\"; done\n"
                                           "echo $$ >> \"$(dirname \"$0\")/pids\"\n"
                                           "case \"$last\" in\n"
                                           "  macro:*) aus=$(printf '%s' \"$last\" | sed 's/.*\",\"\\(.*\\)\")$/\\1/')\n") +
                                    handlung + "\n    ;;\nesac\nexit 0\n");
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pfad;
}

PdfAFehler::Fall fallVon(const std::function<void()>& f) {
    try {
        f();
    } catch (const PdfAFehler& e) {
        return e.fall;
    }
    ADD_FAILURE() << "kein PdfAFehler";
    return PdfAFehler::keinPdf;
}

QStringList arbeitsordner(const QString& zwischen) {
    return QDir(zwischen).entryList({QStringLiteral("pdfa-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

bool laeuftNoch(const QTemporaryDir& ordner) {
    for (const QByteArray& pid : hilfen::liesDatei(ordner.filePath(QStringLiteral("pids"))).split('\n')) {
        if (pid.trimmed().isEmpty()) continue;
        const QByteArray stat = hilfen::liesDatei(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.trimmed())));
        const qsizetype k = stat.lastIndexOf(')');
        if (k > 0 && stat.size() > k + 2 && stat[k + 2] != 'Z' && stat[k + 2] != 'X') return true;
    }
    return false;
}

}  // namespace

TEST(PdfA, StandinsUndIhreSaetze) {
    struct Fall {
        const char* name;
        const char* handlung;
        std::optional<PdfAFehler::Fall> fehler;
    };
    const Fall faelle[] = {
        {"hängt mit einem Kind, das SIGTERM überhört",
         "    sh -c 'trap \"\" TERM; echo $$ >> \"$0\"; while :; do sleep 1; done' \"$(dirname \"$0\")/pids\" &\n"
         "    trap '' TERM; while :; do sleep 1; done",
         PdfAFehler::keineAntwort},
        {"schreibt nichts", "    :", PdfAFehler::keinPdf},
        {"schreibt kein PDF", "    printf 'kein PDF' > \"$aus\"", PdfAFehler::keinPdf},
        {"schreibt ein PDF", "    printf '%%PDF-1.7 fertig' > \"$aus\"", std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir ordner;
        const QString programm = standin(ordner, f.handlung);
        const QString zwischen = ordner.filePath(QStringLiteral("cache"));
        const QString nach = ordner.filePath(QStringLiteral("arbeit.pdf"));
        hilfen::schreibeDatei(nach, "alt");
        if (f.fehler) {
            EXPECT_EQ(fallVon([&] { PdfA::sichere("docx", nach, 1500ms, programm, zwischen); }), *f.fehler);
            EXPECT_EQ(hilfen::liesDatei(nach), QByteArray("alt"));
        } else {
            PdfA::sichere("docx", nach, 10s, programm, zwischen);
            EXPECT_EQ(hilfen::liesDatei(nach), QByteArray("%PDF-1.7 fertig"));
        }
        EXPECT_TRUE(arbeitsordner(zwischen).isEmpty());
        EXPECT_FALSE(laeuftNoch(ordner));
    }
}

TEST(PdfA, OhneProgrammUndMitAnfuehrungszeichen) {
    QTemporaryDir ordner;
    const QString zwischen = ordner.filePath(QStringLiteral("cache"));
    const QString nach = ordner.filePath(QStringLiteral("arbeit.pdf"));
    EXPECT_EQ(fallVon([&] { PdfA::sichere("docx", nach, 1s, ordner.filePath(QStringLiteral("fehlt")), zwischen); }),
              PdfAFehler::nichtInstalliert);
    EXPECT_FALSE(QDir(zwischen).exists());
    const QString programm = standin(ordner, "    printf '%%PDF' > \"$aus\"");
    const QString mitZeichen = ordner.filePath(QStringLiteral("ca\"che"));
    EXPECT_EQ(fallVon([&] { PdfA::sichere("docx", nach, 5s, programm, mitZeichen); }), PdfAFehler::anfuehrungszeichen);
    EXPECT_FALSE(QFile::exists(nach));
    EXPECT_FALSE(QDir(mitZeichen).exists());
}

TEST(PdfA, MakroIstBasicModul) {
    const QByteArray m = PdfA::makro();
    EXPECT_TRUE(m.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE script:module"));
    EXPECT_TRUE(m.contains("Sub PdfA(ein As String, aus As String)"));
    EXPECT_TRUE(m.contains("&quot;SelectPdfVersion&quot;"));
    EXPECT_FALSE(m.endsWith('\n'));
    EXPECT_FALSE(m.contains('"' + QByteArray("Hidden")));
}

TEST(PdfA, EchtesLibreOffice) {
    if (!PdfA::verfuegbar()) GTEST_SKIP() << "LibreOffice fehlt";
    for (const char* p : {"pdfinfo", "pdffonts", "qpdf", "pdftotext"})
        if (QStandardPaths::findExecutable(q(p)).isEmpty()) GTEST_SKIP() << p << " fehlt";
    QString haupt;
    for (int k = 1; k <= 3; ++k) {
        haupt += QStringLiteral("# Kapitel %1\n\n").arg(k);
        for (int a = 0; a < 12; ++a)
            haupt += QStringLiteral("Ein langer Absatz über Pflege, der die Seite füllt und weiterläuft. ").repeated(8) +
                     QStringLiteral("\n\n");
        haupt += QStringLiteral("## Abschnitt %1.1\n\nText.\n\n").arg(k);
    }
    Arbeitsausgabe a(q("Pflege"), {ausgabehilfen::blatt("H", Lage::haupt, haupt)}, q("[]"), ausgabehilfen::stil("apa"),
                     q("de-DE"), false, {});
    a.seitenbild.schrift = q("Liberation Serif");
    QTemporaryDir ordner;
    const QString nach = ordner.filePath(QStringLiteral("arbeit.pdf"));
    PdfA::sichere(wordDatei(a), nach, 120s, *PdfA::libreoffice(), ordner.filePath(QStringLiteral("cache")));
    EXPECT_TRUE(arbeitsordner(ordner.filePath(QStringLiteral("cache"))).isEmpty());

    const auto meta = dateihilfen::laufe(q("pdfinfo"), {q("-meta"), nach});
    EXPECT_TRUE(meta.aus.contains("pdfaid:part>2<") || meta.aus.contains("pdfaid:part=\"2\"")) << meta.aus.constData();
    EXPECT_TRUE(meta.aus.contains("pdfaid:conformance>B<") || meta.aus.contains("pdfaid:conformance=\"B\""));
    const auto json = dateihilfen::laufe(q("qpdf"), {q("--json"), nach});
    EXPECT_TRUE(json.aus.contains("/MarkInfo"));
    EXPECT_TRUE(json.aus.contains("/StructTreeRoot"));
    const auto fonts = dateihilfen::laufe(q("pdffonts"), {nach});
    const QStringList zeilen = QString::fromUtf8(fonts.aus).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(zeilen.isEmpty());
    for (const QString& z : zeilen) EXPECT_TRUE(z.contains(QRegularExpression(QStringLiteral("\\byes\\s+yes\\s+yes\\b|\\byes\\s+(yes|no)\\s+yes\\b")))) << z.toStdString();
    // The table of contents carries page numbers.
    const auto text = dateihilfen::laufe(q("pdftotext"), {q("-layout"), q("-l"), q("2"), nach, q("-")});
    EXPECT_TRUE(QString::fromUtf8(text.aus).contains(QRegularExpression(QStringLiteral("2 Kapitel 2[ .]*\\d+"))))
        << text.aus.constData();
}
