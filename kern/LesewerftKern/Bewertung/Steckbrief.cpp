#include "LesewerftKern/Bewertung/Steckbrief.hpp"

#include <QJsonDocument>
#include <QJsonObject>

namespace LesewerftKern {

namespace Steckbrieffelder {

QString rawValue(Steckbrieffeld f) {
    switch (f) {
        case Steckbrieffeld::design: return QStringLiteral("design");
        case Steckbrieffeld::setting: return QStringLiteral("setting");
        case Steckbrieffeld::teilnehmende: return QStringLiteral("teilnehmende");
        case Steckbrieffeld::massnahme: return QStringLiteral("massnahme");
        case Steckbrieffeld::ergebnis: return QStringLiteral("ergebnis");
    }
    return {};
}

std::optional<Steckbrieffeld> ausRawValue(const QString& text) {
    for (Steckbrieffeld f : allCases)
        if (rawValue(f) == text) return f;
    return std::nullopt;
}

QString titel(Steckbrieffeld f) {
    switch (f) {
        case Steckbrieffeld::design: return QStringLiteral("Design");
        case Steckbrieffeld::setting: return QStringLiteral("Setting");
        case Steckbrieffeld::teilnehmende: return QStringLiteral("Teilnehmende");
        case Steckbrieffeld::massnahme: return QStringLiteral("Maßnahme");
        case Steckbrieffeld::ergebnis: return QStringLiteral("Ergebnis");
    }
    return {};
}

QString spalte(Steckbrieffeld f) { return QStringLiteral("studie_") + rawValue(f); }

const QString& wert(const Quelle& q, Steckbrieffeld f) { return wert(const_cast<Quelle&>(q), f); }

QString& wert(Quelle& q, Steckbrieffeld f) {
    switch (f) {
        case Steckbrieffeld::design: return q.studieDesign;
        case Steckbrieffeld::setting: return q.studieSetting;
        case Steckbrieffeld::teilnehmende: return q.studieTeilnehmende;
        case Steckbrieffeld::massnahme: return q.studieMassnahme;
        case Steckbrieffeld::ergebnis: break;
    }
    return q.studieErgebnis;
}

}  // namespace Steckbrieffelder

QString Profilstelle::kurz() const {
    return QStringLiteral("S. ") + (seitenzahl.isEmpty() ? QString::number(seite + 1) : seitenzahl);
}

std::map<QString, Profilstelle> herkunftRoh(const QString& text) {
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &fehler);
    if (fehler.error != QJsonParseError::NoError || !doc.isObject()) return {};
    std::map<QString, Profilstelle> stellen;
    const QJsonObject obj = doc.object();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // Every entry must be a place, or the text stands for none.
        if (!it->isObject()) return {};
        const QJsonObject stelle = it->toObject();
        const QJsonValue seite = stelle.value(QLatin1String("seite"));
        const QJsonValue zahl = stelle.value(QLatin1String("seitenzahl"));
        if (!seite.isDouble() || !zahl.isString()) return {};
        const double s = seite.toDouble();
        if (s != static_cast<double>(static_cast<std::int64_t>(s))) return {};
        stellen[it.key()] = Profilstelle{static_cast<std::int64_t>(s), zahl.toString()};
    }
    return stellen;
}

QString herkunftText(const std::map<QString, Profilstelle>& stellen) {
    QJsonObject obj;
    for (const auto& [schluessel, stelle] : stellen)
        obj.insert(schluessel, QJsonObject{{QStringLiteral("seite"), static_cast<qint64>(stelle.seite)},
                                           {QStringLiteral("seitenzahl"), stelle.seitenzahl}});
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

Rechenkern::Steckbrief steckbrief(const Quelle& q) {
    return Rechenkern::Steckbrief{q.studieDesign.toStdString(), q.studieSetting.toStdString(),
                                  q.studieTeilnehmende.toStdString(), q.studieMassnahme.toStdString(),
                                  q.studieErgebnis.toStdString()};
}

std::map<Steckbrieffeld, Profilstelle> fundstellen(const Quelle& q) {
    std::map<Steckbrieffeld, Profilstelle> stellen;
    for (const auto& [schluessel, stelle] : herkunftRoh(q.studieHerkunft))
        if (const auto feld = Steckbrieffelder::ausRawValue(schluessel)) stellen[*feld] = stelle;
    return stellen;
}

bool steckbriefLeer(const Quelle& q) {
    for (Steckbrieffeld f : Steckbrieffelder::allCases)
        if (!Steckbrieffelder::wert(q, f).trimmed().isEmpty()) return false;
    return true;
}

std::vector<Steckbrieffeld> fehlendeFelder(const Quelle& q) {
    std::vector<Steckbrieffeld> leer;
    for (Steckbrieffeld f : Steckbrieffelder::allCases)
        if (Steckbrieffelder::wert(q, f).trimmed().isEmpty()) leer.push_back(f);
    if (leer.size() == Steckbrieffelder::allCases.size()) leer.clear();
    return leer;
}

std::optional<QString> leereQuellenSatz(int anzahl, int gezeigt) {
    if (anzahl < 1) return std::nullopt;
    static const char* const worte[] = {"Eine",   "Zwei", "Drei", "Vier", "Fünf", "Sechs",
                                        "Sieben", "Acht", "Neun", "Zehn", "Elf",  "Zwölf"};
    const QString wort = anzahl <= 12 ? QString::fromUtf8(worte[anzahl - 1]) : QString::number(anzahl);
    if (gezeigt != 0)
        return wort + QStringLiteral(" weitere ") +
               (anzahl == 1 ? QStringLiteral("Quelle ist") : QStringLiteral("Quellen sind")) +
               QStringLiteral(" noch leer. Ziehst du beim Lesen eine Stelle aus dem PDF auf ein Feld im Reiter "
                              "\u201EBewertung\u201C, merkt es sich die Seite.");
    if (anzahl == 1)
        return QStringLiteral("Hier steht der Steckbrief deiner eingeschlossenen Quelle, sobald du ihn beim Lesen im "
                              "Reiter \u201EBewertung\u201C füllst.");
    return QStringLiteral("Hier stehen die Steckbriefe deiner ") + wort.toLower() +
           QStringLiteral(" eingeschlossenen Quellen, sobald du sie beim Lesen im Reiter \u201EBewertung\u201C füllst.");
}

Extraktionsspalte Extraktionsspalte::ausZeile(const Anweisung& z) {
    return Extraktionsspalte{z.textFeld("id"), z.textFeld("projekt_id"), z.textFeld("name"), z.ganzzahlFeld("rang")};
}

void Extraktionsspalte::fuegeEin(Verbindung& v) const {
    v.fuehreAus("INSERT INTO extraktionsspalte (id, projekt_id, name, rang) VALUES (?, ?, ?, ?)", id, projekt, name,
                rang);
}

std::vector<Rechenkern::Tabellenzeile> evidenzzeilen(const std::vector<Eintragung>& eintraege,
                                                     const QHash<QString, Bewertung>& bewertungen,
                                                     const QHash<QString, std::vector<Rechenkern::Textstueck>>& belege,
                                                     const std::vector<Extraktionsspalte>& spalten,
                                                     const Extraktionswerte& werte) {
    std::vector<Rechenkern::Tabellenzeile> zeilen;
    for (const Quelle& q : eingeschlossene(eintraege)) {
        if (q.istRecht()) continue;
        Rechenkern::Tabellenzeile z;
        z.beleg = belege.value(q.id);
        z.steckbrief = steckbrief(q);
        if (const auto b = bewertungen.constFind(q.id); b != bewertungen.constEnd())
            for (const QString& zeile : b->kurz) z.bewertung.push_back(zeile.toStdString());
        const QHash<QString, QString> eigene = werte.value(q.id);
        for (const Extraktionsspalte& s : spalten) z.eigene.push_back(eigene.value(s.id).toStdString());
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

}  // namespace LesewerftKern
