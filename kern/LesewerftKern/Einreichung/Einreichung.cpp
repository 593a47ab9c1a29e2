#include "LesewerftKern/Einreichung/Einreichung.hpp"

#include "LesewerftKern/Einreichung/Raender.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

namespace LesewerftKern {

namespace {

struct Rollenangabe {
    const char* roh;
    const char* de;
    const char* en;
};

const Rollenangabe& rollenangabe(Autorenrolle r) {
    static const Rollenangabe angaben[] = {
        {"conceptualization", "Konzeption", "Conceptualization"},
        {"data-curation", "Datenkuratierung", "Data curation"},
        {"formal-analysis", "Formale Analyse", "Formal analysis"},
        {"funding-acquisition", "Einwerbung von Mitteln", "Funding acquisition"},
        {"investigation", "Untersuchung", "Investigation"},
        {"methodology", "Methodik", "Methodology"},
        {"project-administration", "Projektverwaltung", "Project administration"},
        {"resources", "Ressourcen", "Resources"},
        {"software", "Software", "Software"},
        {"supervision", "Betreuung", "Supervision"},
        {"validation", "Validierung", "Validation"},
        {"visualization", "Visualisierung", "Visualization"},
        {"writing-original-draft", "Schreiben – Erstfassung", "Writing – original draft"},
        {"writing-review-editing", "Schreiben – Überarbeitung und Redaktion", "Writing – review & editing"},
    };
    return angaben[static_cast<int>(r)];
}

struct Erklaerungsangabe {
    const char* roh;
    const char* de;
    const char* en;
};

const Erklaerungsangabe& erklaerungsangabe(Einreichungserklaerung e) {
    static const Erklaerungsangabe angaben[] = {
        {"interessen", "Interessenkonflikte", "Conflicts of interest"},
        {"finanzierung", "Förderung", "Funding"},
        {"ethik", "Ethikvotum und Einwilligung", "Ethics approval and consent"},
        {"daten", "Verfügbarkeit der Daten", "Data availability"},
        {"ki", "Nutzung generativer KI", "Use of generative AI"},
        {"dank", "Danksagung", "Acknowledgements"},
    };
    return angaben[static_cast<int>(e)];
}

[[noreturn]] void einreichungUnlesbar(const char* spalte) {
    throw Datenbankfehler(SQLITE_MISMATCH, std::string("einreichung: column ") + spalte + " cannot be decoded");
}

QString einreichungsJson(const QJsonValue& w) {
    const QJsonDocument d = w.isArray() ? QJsonDocument(w.toArray()) : QJsonDocument(w.toObject());
    return QString::fromUtf8(d.toJson(QJsonDocument::Compact));
}

QJsonObject zeichenkarte(const QMap<QString, QString>& karte) {
    QJsonObject o;
    for (auto it = karte.constBegin(); it != karte.constEnd(); ++it) o.insert(it.key(), it.value());
    return o;
}

QMap<QString, QString> karteAusJson(const QString& text, const char* spalte) {
    QJsonParseError fehler;
    const QJsonDocument d = QJsonDocument::fromJson(text.toUtf8(), &fehler);
    if (fehler.error != QJsonParseError::NoError || !d.isObject()) einreichungUnlesbar(spalte);
    QMap<QString, QString> karte;
    const QJsonObject o = d.object();
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        if (!it.value().isString()) einreichungUnlesbar(spalte);
        karte.insert(it.key(), it.value().toString());
    }
    return karte;
}

}  // namespace

// ---- Roles

const std::array<Autorenrolle, 14> Autorenrollen::allCases = {
    Autorenrolle::conceptualization, Autorenrolle::dataCuration,         Autorenrolle::formalAnalysis, Autorenrolle::fundingAcquisition,
    Autorenrolle::investigation,     Autorenrolle::methodology,          Autorenrolle::projectAdministration,
    Autorenrolle::resources,         Autorenrolle::software,             Autorenrolle::supervision,    Autorenrolle::validation,
    Autorenrolle::visualization,     Autorenrolle::writingOriginalDraft, Autorenrolle::writingReviewEditing};

QString Autorenrollen::rawValue(Autorenrolle r) { return QString::fromUtf8(rollenangabe(r).roh); }
std::optional<Autorenrolle> Autorenrollen::ausRawValue(const QString& text) {
    for (Autorenrolle r : allCases)
        if (rawValue(r) == text) return r;
    return std::nullopt;
}
QString Autorenrollen::titel(Autorenrolle r, const QString& sprache) {
    return QString::fromUtf8(sprache == QLatin1String("en") ? rollenangabe(r).en : rollenangabe(r).de);
}

// ---- Declarations

QString Einreichungserklaerungen::rawValue(Einreichungserklaerung e) {
    return QString::fromUtf8(erklaerungsangabe(e).roh);
}
std::optional<Einreichungserklaerung> Einreichungserklaerungen::ausRawValue(const QString& text) {
    for (Einreichungserklaerung e : allCases)
        if (rawValue(e) == text) return e;
    return std::nullopt;
}
QString Einreichungserklaerungen::titel(Einreichungserklaerung e, const QString& sprache) {
    return QString::fromUtf8(sprache == QLatin1String("en") ? erklaerungsangabe(e).en : erklaerungsangabe(e).de);
}
bool Einreichungserklaerungen::pflicht(Einreichungserklaerung e) { return e != Einreichungserklaerung::dank; }

QString Einreichungserklaerungen::vorschlag(Einreichungserklaerung e, const QString& sprache, bool mitMenschen,
                                           const QStringList& kiModelle) {
    const bool en = sprache == QLatin1String("en");
    switch (e) {
        case Einreichungserklaerung::interessen:
            return en ? QStringLiteral("The authors declare that they have no conflicts of interest.")
                      : QStringLiteral("Die Autor:innen erklären, dass keine Interessenkonflikte bestehen.");
        case Einreichungserklaerung::finanzierung:
            return en ? QStringLiteral("This research received no specific grant from any funding agency in the public, "
                                       "commercial, or not-for-profit sectors.")
                      : QStringLiteral("Diese Arbeit wurde ohne gesonderte Förderung erstellt.");
        case Einreichungserklaerung::ethik:
            if (mitMenschen)
                return en ? QStringLiteral("The study was approved by the [name] ethics committee (approval [number], "
                                           "[date]). All participants gave written informed consent.")
                          : QStringLiteral("Die Ethikkommission [Name] hat die Studie genehmigt (Votum [Nummer], "
                                           "[Datum]). Alle Teilnehmenden haben schriftlich eingewilligt.");
            return en ? QStringLiteral("Ethics approval was not required, as only published studies were analysed.")
                      : QStringLiteral("Ein Ethikvotum war nicht erforderlich, da ausschließlich veröffentlichte "
                                       "Studien ausgewertet wurden.");
        case Einreichungserklaerung::daten:
            if (mitMenschen)
                return en ? QStringLiteral("The data that support the findings of this study are available from the "
                                           "corresponding author upon reasonable request.")
                          : QStringLiteral("Die Daten sind auf begründete Anfrage bei der korrespondierenden Person "
                                           "erhältlich.");
            return en ? QStringLiteral("All studies analysed in this review are published and listed in the references.")
                      : QStringLiteral("Alle ausgewerteten Studien sind veröffentlicht und im Literaturverzeichnis "
                                       "aufgeführt.");
        case Einreichungserklaerung::ki: {
            if (kiModelle.isEmpty())
                return en ? QStringLiteral("No generative AI was used in the preparation of this manuscript.")
                          : QStringLiteral("Bei der Erstellung dieses Manuskripts wurde keine generative KI genutzt.");
            const QString modelle = kiModelle.join(QStringLiteral(", "));
            return en ? QStringLiteral("During the preparation of this work the authors used ") + modelle +
                            QStringLiteral(" in order to [purpose]. The authors reviewed and edited the content as "
                                           "needed and take full responsibility for the content of the publication.")
                      : QStringLiteral("Bei der Erstellung wurde ") + modelle +
                            QStringLiteral(" genutzt, um [Zweck]. Die Autor:innen haben die Ergebnisse geprüft und "
                                           "tragen die volle Verantwortung für den Inhalt.");
        }
        case Einreichungserklaerung::dank: break;
    }
    return {};
}

// ---- Authors

Autorin Autorin::neu(QString name, QString einrichtung, QString orcid, QString email, bool korrespondenz,
                     QStringList rollen) {
    return Autorin{neueKennung(), std::move(name),
                   std::move(einrichtung), std::move(orcid), std::move(email), korrespondenz, std::move(rollen)};
}

std::vector<Autorenrolle> Autorin::rollenfolge() const {
    std::vector<Autorenrolle> folge;
    for (Autorenrolle r : Autorenrollen::allCases)
        if (rollen.contains(Autorenrollen::rawValue(r))) folge.push_back(r);
    return folge;
}

size_t qHash(const Autorin& a, size_t seed) {
    return qHashMulti(seed, a.id, a.name, a.einrichtung, a.orcid, a.email, a.korrespondenz, a.rollen);
}

// ---- The record

QString Einreichung::erklaerung(Einreichungserklaerung e) const {
    return erklaerungen.value(Einreichungserklaerungen::rawValue(e));
}

std::optional<Berichtsleitlinie> Einreichung::berichtsleitlinie() const {
    if (leitlinie.isEmpty()) return std::nullopt;
    return Berichtsleitlinien::ausRawValue(leitlinie);
}

QStringList Einreichung::offen() const {
    QStringList saetze;
    if (autoren.empty()) {
        saetze << QStringLiteral("Noch keine Autor:in eingetragen.");
    } else {
        for (const Autorin& a : autoren) {
            const QString o = ohneRandleerzeichen(a.orcid);
            if (!o.isEmpty() && !orcid(a.orcid))
                saetze << QStringLiteral("Die ORCID von ") + (a.name.isEmpty() ? QStringLiteral("einer Autor:in") : a.name) +
                              QStringLiteral(" stimmt nicht.");
            if (a.rollenfolge().empty())
                saetze << (a.name.isEmpty() ? QStringLiteral("Eine Autor:in") : a.name) +
                              QStringLiteral(" hat noch keine Rolle (CRediT).");
        }
        const auto kontakt = std::find_if(autoren.begin(), autoren.end(), [](const Autorin& a) { return a.korrespondenz; });
        if (kontakt == autoren.end())
            saetze << QStringLiteral("Noch niemand ist Kontakt für die Zeitschrift.");
        else if (ohneRandleerzeichen(kontakt->email).isEmpty())
            saetze << QStringLiteral("Für ") + (kontakt->name.isEmpty() ? QStringLiteral("den Kontakt") : kontakt->name) +
                          QStringLiteral(" fehlt die E-Mail.");
    }
    QStringList fehlend;
    for (Einreichungserklaerung e : Einreichungserklaerungen::allCases)
        if (Einreichungserklaerungen::pflicht(e) && erklaerung(e).trimmed().isEmpty())
            fehlend << Einreichungserklaerungen::titel(e, QStringLiteral("de"));
    if (!fehlend.isEmpty()) saetze << QStringLiteral("Noch offen: ") + fehlend.join(QStringLiteral(", ")) + QLatin1Char('.');
    return saetze;
}

QString Einreichung::autorenJson() const {
    QJsonArray liste;
    for (const Autorin& a : autoren)
        liste.append(QJsonObject{{QStringLiteral("id"), a.id},
                                 {QStringLiteral("name"), a.name},
                                 {QStringLiteral("einrichtung"), a.einrichtung},
                                 {QStringLiteral("orcid"), a.orcid},
                                 {QStringLiteral("email"), a.email},
                                 {QStringLiteral("korrespondenz"), a.korrespondenz},
                                 {QStringLiteral("rollen"), QJsonArray::fromStringList(a.rollen)}});
    return einreichungsJson(liste);
}
QString Einreichung::erklaerungenJson() const { return einreichungsJson(zeichenkarte(erklaerungen)); }
QString Einreichung::fundstellenJson() const { return einreichungsJson(zeichenkarte(fundstellen)); }

Einreichung Einreichung::ausSpalten(const QString& projekt, const QString& autoren, const QString& erklaerungen,
                                    const QString& leitlinie, const QString& fundstellen) {
    Einreichung e(projekt);
    QJsonParseError fehler;
    const QJsonDocument d = QJsonDocument::fromJson(autoren.toUtf8(), &fehler);
    if (fehler.error != QJsonParseError::NoError || !d.isArray()) einreichungUnlesbar("autoren");
    for (const QJsonValue& w : d.array()) {
        if (!w.isObject()) einreichungUnlesbar("autoren");
        const QJsonObject o = w.toObject();
        auto text = [&](const char* schluessel) {
            const QJsonValue v = o.value(QLatin1String(schluessel));
            if (!v.isString()) einreichungUnlesbar("autoren");
            return v.toString();
        };
        Autorin a;
        a.id = text("id");
        a.name = text("name");
        a.einrichtung = text("einrichtung");
        a.orcid = text("orcid");
        a.email = text("email");
        const QJsonValue k = o.value(QStringLiteral("korrespondenz"));
        if (!k.isBool()) einreichungUnlesbar("autoren");
        a.korrespondenz = k.toBool();
        const QJsonValue r = o.value(QStringLiteral("rollen"));
        if (!r.isArray()) einreichungUnlesbar("autoren");
        for (const QJsonValue& rolle : r.toArray()) {
            if (!rolle.isString()) einreichungUnlesbar("autoren");
            a.rollen << rolle.toString();
        }
        e.autoren.push_back(std::move(a));
    }
    e.erklaerungen = karteAusJson(erklaerungen, "erklaerungen");
    e.leitlinie = leitlinie;
    e.fundstellen = karteAusJson(fundstellen, "fundstellen");
    return e;
}

size_t qHash(const Einreichung& e, size_t seed) {
    seed = qHashMulti(seed, e.projekt, e.leitlinie);
    for (const Autorin& a : e.autoren) seed = qHash(a, seed);
    for (auto it = e.erklaerungen.constBegin(); it != e.erklaerungen.constEnd(); ++it)
        seed = qHashMulti(seed, it.key(), it.value());
    for (auto it = e.fundstellen.constBegin(); it != e.fundstellen.constEnd(); ++it)
        seed = qHashMulti(seed, it.key(), it.value());
    return seed;
}

// ---- ORCID iDs

const QString orcidHost = QStringLiteral("orcid.org");

QString orcidAdresse(const QString& normalisiert) { return QStringLiteral("https://") + orcidHost + QLatin1Char('/') + normalisiert; }

std::optional<QString> orcid(const QString& eingabe) {
    QString text = eingabe.trimmed().toUpper();
    const QString domain = orcidHost.toUpper() + QLatin1Char('/');
    const qsizetype bei = text.indexOf(domain);
    if (bei >= 0) text = text.mid(bei + domain.size());
    text.remove(QLatin1Char('-'));
    text.remove(QLatin1Char(' '));
    if (text.size() != 16) return std::nullopt;
    int summe = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        summe = (summe + (c.unicode() - '0')) * 2;
    }
    const int wert = (12 - summe % 11) % 11;
    const QChar pruef = wert == 10 ? QLatin1Char('X') : QChar(u'0' + wert);
    if (text[15] != pruef) return std::nullopt;
    return text.mid(0, 4) + QLatin1Char('-') + text.mid(4, 4) + QLatin1Char('-') + text.mid(8, 4) + QLatin1Char('-') +
           text.mid(12, 4);
}

}  // namespace LesewerftKern
