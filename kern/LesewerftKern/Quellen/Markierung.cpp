#include "LesewerftKern/Quellen/Markierung.hpp"

#include "LesewerftKern/Quellen/Quelle.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace LesewerftKern {

namespace {

QJsonObject rechteckObjekt(const Rechteck& r) {
    // QJsonObject keeps its keys sorted, so the text has "breite", "hoehe",
    // "seite", "x", "y" in that order.
    QJsonObject o;
    o.insert(QStringLiteral("breite"), r.breite);
    o.insert(QStringLiteral("hoehe"), r.hoehe);
    o.insert(QStringLiteral("seite"), r.seite);
    o.insert(QStringLiteral("x"), r.x);
    o.insert(QStringLiteral("y"), r.y);
    return o;
}

std::vector<Rechteck> rechteckeAusFeld(const QJsonArray& feld) {
    std::vector<Rechteck> r;
    for (const QJsonValue& w : feld) {
        if (!w.isObject()) continue;
        const QJsonObject o = w.toObject();
        if (!o.value(QStringLiteral("seite")).isDouble()) continue;
        r.push_back({o.value(QStringLiteral("seite")).toInt(), o.value(QStringLiteral("x")).toDouble(),
                     o.value(QStringLiteral("y")).toDouble(), o.value(QStringLiteral("breite")).toDouble(),
                     o.value(QStringLiteral("hoehe")).toDouble()});
    }
    return r;
}

QJsonArray rechteckFeld(const std::vector<Rechteck>& r) {
    QJsonArray a;
    for (const Rechteck& x : r) a.append(rechteckObjekt(x));
    return a;
}

}  // namespace

QString rechteckeJson(const std::vector<Rechteck>& r) {
    return QString::fromUtf8(QJsonDocument(rechteckFeld(r)).toJson(QJsonDocument::Compact));
}

std::vector<Rechteck> rechteckeAusJson(const QString& json) {
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8());
    return d.isArray() ? rechteckeAusFeld(d.array()) : std::vector<Rechteck>{};
}

Markierung Markierung::ausZeile(const Anweisung& z) {
    Markierung m;
    m.id = z.textFeld("id");
    m.quelleId = z.textFeld("quelle_id");
    if (const auto s = z.optGanzzahl("seite")) m.seite = static_cast<int>(*s);
    m.seitenzahl = z.textFeld("seitenzahl");
    m.rechtecke = rechteckeAusJson(z.textFeld("rechtecke"));
    m.text = z.textFeld("text");
    m.notiz = z.textFeld("notiz");
    m.erstellt = z.zeitFeld("erstellt");
    m.farbe = Schlagwortfarben::ausRawValue(z.textFeld("farbe")).value_or(Schlagwortfarbe::grau);
    return m;
}

void Markierung::speichere(Verbindung& v) const {
    v.fuehreAus("INSERT INTO markierung (id, quelle_id, seite, seitenzahl, rechtecke, text, notiz, erstellt, farbe) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                "ON CONFLICT (id) DO UPDATE SET quelle_id = excluded.quelle_id, seite = excluded.seite, "
                "seitenzahl = excluded.seitenzahl, rechtecke = excluded.rechtecke, text = excluded.text, "
                "notiz = excluded.notiz, erstellt = excluded.erstellt, farbe = excluded.farbe",
                id, quelleId, seite, seitenzahl, rechteckeJson(rechtecke), text, notiz, erstellt,
                Schlagwortfarben::rawValue(farbe));
}

QByteArray markierungJson(const Markierung& m) {
    QJsonObject o;
    o.insert(QStringLiteral("id"), m.id);
    o.insert(QStringLiteral("quelleId"), m.quelleId);
    if (m.seite) o.insert(QStringLiteral("seite"), *m.seite);
    o.insert(QStringLiteral("seitenzahl"), m.seitenzahl);
    o.insert(QStringLiteral("rechtecke"), rechteckFeld(m.rechtecke));
    o.insert(QStringLiteral("text"), m.text);
    o.insert(QStringLiteral("notiz"), m.notiz);
    o.insert(QStringLiteral("erstellt"), m.erstellt.toUTC().toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("farbe"), Schlagwortfarben::rawValue(m.farbe));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Markierung> markierungAusJson(const QByteArray& json) {
    const QJsonDocument d = QJsonDocument::fromJson(json);
    if (!d.isObject()) return std::nullopt;
    const QJsonObject o = d.object();
    Markierung m;
    const auto farbe = Schlagwortfarben::ausRawValue(o.value(QStringLiteral("farbe")).toString());
    const QDateTime erstellt = QDateTime::fromString(o.value(QStringLiteral("erstellt")).toString(), Qt::ISODateWithMs);
    if (!o.value(QStringLiteral("id")).isString() || !o.value(QStringLiteral("quelleId")).isString() || !farbe ||
        !erstellt.isValid())
        return std::nullopt;
    m.id = o.value(QStringLiteral("id")).toString();
    m.quelleId = o.value(QStringLiteral("quelleId")).toString();
    if (o.value(QStringLiteral("seite")).isDouble()) m.seite = o.value(QStringLiteral("seite")).toInt();
    m.seitenzahl = o.value(QStringLiteral("seitenzahl")).toString();
    m.rechtecke = rechteckeAusFeld(o.value(QStringLiteral("rechtecke")).toArray());
    m.text = o.value(QStringLiteral("text")).toString();
    m.notiz = o.value(QStringLiteral("notiz")).toString();
    m.erstellt = erstellt;
    m.farbe = *farbe;
    return m;
}

bool lesereihenfolge(const Markierung& a, const Markierung& b) {
    if (a.seite && b.seite) {
        if (*a.seite != *b.seite) return *a.seite < *b.seite;
        const double ya = a.rechtecke.empty() ? 0 : a.rechtecke.front().y;
        const double yb = b.rechtecke.empty() ? 0 : b.rechtecke.front().y;
        return ya > yb;
    }
    if (a.seite.has_value() != b.seite.has_value()) return a.seite.has_value();
    return a.erstellt < b.erstellt;
}

std::optional<QString> lesestandsatz(const Quelle& q) {
    if (!q.pdfSeit) return std::nullopt;
    if (q.lesestandSeite && q.lesestandSeiten)
        return QStringLiteral("Zuletzt auf S. ") + QString::number(*q.lesestandSeite + 1) + QStringLiteral(" von ") +
               QString::number(*q.lesestandSeiten);
    return QStringLiteral("Noch nicht gelesen");
}

}  // namespace LesewerftKern
