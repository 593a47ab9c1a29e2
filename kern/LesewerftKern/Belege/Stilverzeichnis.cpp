#include "LesewerftKern/Belege/Stilverzeichnis.hpp"

#include "LesewerftKern/Belege/Belegsuche.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace LesewerftKern {

namespace {

QRegularExpression rxVerzeichnis(const QString& muster) {
    return QRegularExpression(muster, QRegularExpression::UseUnicodePropertiesOption);
}

}  // namespace

QString stilverzeichnisHost() { return QStringLiteral("https://www.zotero.org"); }

const QUrl& stilverzeichnisAdresse() {
    static const QUrl adresse(stilverzeichnisHost() + QStringLiteral("/styles-files/styles.json"));
    return adresse;
}

QUrl stiladresse(const QString& name) { return QUrl(stilverzeichnisHost() + QStringLiteral("/styles/") + name); }

std::vector<Stileintrag> stilverzeichnis(const QByteArray& daten) {
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(daten, &fehler);
    if (fehler.error != QJsonParseError::NoError || !doc.isArray()) return {};
    const QJsonArray liste = doc.array();
    std::vector<Stileintrag> eintraege;
    eintraege.reserve(liste.size());
    for (const QJsonValue& wert : liste) {
        if (!wert.isObject()) return {};
        const QJsonObject o = wert.toObject();
        const QJsonValue titel = o.value(QLatin1String("title")), name = o.value(QLatin1String("name"));
        if (!titel.isString() || !name.isString()) continue;
        const QJsonValue kategorien = o.value(QLatin1String("categories"));
        const bool nummeriert = kategorien.isObject() &&
                                kategorien.toObject().value(QLatin1String("format")) == QJsonValue(QStringLiteral("numeric"));
        eintraege.push_back({titel.toString(), name.toString(), nummeriert});
    }
    return eintraege;
}

std::vector<Stileintrag> suche(const QString& anfrage, const std::vector<Stileintrag>& eintraege) {
    const QStringList woerter = suchwoerter(anfrage);
    if (woerter.isEmpty() || eintraege.empty()) return {};
    struct Treffer {
        const Stileintrag* eintrag;
        int wertung;
        int laenge;
    };
    std::vector<Treffer> treffer;
    for (const Stileintrag& e : eintraege) {
        const QStringList titelwoerter = suchwoerter(e.titel);
        int wertung = 0;
        bool alle = true;
        for (const QString& w : woerter) {
            bool anfang = false, gleich = false;
            for (const QString& t : titelwoerter) {
                if (t.startsWith(w)) anfang = true;
                if (t == w) gleich = true;
            }
            if (!anfang) {
                alle = false;
                break;
            }
            if (gleich) ++wertung;
        }
        if (alle) treffer.push_back({&e, wertung, zeichenzahl(e.titel)});
    }
    std::stable_sort(treffer.begin(), treffer.end(), [](const Treffer& a, const Treffer& b) {
        if (a.wertung != b.wertung) return a.wertung > b.wertung;
        return a.laenge < b.laenge;
    });
    std::vector<Stileintrag> ergebnis;
    ergebnis.reserve(treffer.size());
    for (const Treffer& t : treffer) ergebnis.push_back(*t.eintrag);
    return ergebnis;
}

std::optional<QString> elternstil(const QString& csl) {
    static const QRegularExpression verweis = rxVerzeichnis(QStringLiteral("<link\\b[^>]*>"));
    static const QRegularExpression adresse = rxVerzeichnis(QStringLiteral("href=\"([^\"]+)\""));
    for (auto it = verweis.globalMatch(csl); it.hasNext();) {
        const QString tag = it.next().captured();
        if (!tag.contains(QLatin1String("rel=\"independent-parent\""))) continue;
        const QRegularExpressionMatch a = adresse.match(tag);
        if (!a.hasMatch()) continue;
        const QStringList teile = a.captured(1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (teile.isEmpty()) return std::nullopt;
        return teile.last();
    }
    return std::nullopt;
}

QString vereine(const QString& kind, const QString& eltern) {
    QString ergebnis = eltern;
    static const QRegularExpression titelDesKinds = rxVerzeichnis(QStringLiteral("<title>(.*?)</title>"));
    if (const QRegularExpressionMatch t = titelDesKinds.match(kind); t.hasMatch()) {
        if (const QRegularExpressionMatch alt = titelDesKinds.match(ergebnis); alt.hasMatch())
            ergebnis.replace(alt.capturedStart(), alt.capturedLength(),
                             QStringLiteral("<title>") + t.captured(1) + QStringLiteral("</title>"));
    }
    static const QRegularExpression spracheDesKinds = rxVerzeichnis(QStringLiteral("<style\\b[^>]*\\bdefault-locale=\"([^\"]+)\""));
    if (const QRegularExpressionMatch s = spracheDesKinds.match(kind); s.hasMatch()) {
        const QString sprache = s.captured(1);
        static const QRegularExpression stiltag = rxVerzeichnis(QStringLiteral("<style\\b[^>]*>"));
        if (const QRegularExpressionMatch tag = stiltag.match(ergebnis); tag.hasMatch()) {
            QString neu = tag.captured();
            const QString attribut = QStringLiteral("default-locale=\"") + sprache + QStringLiteral("\"");
            if (neu.contains(QLatin1String("default-locale="))) {
                static const QRegularExpression alt = rxVerzeichnis(QStringLiteral("default-locale=\"[^\"]*\""));
                QString geaendert;
                qsizetype bisher = 0;
                for (auto it = alt.globalMatch(neu); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    geaendert += neu.mid(bisher, m.capturedStart() - bisher) + attribut;
                    bisher = m.capturedEnd();
                }
                neu = geaendert + neu.mid(bisher);
            } else {
                neu.replace(0, 6, QStringLiteral("<style ") + attribut);
            }
            ergebnis.replace(tag.capturedStart(), tag.capturedLength(), neu);
        }
    }
    return ergebnis;
}

}  // namespace LesewerftKern
