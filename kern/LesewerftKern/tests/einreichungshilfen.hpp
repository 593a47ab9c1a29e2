// Helpers of the tests of submission texts: the Markdown as pandoc reads it.
#pragma once

#include "dateihilfen.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace einreichungshilfen {

// The plain text of a list of pandoc inlines.
inline QString inlineText(const QJsonArray& inlines) {
    QString s;
    for (const QJsonValue& w : inlines) {
        const QJsonObject o = w.toObject();
        const QString t = o.value(QStringLiteral("t")).toString();
        if (t == QLatin1String("Str"))
            s += o.value(QStringLiteral("c")).toString();
        else if (t == QLatin1String("Space") || t == QLatin1String("SoftBreak"))
            s += QLatin1Char(' ');
        else if (t == QLatin1String("LineBreak"))
            s += QLatin1Char('\n');
        else if (t == QLatin1String("Emph") || t == QLatin1String("Strong"))
            s += inlineText(o.value(QStringLiteral("c")).toArray());
        else if (t == QLatin1String("Quoted"))
            s += inlineText(o.value(QStringLiteral("c")).toArray()[1].toArray());
    }
    return s;
}

struct Gelesen {
    bool gelesen = false;
    std::vector<std::pair<int, QString>> ueberschriften;  // level, text
    int absaetze = 0;
    int zitate = 0;
    // Per table: number of columns and body rows, each as its cells' texts.
    struct Tabelle {
        int spalten = 0;
        std::vector<QStringList> zeilen;
    };
    std::vector<Tabelle> tabellen;
};

inline QStringList zellenTexte(const QJsonArray& zeile) {
    QStringList zellen;
    for (const QJsonValue& zelle : zeile[1].toArray()) {
        QString t;
        for (const QJsonValue& block : zelle.toArray()[4].toArray())
            t += inlineText(block.toObject().value(QStringLiteral("c")).toArray());
        zellen << t;
    }
    return zellen;
}

// The Markdown read by pandoc as CommonMark with its extensions.
inline Gelesen mitPandoc(const QString& markdown) {
    Gelesen g;
    const auto lauf = dateihilfen::laufe(QStringLiteral("pandoc"),
                                         {QStringLiteral("-f"), QStringLiteral("commonmark_x"), QStringLiteral("-t"),
                                          QStringLiteral("json")},
                                         markdown.toUtf8());
    if (lauf.code != 0) return g;
    const QJsonArray bloecke = QJsonDocument::fromJson(lauf.aus).object().value(QStringLiteral("blocks")).toArray();
    g.gelesen = true;
    for (const QJsonValue& w : bloecke) {
        const QJsonObject b = w.toObject();
        const QString t = b.value(QStringLiteral("t")).toString();
        const QJsonArray c = b.value(QStringLiteral("c")).toArray();
        if (t == QLatin1String("Header")) {
            g.ueberschriften.emplace_back(c[0].toInt(), inlineText(c[2].toArray()));
        } else if (t == QLatin1String("Para")) {
            ++g.absaetze;
        } else if (t == QLatin1String("BlockQuote")) {
            ++g.zitate;
        } else if (t == QLatin1String("Table")) {
            Gelesen::Tabelle tab;
            tab.spalten = c[2].toArray().size();
            for (const QJsonValue& koerper : c[4].toArray())
                for (const QJsonValue& zeile : koerper.toArray()[3].toArray()) tab.zeilen.push_back(zellenTexte(zeile.toArray()));
            g.tabellen.push_back(tab);
        }
    }
    return g;
}

}  // namespace einreichungshilfen
