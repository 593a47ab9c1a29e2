#include "LesewerftKern/Einreichung/Beitrag.hpp"

#include "LesewerftKern/Einreichung/Raender.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Grund/Muster.hpp"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>

namespace LesewerftKern {

namespace {

const Muster& mdLink() {
    static const Muster m = Muster::fest(QStringLiteral(R"(\[([^\]]+)\]\((https?:\/\/[^)\s"<]+)\))"));
    return m;
}
const Muster& nackteAdresse() {
    static const Muster m = Muster::fest(QStringLiteral(R"(https?:\/\/[^\s<]+[^\s<.,;:)])"));
    return m;
}
// The link relation WordPress documents for the root of its REST API.
const Muster& apiLink() {
    static const Muster m = Muster::fest(QStringLiteral(R"(<([^>]+)>\s*;\s*rel="https:\/\/api\.w\.org\/")"));
    return m;
}

QString htmlDesBeitrags(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return s;
}

QString beitragsAuszeichnung(QString s, bool kursiv, bool fett) {
    if (kursiv) s = QStringLiteral("<em>") + s + QStringLiteral("</em>");
    if (fett) s = QStringLiteral("<strong>") + s + QStringLiteral("</strong>");
    return s;
}

QString beitragsinhalt(const std::vector<Ausgabestueck>& stuecke) {
    QString html;
    for (const Ausgabestueck& s : stuecke) switch (s.art) {
            case Ausgabestueck::Art::text: html += beitragsAuszeichnung(htmlDesBeitrags(s.text), s.kursiv, s.fett); break;
            case Ausgabestueck::Art::verweis: html += htmlDesBeitrags(s.text); break;
            default: break;  // footnotes and margin-note marks stay out of a post
        }
    return mdLink().ersetzt(html, QStringLiteral(R"(<a href="$2">$1</a>)"));
}

QString ghostBase64url(const QByteArray& d) {
    return QString::fromLatin1(d.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<QByteArray> ghostHexdaten(const QString& text) {
    if (text.isEmpty() || text.size() % 2 != 0) return std::nullopt;
    QByteArray d;
    d.reserve(text.size() / 2);
    for (qsizetype i = 0; i < text.size(); i += 2) {
        bool gut = false;
        const uint b = QStringView(text).mid(i, 2).toUInt(&gut, 16);
        if (!gut || !isxdigit(text[i].toLatin1()) || !isxdigit(text[i + 1].toLatin1())) return std::nullopt;
        d.append(char(b));
    }
    return d;
}

// A JSON string literal's inside: the key id is hexadecimal in every real
// key, but a quote in it must not open a field of its own.
QString jsonInnen(const QString& text) {
    const QByteArray d = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(d.mid(2, d.size() - 4));
}

bool istDieserRechner(const QString& host) {
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
}

// The platform's authorisation headers, none without usable credentials.
std::optional<QList<std::pair<QByteArray, QByteArray>>> zugangskopf(Plattform p, const QString& zugang,
                                                                   const std::optional<QString>& name,
                                                                   const QDateTime& jetzt) {
    QList<std::pair<QByteArray, QByteArray>> kopf;
    if (p == Plattform::ghost) {
        const auto token = ghostToken(zugang, jetzt);
        if (!token) return std::nullopt;
        kopf.append(std::pair<QByteArray, QByteArray>("Authorization", "Ghost " + token->toUtf8()));
        kopf.append(std::pair<QByteArray, QByteArray>("Accept-Version", "v5.0"));
    } else {
        if (!name) return std::nullopt;
        const QString wer = ohneRandBlanks(*name);
        if (wer.isEmpty()) return std::nullopt;
        kopf.append(std::pair<QByteArray, QByteArray>("Authorization", "Basic " + (wer + QLatin1Char(':') + zugang).toUtf8().toBase64()));
    }
    return kopf;
}

std::optional<QUrl> beitragsAdresse(const QUrl& api, const QString& pfad) {
    if (!api.isValid() || api.isEmpty() || unverschluesselt(api)) return std::nullopt;
    const QUrl u(api.toString(QUrl::FullyEncoded) + pfad, QUrl::StrictMode);
    if (!u.isValid() || u.isRelative() || u.host().isEmpty()) return std::nullopt;
    return u;
}

}  // namespace

QString Plattformen::rawValue(Plattform p) {
    return p == Plattform::ghost ? QStringLiteral("ghost") : QStringLiteral("wordpress");
}
QString Plattformen::titel(Plattform p) {
    return p == Plattform::ghost ? QStringLiteral("Ghost") : QStringLiteral("WordPress");
}
std::optional<Plattform> Plattformen::ausRawValue(const QString& text) {
    for (Plattform p : allCases)
        if (rawValue(p) == text) return p;
    return std::nullopt;
}

QJsonObject Beitrag::kodiert() const {
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("editor"), editor.toString(QUrl::FullyEncoded));
    if (adresse) o.insert(QStringLiteral("adresse"), adresse->toString(QUrl::FullyEncoded));
    o.insert(QStringLiteral("veroeffentlicht"), veroeffentlicht);
    o.insert(QStringLiteral("am"), am.toUTC().toString(Qt::ISODateWithMs));
    return o;
}

std::optional<Beitrag> Beitrag::ausKodiert(const QJsonObject& o) {
    const QJsonValue id = o.value(QStringLiteral("id")), editor = o.value(QStringLiteral("editor")),
                     adresse = o.value(QStringLiteral("adresse")), v = o.value(QStringLiteral("veroeffentlicht")),
                     am = o.value(QStringLiteral("am"));
    if (!id.isString() || !editor.isString() || !v.isBool() || !am.isString()) return std::nullopt;
    if (!adresse.isUndefined() && !adresse.isString()) return std::nullopt;
    Beitrag b;
    b.id = id.toString();
    b.editor = QUrl(editor.toString(), QUrl::StrictMode);
    if (adresse.isString()) b.adresse = QUrl(adresse.toString(), QUrl::StrictMode);
    b.veroeffentlicht = v.toBool();
    b.am = QDateTime::fromString(am.toString(), Qt::ISODateWithMs);
    if (!b.editor.isValid() || !b.am.isValid() || (b.adresse && !b.adresse->isValid())) return std::nullopt;
    return b;
}

std::optional<QByteArray> Anfrage::kopf(const QByteArray& name) const {
    for (const auto& [n, w] : kopfzeilen)
        if (n == name) return w;
    return std::nullopt;
}

Beitragstext beitrag(const Arbeitsausgabe& arbeit, const std::optional<QString>& auszug) {
    using Rechenkern::Absatzart;
    const Ausgabeabsaetze a = ausgabeabsaetze(arbeit);
    QString html;
    QStringList teile;
    std::optional<QString> blatt;
    const char* liste = nullptr;
    auto schliesse = [&] {
        if (!liste) return;
        html += QStringLiteral("</") + QLatin1String(liste) + QLatin1Char('>');
        liste = nullptr;
    };
    for (const Ausgabeabsatz& p : a.absaetze) {
        if (p.blatt) blatt = p.blatt;
        if (auszug && blatt == auszug) {
            if (p.art == Absatzart::ueberschrift) continue;
            QString text;
            for (const Ausgabestueck& s : p.stuecke)
                if (s.art == Ausgabestueck::Art::text) text += s.text;
            teile << text;
            continue;
        }
        switch (p.art) {
            case Absatzart::ueberschrift: {
                schliesse();
                if (p.stufe <= 1) break;
                const QString n = QString::number(std::min(p.stufe, 4));
                html += QStringLiteral("<h") + n + QLatin1Char('>') + beitragsinhalt(p.stuecke) + QStringLiteral("</h") +
                        n + QLatin1Char('>');
                break;
            }
            case Absatzart::aufzaehlung:
            case Absatzart::nummeriert: {
                const char* tag = p.art == Absatzart::aufzaehlung ? "ul" : "ol";
                if (liste && qstrcmp(liste, tag) != 0) schliesse();
                if (!liste) {
                    html += QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
                    liste = tag;
                }
                html += QStringLiteral("<li>") + beitragsinhalt(p.stuecke) + QStringLiteral("</li>");
                break;
            }
            case Absatzart::zitat:
                schliesse();
                html += QStringLiteral("<blockquote><p>") + beitragsinhalt(p.stuecke) + QStringLiteral("</p></blockquote>");
                break;
            case Absatzart::absatz: {
                schliesse();
                if (p.einschub) break;  // figures and tables stay out of a post
                const QString text = beitragsinhalt(p.stuecke);
                if (!text.isEmpty()) html += QStringLiteral("<p>") + text + QStringLiteral("</p>");
                break;
            }
        }
    }
    schliesse();
    if (!a.verzeichnis.empty()) {
        html += QStringLiteral("<h2>") +
                (arbeit.sprache.startsWith(QLatin1String("en")) ? QStringLiteral("Sources") : QStringLiteral("Quellen")) +
                QStringLiteral("</h2><ul>");
        for (const Rechenkern::Eintrag& e : a.verzeichnis) {
            QString eintrag;
            for (const Rechenkern::Textstueck& t : e.stuecke)
                eintrag += beitragsAuszeichnung(htmlDesBeitrags(QString::fromStdString(t.text)), t.kursiv, t.fett);
            html += QStringLiteral("<li>") + nackteAdresse().ersetzt(eintrag, QStringLiteral(R"(<a href="$0">$0</a>)")) +
                    QStringLiteral("</li>");
        }
        html += QStringLiteral("</ul>");
    }
    QString text = teile.join(QLatin1Char(' '));
    if (zeichenzahl(text) > 300) text = ersteZeichen(text, 299) + QChar(0x2026);
    return {html, text};
}

QString zumKopieren(const QString& titel, const QString& html, const QString& auszug) {
    QString s = QStringLiteral("<meta charset=\"utf-8\"><h1>") + htmlDesBeitrags(titel) + QStringLiteral("</h1>");
    if (!auszug.isEmpty()) s += QStringLiteral("<p><em>") + htmlDesBeitrags(auszug) + QStringLiteral("</em></p>");
    return s + html;
}

std::optional<QUrl> seitenadresse(const QString& getippt) {
    QString text = getippt.trimmed();
    if (text.isEmpty()) return std::nullopt;
    if (!text.contains(QLatin1String("://"))) text.prepend(QStringLiteral("https://"));
    const QUrl u(text, QUrl::StrictMode);
    if (!u.isValid()) return std::nullopt;
    // The scheme as typed: "HTTPS://" is refused like any other scheme.
    const QString schema = text.left(text.indexOf(QLatin1String("://")));
    if (schema != QLatin1String("http") && schema != QLatin1String("https")) return std::nullopt;
    const QString host = u.host(QUrl::FullyEncoded);
    if (host.isEmpty() || !host.contains(QLatin1Char('.'))) return std::nullopt;
    QString wurzel = schema + QStringLiteral("://") + host;
    if (u.port() >= 0) wurzel += QLatin1Char(':') + QString::number(u.port());
    for (const QString& teil : u.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (teil == QLatin1String("ghost") || teil == QLatin1String("wp-admin") || teil == QLatin1String("wp-login.php"))
            break;
        wurzel += QLatin1Char('/') + teil;
    }
    const QUrl ergebnis(wurzel, QUrl::StrictMode);
    if (!ergebnis.isValid()) return std::nullopt;
    return ergebnis;
}

std::optional<QString> ghostToken(const QString& schluessel, const QDateTime& jetzt) {
    const QStringList teile = schluessel.trimmed().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (teile.size() != 2) return std::nullopt;
    const auto geheim = ghostHexdaten(teile[1]);
    if (!geheim) return std::nullopt;
    const qint64 ms = jetzt.toMSecsSinceEpoch();
    const qint64 iat = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    const QString kopf = QStringLiteral(R"({"alg":"HS256","kid":")") + jsonInnen(teile[0]) + QStringLiteral(R"(","typ":"JWT"})");
    const QString angaben = QStringLiteral(R"({"aud":"/admin/","exp":)") + QString::number(iat + 300) +
                            QStringLiteral(R"(,"iat":)") + QString::number(iat) + QLatin1Char('}');
    const QString unterschrieben = ghostBase64url(kopf.toUtf8()) + QLatin1Char('.') + ghostBase64url(angaben.toUtf8());
    const QByteArray signatur =
        QMessageAuthenticationCode::hash(unterschrieben.toUtf8(), *geheim, QCryptographicHash::Sha256);
    return unterschrieben + QLatin1Char('.') + ghostBase64url(signatur);
}

const QString unverschluesseltSatz = QStringLiteral(
    "Lesewerft schickt deinen Zugang nur verschlüsselt. Trag die Adresse deiner Seite mit https:// ein.");

bool unverschluesselt(const QUrl& adresse) {
    return adresse.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 &&
           !istDieserRechner(adresse.host());
}

std::optional<Anfrage> anfrage(Plattform plattform, const QUrl& api, const QString& pfad, const QString& zugang,
                               const std::optional<QString>& name, const QDateTime& jetzt) {
    const auto adresse = beitragsAdresse(api, pfad);
    if (!adresse) return std::nullopt;
    const auto kopf = zugangskopf(plattform, zugang, name, jetzt);
    if (!kopf) return std::nullopt;
    return Anfrage{"GET", *adresse, *kopf, {}, std::chrono::seconds(60)};
}

std::optional<Anfrage> beitragsanfrage(Plattform plattform, const QUrl& api, const QString& zugang,
                                       const std::optional<QString>& name, const QString& titel, const QString& html,
                                       const QString& auszug, bool veroeffentlichen, const std::optional<QString>& id,
                                       const std::optional<QString>& stand, const QDateTime& jetzt) {
    const bool ghost = plattform == Plattform::ghost;
    // The id comes from the platform's answer: encoded, it stays one path piece.
    const QString pfadId = id ? QString::fromLatin1(QUrl::toPercentEncoding(*id)) : QString();
    QString pfad = ghost ? QStringLiteral("/ghost/api/admin/posts/") : QStringLiteral("wp/v2/posts");
    if (id) pfad += ghost ? pfadId + QLatin1Char('/') : QLatin1Char('/') + pfadId;
    if (ghost) pfad += QStringLiteral("?source=html");
    const auto adresse = beitragsAdresse(api, pfad);
    if (!adresse) return std::nullopt;
    auto kopf = zugangskopf(plattform, zugang, name, jetzt);
    if (!kopf) return std::nullopt;
    kopf->append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));

    QJsonObject post;
    post.insert(QStringLiteral("title"), titel);
    post.insert(ghost ? QStringLiteral("html") : QStringLiteral("content"), html);
    if (!auszug.isEmpty()) post.insert(ghost ? QStringLiteral("custom_excerpt") : QStringLiteral("excerpt"), auszug);
    if (ghost && stand) post.insert(QStringLiteral("updated_at"), *stand);
    if (veroeffentlichen)
        post.insert(QStringLiteral("status"), ghost ? QStringLiteral("published") : QStringLiteral("publish"));
    else if (!id)
        post.insert(QStringLiteral("status"), QStringLiteral("draft"));
    const QJsonObject koerper = ghost ? QJsonObject{{QStringLiteral("posts"), QJsonArray{post}}} : post;
    return Anfrage{ghost && id ? QByteArray("PUT") : QByteArray("POST"), *adresse, *kopf,
                   QJsonDocument(koerper).toJson(QJsonDocument::Compact), std::chrono::seconds(60)};
}

std::optional<QString> ghostStand(const QByteArray& antwort) {
    const QJsonDocument doc = QJsonDocument::fromJson(antwort);
    if (!doc.isObject()) return std::nullopt;
    const QJsonValue posts = doc.object().value(QStringLiteral("posts"));
    if (!posts.isArray() || posts.toArray().isEmpty()) return std::nullopt;
    for (const QJsonValue& p : posts.toArray())
        if (!p.isObject()) return std::nullopt;
    const QJsonValue stand = posts.toArray().first().toObject().value(QStringLiteral("updated_at"));
    if (!stand.isString()) return std::nullopt;
    return stand.toString();
}

std::optional<QUrl> wordpressApi(const std::optional<QString>& link) {
    if (!link) return std::nullopt;
    const auto f = apiLink().erster(*link);
    if (!f) return std::nullopt;
    const QUrl u(f->gruppe(*link, 1), QUrl::StrictMode);
    if (!u.isValid() || u.isEmpty()) return std::nullopt;
    return u;
}

std::optional<Beitrag> beitragsantwort(Plattform plattform, const QUrl& seite, const QByteArray& daten,
                                       const QDateTime& jetzt) {
    const QJsonDocument doc = QJsonDocument::fromJson(daten);
    if (!doc.isObject()) return std::nullopt;
    QJsonObject post;
    QString id, editorpfad, adressfeld;
    bool veroeffentlicht = false;
    if (plattform == Plattform::wordpress) {
        post = doc.object();
        const QJsonValue w = post.value(QStringLiteral("id"));
        if (!w.isDouble() || w.toDouble() != double(qint64(w.toDouble()))) return std::nullopt;
        id = QString::number(qint64(w.toDouble()));
        editorpfad = QStringLiteral("/wp-admin/post.php?post=") + id + QStringLiteral("&action=edit");
        veroeffentlicht = post.value(QStringLiteral("status")).toString() == QLatin1String("publish") &&
                          post.value(QStringLiteral("status")).isString();
        adressfeld = QStringLiteral("link");
    } else {
        const QJsonValue posts = doc.object().value(QStringLiteral("posts"));
        if (!posts.isArray() || posts.toArray().isEmpty() || !posts.toArray().first().isObject()) return std::nullopt;
        post = posts.toArray().first().toObject();
        const QJsonValue w = post.value(QStringLiteral("id"));
        if (!w.isString()) return std::nullopt;
        id = w.toString();
        editorpfad = QStringLiteral("/ghost/#/editor/post/") + id;
        veroeffentlicht = post.value(QStringLiteral("status")).isString() &&
                          post.value(QStringLiteral("status")).toString() == QLatin1String("published");
        adressfeld = QStringLiteral("url");
    }
    Beitrag b;
    b.id = id;
    b.editor = QUrl(seite.toString(QUrl::FullyEncoded) + editorpfad, QUrl::TolerantMode);
    if (!b.editor.isValid() || b.editor.isEmpty()) return std::nullopt;
    b.veroeffentlicht = veroeffentlicht;
    const QJsonValue a = post.value(adressfeld);
    if (veroeffentlicht && a.isString()) {
        const QUrl u(a.toString(), QUrl::StrictMode);
        if (u.isValid() && !u.isEmpty()) b.adresse = u;
    }
    b.am = jetzt;
    return b;
}

}  // namespace LesewerftKern
