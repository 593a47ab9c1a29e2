// Helpers of the manuscript reader tests: outside programs run into a
// temporary folder, and the outline of a document as pandoc reads it set
// beside the one our readers give (headings, list items by kind, footnotes,
// table rows).
#pragma once

#include "LesewerftKern/Einfuhr/Lesemodell.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace arbeitlesenhilfen {

inline QString u(const char* t) { return QString::fromUtf8(t); }

struct Lauf {
    int code = -1;
    QByteArray aus;
    QByteArray fehler;
};

// Runs a program and waits up to `sekunden`.
inline Lauf starte(const QString& programm, const QStringList& argumente, int sekunden = 120,
                   const QString& ordner = {}) {
    QProcess p;
    if (!ordner.isEmpty()) p.setWorkingDirectory(ordner);
    p.start(programm, argumente);
    Lauf l;
    if (!p.waitForStarted(20000)) return l;
    p.waitForFinished(sekunden * 1000);
    l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.aus = p.readAllStandardOutput();
    l.fehler = p.readAllStandardError();
    return l;
}

inline bool gibt(const char* programm) { return !QStandardPaths::findExecutable(u(programm)).isEmpty(); }

// One folder for the whole test run, for files that outside programs make
// (LibreOffice is slow to start: each conversion is made once per run).
inline const QTemporaryDir& laufordner() {
    static const QTemporaryDir ordner;
    return ordner;
}

// The file LibreOffice makes of `datei` in `format` ("odt", "rtf", "doc",
// "docx"), made once per run with a profile of its own, so that it neither
// meets nor changes a profile of the person running the tests; empty when
// LibreOffice is missing or fails.
inline QString umgewandelt(const QString& datei, const QString& format) {
    static QMap<QString, QString> fertig;
    const QString schluessel = datei + u("|") + format;
    if (fertig.contains(schluessel)) return fertig.value(schluessel);
    QString ergebnis;
    if (gibt("soffice")) {
        const QString ziel = laufordner().filePath(format + u("-") + QString::number(fertig.size()));
        QDir().mkpath(ziel);
        const QString profil = QUrl::fromLocalFile(laufordner().filePath(u("profil"))).toString();
        const Lauf l = starte(u("soffice"), {u("-env:UserInstallation=") + profil, u("--headless"), u("--norestore"),
                                             u("--convert-to"), format, u("--outdir"), ziel, datei},
                              300);
        const QString aus = ziel + u("/") + QFileInfo(datei).completeBaseName() + u(".") + format;
        if (l.code == 0 && QFileInfo::exists(aus)) ergebnis = aus;
        else ADD_FAILURE() << "LibreOffice: " << l.aus.toStdString() << l.fehler.toStdString();
    }
    fertig.insert(schluessel, ergebnis);
    return ergebnis;
}

// White space collapsed, footnote marks dropped.
inline QString glatt(QString t) {
    t.remove(QChar(LesewerftKern::fussnotenmarke));
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    return t.replace(leer, QStringLiteral(" ")).trimmed();
}

struct Geruest {
    std::vector<std::pair<int, QString>> ueberschriften;
    int aufzaehlungen = 0;
    int nummerierte = 0;
    int fussnoten = 0;
    std::vector<int> tabellenzeilen;
    bool operator==(const Geruest& o) const {
        if (ueberschriften != o.ueberschriften || aufzaehlungen != o.aufzaehlungen ||
            nummerierte != o.nummerierte || fussnoten != o.fussnoten ||
            tabellenzeilen.size() != o.tabellenzeilen.size())
            return false;
        for (std::size_t i = 0; i < tabellenzeilen.size(); ++i)
            if (tabellenzeilen[i] != o.tabellenzeilen[i] && tabellenzeilen[i] != -1 && o.tabellenzeilen[i] != -1)
                return false;
        return true;
    }
};

inline void PrintTo(const Geruest& g, std::ostream* os) {
    *os << "{";
    for (const auto& [e, t] : g.ueberschriften) *os << e << ":" << t.toStdString() << "; ";
    *os << "bullets " << g.aufzaehlungen << ", numbered " << g.nummerierte << ", notes " << g.fussnoten
        << ", tables [";
    for (int z : g.tabellenzeilen) *os << z << " ";
    *os << "]}";
}

inline Geruest geruestVon(const LesewerftKern::Arbeitsdokument& d) {
    using Fall = LesewerftKern::Rohabsatz::Art::Fall;
    Geruest g;
    for (const auto& a : d.absaetze) {
        g.fussnoten += int(a.fussnoten.size());
        if (a.art.fall == Fall::aufzaehlung) ++g.aufzaehlungen;
        if (a.art.fall == Fall::nummeriert) ++g.nummerierte;
        if (a.art.fall == Fall::tabelle) g.tabellenzeilen.push_back(int(a.art.zeilen.size()));
        if (a.ebene && a.art.fall == Fall::text) g.ueberschriften.push_back({*a.ebene, glatt(a.text())});
    }
    return g;
}

// ---- pandoc's JSON

struct PandocLeser {
    Geruest g;
    // Footnotes inside table cells: our readers keep only their marks there.
    bool inTabelle = false;

    QString inlineText(const QJsonArray& inlines) {
        QString t;
        for (const QJsonValue& v : inlines) {
            const QJsonObject o = v.toObject();
            const QString art = o.value(QStringLiteral("t")).toString();
            const QJsonValue c = o.value(QStringLiteral("c"));
            if (art == u"Str") t += c.toString();
            else if (art == u"Space" || art == u"SoftBreak" || art == u"LineBreak") t += QLatin1Char(' ');
            else if (art == u"Note") {
                if (!inTabelle) ++g.fussnoten;
                bloecke(c.toArray(), true);
            } else if (art == u"Span" || art == u"Link" || art == u"Image")
                t += inlineText(c.toArray().at(1).toArray());
            else if (art == u"Quoted" || art == u"Cite")
                t += inlineText(c.toArray().at(1).toArray());
            else if (art == u"Code" || art == u"Math")
                t += c.toArray().at(1).toString();
            else if (c.isArray())
                t += inlineText(c.toArray());
        }
        return t;
    }

    QString zellText(const QJsonArray& bl) {
        QString t;
        for (const QJsonValue& v : bl) {
            const QJsonObject o = v.toObject();
            const QString art = o.value(QStringLiteral("t")).toString();
            if (art == u"Para" || art == u"Plain") t += inlineText(o.value(QStringLiteral("c")).toArray());
            else if (art == u"Table") t += QStringLiteral("x");
            else if (o.value(QStringLiteral("c")).isArray()) t += zellText(o.value(QStringLiteral("c")).toArray());
        }
        return t;
    }

    void zeilen(const QJsonArray& rows, int& n, bool& zellen) {
        for (const QJsonValue& r : rows) {
            if (!r.toArray().at(1).toArray().isEmpty()) zellen = true;
            bool voll = false;
            for (const QJsonValue& cell : r.toArray().at(1).toArray())
                if (!glatt(zellText(cell.toArray().at(4).toArray())).isEmpty()) voll = true;
            if (voll) ++n;
        }
    }

    void bloecke(const QJsonArray& bl, bool inNote = false, int liste = 0) {
        for (const QJsonValue& v : bl) {
            const QJsonObject o = v.toObject();
            const QString art = o.value(QStringLiteral("t")).toString();
            const QJsonValue c = o.value(QStringLiteral("c"));
            if (art == u"Header") {
                const QJsonArray a = c.toArray();
                const QString t = glatt(inlineText(a.at(2).toArray()));
                if (!inNote && !t.isEmpty()) g.ueberschriften.push_back({a.at(0).toInt(), t});
            } else if (art == u"Para" || art == u"Plain") {
                inlineText(c.toArray());
            } else if (art == u"BulletList" || art == u"OrderedList") {
                const QJsonArray items = art == u"BulletList" ? c.toArray() : c.toArray().at(1).toArray();
                for (const QJsonValue& item : items) {
                    // An item without text is no paragraph of ours.
                    if (!inNote && !glatt(zellText(item.toArray())).isEmpty())
                        ++(art == u"BulletList" ? g.aufzaehlungen : g.nummerierte);
                    bloecke(item.toArray(), inNote, liste + 1);
                }
            } else if (art == u"BlockQuote") {
                bloecke(c.toArray(), inNote, liste);
            } else if (art == u"Div") {
                bloecke(c.toArray().at(1).toArray(), inNote, liste);
            } else if (art == u"Table") {
                const QJsonArray a = c.toArray();
                int n = 0;
                bool zellen = false;
                const bool vorher = inTabelle;
                inTabelle = true;
                zeilen(a.at(3).toArray().at(1).toArray(), n, zellen);
                for (const QJsonValue& body : a.at(4).toArray()) {
                    zeilen(body.toArray().at(2).toArray(), n, zellen);
                    zeilen(body.toArray().at(3).toArray(), n, zellen);
                }
                zeilen(a.at(5).toArray().at(1).toArray(), n, zellen);
                inTabelle = vorher;
                // pandoc drops every cell of a table without grid columns
                // (its own reference document has one); such a table is
                // counted, its rows are not compared.
                if (!inTabelle && !inNote) g.tabellenzeilen.push_back(zellen ? n : -1);
            }
        }
    }
};

inline Geruest geruestVonPandoc(const QByteArray& json) {
    PandocLeser l;
    l.bloecke(QJsonDocument::fromJson(json).object().value(QStringLiteral("blocks")).toArray());
    return l.g;
}

}  // namespace arbeitlesenhilfen
