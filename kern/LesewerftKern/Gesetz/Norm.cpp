#include "LesewerftKern/Gesetz/Norm.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

namespace LesewerftKern {

QString normabsaetzeJson(const std::vector<Normabsatz>& absaetze) {
    // QJsonObject keeps its keys sorted, which is the stored order.
    QJsonArray liste;
    for (const Normabsatz& a : absaetze) {
        QJsonObject o{{"alt", a.alt}, {"ungeprueft", a.ungeprueft}, {"vorschlag", a.vorschlag}};
        if (a.entwurf) o.insert(QStringLiteral("entwurf"), *a.entwurf);
        liste.append(o);
    }
    return QString::fromUtf8(QJsonDocument(liste).toJson(QJsonDocument::Compact));
}

std::optional<std::vector<Normabsatz>> normabsaetzeAusJson(const QString& json) {
    QJsonParseError fehler;
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8(), &fehler);
    if (fehler.error != QJsonParseError::NoError || !d.isArray()) return std::nullopt;
    std::vector<Normabsatz> aus;
    for (const QJsonValue& w : d.array()) {
        if (!w.isObject()) return std::nullopt;
        const QJsonObject o = w.toObject();
        const QJsonValue alt = o.value(QLatin1String("alt"));
        const QJsonValue vorschlag = o.value(QLatin1String("vorschlag"));
        const QJsonValue ungeprueft = o.value(QLatin1String("ungeprueft"));
        const QJsonValue entwurf = o.value(QLatin1String("entwurf"));
        if (!alt.isString() || !vorschlag.isString() || !ungeprueft.isBool()) return std::nullopt;
        if (!entwurf.isUndefined() && !entwurf.isNull() && !entwurf.isString()) return std::nullopt;
        Normabsatz a;
        a.alt = alt.toString();
        a.vorschlag = vorschlag.toString();
        a.ungeprueft = ungeprueft.toBool();
        if (entwurf.isString()) a.entwurf = entwurf.toString();
        aus.push_back(std::move(a));
    }
    return aus;
}

Norm Norm::ausZeile(const Anweisung& z) {
    Norm n;
    n.id = z.textFeld("id");
    n.projekt = z.textFeld("projekt_id");
    n.quelle = z.optText("quelle_id");
    n.gesetz = z.textFeld("gesetz");
    n.kennung = z.textFeld("kennung");
    n.bezeichnung = z.textFeld("bezeichnung");
    n.titel = z.textFeld("titel");
    n.stand = z.textFeld("stand");
    auto absaetze = normabsaetzeAusJson(z.textFeld("absaetze"));
    if (!absaetze)
        throw Datenbankfehler(SQLITE_MISMATCH, std::string("row cannot be read: column absaetze is no list of paragraphs"));
    n.absaetze = std::move(*absaetze);
    n.rang = z.ganzzahlFeld("rang");
    return n;
}

void Norm::speichere(Verbindung& v) const {
    v.fuehreAus("INSERT INTO norm (id, projekt_id, quelle_id, gesetz, kennung, bezeichnung, titel, stand, absaetze, "
                "rang) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                "ON CONFLICT (id) DO UPDATE SET projekt_id = excluded.projekt_id, quelle_id = excluded.quelle_id, "
                "gesetz = excluded.gesetz, kennung = excluded.kennung, bezeichnung = excluded.bezeichnung, "
                "titel = excluded.titel, stand = excluded.stand, absaetze = excluded.absaetze, rang = excluded.rang",
                id, projekt, quelle, gesetz, kennung, bezeichnung, titel, stand, normabsaetzeJson(absaetze), rang);
}

}  // namespace LesewerftKern
