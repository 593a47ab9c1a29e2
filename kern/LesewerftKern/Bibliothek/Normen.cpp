#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Gesetz/Gesetzverzeichnis.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>

namespace LesewerftKern {

namespace {

// The whole law as a literature source: legislation, its page on the portal,
// accessed on the day of Berlin.
QString gesetzAlsEintrag(const Gesetzestext& gesetz, const QString& kennung, const QDateTime& jetzt) {
    const QDate tag = jetzt.toTimeZone(QTimeZone("Europe/Berlin")).date();
    QJsonObject o{{"type", "legislation"},
                  {"title", gesetz.titel.isEmpty() ? gesetz.abkuerzung : gesetz.titel},
                  {"URL", gesetzseite(kennung).toString()},
                  {"accessed", QJsonObject{{"date-parts", QJsonArray{QJsonArray{tag.year(), tag.month(), tag.day()}}}}}};
    if (!gesetz.abkuerzung.isEmpty()) o.insert(QStringLiteral("title-short"), gesetz.abkuerzung);
    if (gesetz.jahr) o.insert(QStringLiteral("issued"), QJsonObject{{"date-parts", QJsonArray{QJsonArray{*gesetz.jahr}}}});
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

}  // namespace

std::vector<Norm> Bibliothek::normen(const QString& projekt) {
    return lies([&](Verbindung& v) {
        std::vector<Norm> alle;
        auto a = v.anweisung("SELECT * FROM norm WHERE projekt_id = ? ORDER BY rang, id");
        a.mit(projekt);
        while (a.schritt()) alle.push_back(Norm::ausZeile(a));
        return alle;
    });
}

std::vector<Norm> Bibliothek::legeNormenAn(const QString& projekt, const Gesetzestext& gesetz, const QString& kennung,
                                           const std::vector<Normtext>& auswahl, const QDateTime& jetzt) {
    const Hinzufuegung h = fuegeHinzu(gesetzAlsEintrag(gesetz, kennung, jetzt), QStringLiteral("Gesetze im Internet"),
                                      ProjektId(projekt), std::nullopt);
    const QString quelle = h.quelle().id;
    sichte(QStringList{quelle}, projekt, Sichtung::eingeschlossen, std::nullopt, jetzt);

    // The law's order; what the law does not list comes last, as chosen.
    const auto stelle = [&](const Normtext& n) {
        const auto it = std::find(gesetz.normen.begin(), gesetz.normen.end(), n);
        return it == gesetz.normen.end() ? gesetz.normen.size() : std::size_t(it - gesetz.normen.begin());
    };
    std::vector<Normtext> geordnet = auswahl;
    std::stable_sort(geordnet.begin(), geordnet.end(),
                     [&](const Normtext& a, const Normtext& b) { return stelle(a) < stelle(b); });

    return schreibe([&](Verbindung& v) {
        std::int64_t rang = v.ganzzahl("SELECT MAX(rang) FROM norm WHERE projekt_id = ?", projekt).value_or(0);
        std::vector<Norm> neu;
        for (const Normtext& t : geordnet) {
            if (v.ganzzahl("SELECT EXISTS (SELECT 1 FROM norm WHERE projekt_id = ? AND kennung = ? AND bezeichnung = ?)",
                           projekt, kennung, t.bezeichnung)
                    .value_or(0))
                continue;
            Norm n;
            n.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            n.projekt = projekt;
            n.quelle = quelle;
            n.gesetz = gesetz.abkuerzung;
            n.kennung = kennung;
            n.bezeichnung = t.bezeichnung;
            n.titel = t.titel;
            n.stand = gesetz.stand;
            for (const QString& text : t.absaetze) n.absaetze.push_back(Normabsatz{text, std::nullopt, QString(), false});
            n.rang = ++rang;
            n.speichere(v);
            neu.push_back(std::move(n));
        }
        return neu;
    });
}

void Bibliothek::aendere(const NormId& norm, const std::function<void(Norm&)>& aenderung) {
    schreibe([&](Verbindung& v) {
        auto a = v.anweisung("SELECT * FROM norm WHERE id = ?");
        a.mit(norm.wert());
        if (!a.schritt()) return 0;
        Norm n = Norm::ausZeile(a);
        aenderung(n);
        n.speichere(v);
        return 0;
    });
}

Normblatt Bibliothek::legeNormblattAn(const QString& projekt, const Norm& norm) {
    const QString kopf = QStringLiteral("## ") + norm.zitat();
    const auto ersteZeile = [](const QString& markdown) {
        const qsizetype umbruch = markdown.indexOf(u'\n');
        return umbruch < 0 ? markdown : markdown.left(umbruch);
    };
    return inEinemZug([&]() -> Normblatt {
        std::vector<Textblatt> haupt;
        for (Textblatt& t : blaetter(projekt))
            if (t.lage == Lage::haupt) haupt.push_back(std::move(t));
        for (const Textblatt& t : haupt) {
            const QString z = ersteZeile(t.markdown);
            if (z == kopf || z.startsWith(kopf + QStringLiteral(" – "))) return Normblatt{t, false};
        }
        // After the last provision's section, whatever its number; else after
        // the chapter on the single provisions; else at the end of the part.
        std::optional<QString> nach;
        for (auto it = haupt.rbegin(); it != haupt.rend() && !nach; ++it) {
            const QString z = ersteZeile(it->markdown);
            if (z.startsWith(QStringLiteral("## §")) || z.startsWith(QStringLiteral("## Art"))) nach = it->id;
        }
        for (auto it = haupt.rbegin(); it != haupt.rend() && !nach; ++it)
            if (ersteZeile(it->markdown) == QStringLiteral("# Zu den Regelungen im Einzelnen")) nach = it->id;
        return Normblatt{legeBlattAn(projekt, nach, std::nullopt, Lage::haupt, false, stellungnahmeabschnitt(norm),
                                     QDateTime::currentDateTimeUtc()),
                         true};
    });
}

void Bibliothek::loesche(const NormId& norm) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("DELETE FROM norm WHERE id = ?", norm.wert());
        return 0;
    });
}

}  // namespace LesewerftKern
