#include "LesewerftKern/Gesetz/Gesetzverzeichnis.hpp"

#include "LesewerftKern/Dateien/Sax.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Grund/Muster.hpp"
#include "LesewerftKern/Netz/Abrufer.hpp"

#include <QHash>

#include <algorithm>

namespace LesewerftKern {

QUrl gesetzportal() { return QUrl(QString::fromLatin1(Dienstadressen::gesetzportal)); }

QUrl gesetzverzeichnisAdresse() { return QUrl(QString::fromLatin1(Dienstadressen::gesetzverzeichnis)); }

QUrl gesetzseite(const QString& kennung) {
    return QUrl(QString::fromLatin1(Dienstadressen::gesetzportal) + kennung + QLatin1Char('/'));
}

namespace {

// A footnote mark after the last letter of a listed title: " 1", " 12" or
// asterisks right after it.
const Muster& verzeichnisFussnote() {
    static const Muster m = Muster::fest(QStringLiteral("(\\p{L})(?: \\d{1,2}|\\*+)$"));
    return m;
}

std::optional<Gesetzeintrag> verzeichnisEintrag(const QString& titel, const QString& link) {
    const QStringList teile = link.trimmed().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (teile.size() < 2 || teile.back() != u"xml.zip") return std::nullopt;
    Gesetzeintrag e;
    e.kennung = teile.at(teile.size() - 2);
    e.adresse = QUrl(QString::fromLatin1(Dienstadressen::gesetzportal) + e.kennung + QStringLiteral("/xml.zip"),
                     QUrl::StrictMode);
    if (!e.adresse.isValid() || e.adresse.scheme() != u"https") return std::nullopt;
    e.titel = titel.trimmed();
    e.titel = verzeichnisFussnote().ersetzt(e.titel, QStringLiteral("$1"));
    return e;
}

// The words of a folded text: runs of letters and digits.
QStringList verzeichnisWoerter(const QString& gefaltet) {
    QStringList woerter;
    QString wort;
    for (qsizetype i = 0; i < gefaltet.size();) {
        const char32_t c = gefaltet.at(i).isHighSurrogate() && i + 1 < gefaltet.size()
                               ? QChar::surrogateToUcs4(gefaltet.at(i), gefaltet.at(i + 1))
                               : gefaltet.at(i).unicode();
        const int n = c > 0xFFFF ? 2 : 1;
        if (QChar::isLetterOrNumber(c)) {
            wort += gefaltet.mid(i, n);
        } else if (!wort.isEmpty()) {
            woerter << wort;
            wort.clear();
        }
        i += n;
    }
    if (!wort.isEmpty()) woerter << wort;
    return woerter;
}

QString roemischAlsZahl(const QString& wort) {
    static const QHash<QString, QString> zahlen = {
        {"i", "1"},  {"ii", "2"},  {"iii", "3"}, {"iv", "4"},  {"v", "5"},    {"vi", "6"},    {"vii", "7"},
        {"viii", "8"}, {"ix", "9"}, {"x", "10"},  {"xi", "11"}, {"xii", "12"}, {"xiii", "13"}, {"xiv", "14"}};
    return zahlen.value(wort, wort);
}

// The folded words of an entry, kept per thread: the search runs on every
// keystroke over the same directory, and folding is most of its work. Keyed
// by the text itself, so a changed directory can never meet stale words.
const QStringList& verzeichnisEintragswoerter(const Gesetzeintrag& e) {
    thread_local QHash<QString, QStringList> gefaltet;
    const QString text = e.titel + QLatin1Char(' ') + e.kennung;
    auto it = gefaltet.constFind(text);
    if (it != gefaltet.constEnd()) return *it;
    if (gefaltet.size() >= 50000) gefaltet.clear();
    return *gefaltet.insert(text, verzeichnisWoerter(suchfaltung(text)));
}

}  // namespace

std::vector<Gesetzeintrag> gesetzverzeichnis(const QByteArray& xml) {
    std::vector<Gesetzeintrag> aus;
    QString feld, titel, link;
    Sax sax;
    sax.anfang = [&](QStringView name, const QXmlStreamAttributes&) {
        feld = name.toString();
        if (name == u"item") {
            titel.clear();
            link.clear();
        }
    };
    sax.zeichen = [&](QStringView text) {
        if (feld == u"title")
            titel += text;
        else if (feld == u"link")
            link += text;
    };
    sax.ende = [&](QStringView name) {
        feld.clear();
        if (name != u"item") return;
        if (auto e = verzeichnisEintrag(titel, link)) aus.push_back(std::move(*e));
    };
    try {
        sax.lies(xml);
    } catch (const Kernfehler&) {
        // A document that breaks off keeps what was read before.
    }
    return aus;
}

std::vector<Gesetzeintrag> suche(const QString& text, const std::vector<Gesetzeintrag>& verzeichnis) {
    const QStringList gesucht = verzeichnisWoerter(suchfaltung(text));
    if (gesucht.isEmpty()) return {};
    const QString schluessel = gesucht.join(QLatin1Char('_'));
    QStringList mitZahlen;
    for (const QString& w : gesucht) mitZahlen << roemischAlsZahl(w);
    const QString zahlschluessel = mitZahlen.join(QLatin1Char('_'));

    struct Fund {
        int wert;
        qsizetype laenge;
        std::size_t stelle;
    };
    std::vector<Fund> funde;
    for (std::size_t i = 0; i < verzeichnis.size(); ++i) {
        const Gesetzeintrag& e = verzeichnis[i];
        const QStringList& eigene = verzeichnisEintragswoerter(e);
        int wert = 0;
        bool alle = true;
        for (const QString& w : gesucht) {
            bool beginnt = false, gleich = false;
            for (const QString& x : eigene) {
                if (x.startsWith(w)) beginnt = true;
                if (x == w) gleich = true;
            }
            if (!beginnt) {
                alle = false;
                break;
            }
            wert += gleich;
        }
        if (!alle) continue;
        const QString kennung = e.kennung.toLower();
        if (kennung == schluessel || kennung == zahlschluessel) wert = 1000;
        funde.push_back({wert, e.titel.size(), i});
    }
    std::stable_sort(funde.begin(), funde.end(), [](const Fund& a, const Fund& b) {
        if (a.wert != b.wert) return a.wert > b.wert;
        return a.laenge < b.laenge;
    });
    std::vector<Gesetzeintrag> aus;
    aus.reserve(funde.size());
    for (const Fund& f : funde) aus.push_back(verzeichnis[f.stelle]);
    return aus;
}

}  // namespace LesewerftKern
