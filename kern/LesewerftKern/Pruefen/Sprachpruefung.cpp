#include "LesewerftKern/Pruefen/Sprachpruefung.hpp"

#include "LesewerftKern/Grund/Muster.hpp"
#include "LesewerftKern/Pruefen/Textzeilen.hpp"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace LesewerftKern {

namespace sprachpruefung {

const Muster& auszeichnung() {
    static const Muster m = Muster::fest(
        u"^```(?s:.*?)^```[^\\n]*$"
        u"|^>[^\\n]*$"
        u"|^#{1,6}[ \\t]+"
        u"|^[ \\t]*(?:[-*+]|\\d+\\.)[ \\t]+"
        u"|\\*\\*"
        u"|__"
        u"|[*_`\\x{FFFC}]"_qs,
        Muster::Optionen{.zeilen = true});
    return m;
}

// Every key must be there with its type; anything else is unreadable.
std::vector<Sprachhinweis> lies(const QString& text, Textbereich stueck, const QByteArray& koerper) {
    QJsonParseError fehler{};
    const QJsonDocument doc = QJsonDocument::fromJson(koerper, &fehler);
    if (fehler.error != QJsonParseError::NoError || !doc.isObject()) throw Sprachpruefungsfehler::unlesbar();
    const QJsonValue treffer = doc.object().value(u"matches");
    if (!treffer.isArray()) throw Sprachpruefungsfehler::unlesbar();
    auto ganz = [](const QJsonValue& v) {
        if (!v.isDouble()) throw Sprachpruefungsfehler::unlesbar();
        const double d = v.toDouble();
        if (d != static_cast<double>(static_cast<qint64>(d))) throw Sprachpruefungsfehler::unlesbar();
        return static_cast<qint64>(d);
    };
    auto textwert = [](const QJsonValue& v) {
        if (!v.isString()) throw Sprachpruefungsfehler::unlesbar();
        return v.toString();
    };
    std::vector<Sprachhinweis> hinweise;
    for (const QJsonValue& tv : treffer.toArray()) {
        if (!tv.isObject()) throw Sprachpruefungsfehler::unlesbar();
        const QJsonObject t = tv.toObject();
        const qint64 offset = ganz(t.value(u"offset"));
        const qint64 laenge = ganz(t.value(u"length"));
        const QString nachricht = textwert(t.value(u"message"));
        const QJsonValue ersatz = t.value(u"replacements");
        if (!ersatz.isArray()) throw Sprachpruefungsfehler::unlesbar();
        QStringList werte;
        for (const QJsonValue& e : ersatz.toArray()) {
            if (!e.isObject()) throw Sprachpruefungsfehler::unlesbar();
            werte << textwert(e.toObject().value(u"value"));
        }
        const qint64 start = stueck.von + offset;
        if (laenge < 1 || offset < 0 || start + laenge > stueck.bis()) continue;
        Sprachhinweis h;
        h.bereich = {start, laenge};
        h.wort = text.mid(start, laenge);
        h.nachricht = nachricht;
        for (const QString& w : werte) {
            if (w == h.wort) continue;
            if (h.vorschlaege.size() == 3) break;
            h.vorschlaege << w;
        }
        hinweise.push_back(std::move(h));
    }
    return hinweise;
}

}  // namespace sprachpruefung

QString Sprachpruefungsfehler::meldung() const {
    if (art_ == Art::pause) return u"LanguageTool braucht eine Pause. Prüf in einer Minute noch einmal."_qs;
    return u"LanguageTool war nicht zu erreichen. Prüf die Verbindung und versuch es noch einmal."_qs;
}

std::optional<Sprachhinweis> Sprachhinweis::nach(Textbereich bearbeitet, qsizetype delta) const {
    if (bearbeitet.von >= bereich.bis()) return *this;
    const qsizetype altesEnde = bearbeitet.von + bearbeitet.laenge - delta;
    if (bereich.von < altesEnde) return std::nullopt;
    Sprachhinweis h = *this;
    h.bereich.von += delta;
    return h;
}

std::vector<Textbereich> sprachstuecke(const QString& text, qsizetype stueck) {
    std::vector<Textbereich> stuecke;
    Textbereich jetzt{0, 0};
    for (const Textbereich& a : Textzeilen::absaetze(text)) {
        if (jetzt.laenge > 0 && stueck < jetzt.laenge + a.laenge) {
            stuecke.push_back(jetzt);
            jetzt = {a.von, 0};
        }
        jetzt.laenge = a.bis() - jetzt.von;
    }
    if (jetzt.laenge > 0) stuecke.push_back(jetzt);
    return stuecke;
}

std::vector<std::map<QString, QString>> sprachteile(const QString& stueck) {
    std::vector<std::map<QString, QString>> teile;
    qsizetype cursor = 0;
    sprachpruefung::auszeichnung().jeder(stueck, [&](const Muster::Fund& f) {
        if (f.laenge() < 1) return true;
        if (cursor < f.von) teile.push_back({{u"text"_qs, stueck.mid(cursor, f.von - cursor)}});
        std::map<QString, QString> teil{{u"markup"_qs, QString(f.laenge(), u'x')}};
        if (f.laenge() == 1 && stueck.at(f.von) == QChar(0xFFFC)) teil[u"interpretAs"_qs] = QString();
        teile.push_back(std::move(teil));
        cursor = f.bis;
        return true;
    });
    if (cursor < stueck.size()) teile.push_back({{u"text"_qs, stueck.mid(cursor)}});
    return teile;
}

QByteArray sprachformular(const std::vector<std::pair<QString, QString>>& felder) {
    QByteArrayList paare;
    for (const auto& [name, wert] : felder) paare << name.toUtf8() + '=' + wert.toUtf8().toPercentEncoding();
    return paare.join('&');
}

Sprachanfrage sprachanfrage(const QString& stueck) {
    QJsonArray teile;
    for (const auto& teil : sprachteile(stueck)) {
        QJsonObject o;
        for (const auto& [k, v] : teil) o.insert(k, v);
        teile.append(o);
    }
    const QString json = QString::fromUtf8(QJsonDocument(QJsonObject{{u"annotation"_qs, teile}}).toJson(QJsonDocument::Compact));
    Sprachanfrage a;
    a.adresse = QUrl(QString::fromLatin1(languagetoolAdresse));
    a.kopfzeilen = {{"Content-Type", "application/x-www-form-urlencoded"}, {"User-Agent", "Lesewerft"}};
    a.koerper = sprachformular({{u"data"_qs, json},
                                {u"language"_qs, u"auto"_qs},
                                {u"preferredVariants"_qs, u"de-DE,en-US"_qs},
                                {u"level"_qs, u"picky"_qs}});
    return a;
}

std::vector<Sprachhinweis> sprachhinweise(const QString& text, qsizetype stueck, const Sprachladen& laden) {
    std::vector<Sprachhinweis> alle;
    for (const Textbereich& s : sprachstuecke(text, stueck)) {
        const Sprachantwort antwort = laden(sprachanfrage(text.mid(s.von, s.laenge)));
        if (!antwort.status) throw Sprachpruefungsfehler::antwort(0);
        if (*antwort.status == 429) throw Sprachpruefungsfehler::pause();
        if (*antwort.status != 200) throw Sprachpruefungsfehler::antwort(*antwort.status);
        auto hinweise = sprachpruefung::lies(text, s, antwort.koerper);
        alle.insert(alle.end(), std::make_move_iterator(hinweise.begin()), std::make_move_iterator(hinweise.end()));
    }
    return alle;
}

Sprachantwort ladeSprachanfrage(const Sprachanfrage& anfrage) {
    QNetworkAccessManager netz;
    QNetworkRequest r(anfrage.adresse);
    for (const auto& [k, v] : anfrage.kopfzeilen) r.setRawHeader(k, v);
    r.setTransferTimeout(anfrage.zeitlimitMs);
    QNetworkReply* antwort = netz.sendCustomRequest(r, anfrage.methode, anfrage.koerper);
    QEventLoop schleife;
    QObject::connect(antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
    schleife.exec();
    antwort->deleteLater();
    const QVariant status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) throw Sprachpruefungsfehler::antwort(0);
    return {status.toInt(), antwort->readAll()};
}

}  // namespace LesewerftKern
