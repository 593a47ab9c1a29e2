#include "Startfehlerstand.hpp"

#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <algorithm>

namespace {
const QString kBeenden = QStringLiteral("Beenden");
const QString kZurueckholen = QStringLiteral("Sicherung zurückholen …");

QString verbunden(const QStringList& saetze) {
    QStringList voll;
    for (const QString& s : saetze)
        if (!s.isEmpty()) voll.append(s);
    return voll.join(QLatin1Char(' '));
}
}  // namespace

Startfehlerstand::Startfehlerstand(Lage lage, QObject* eltern) : QObject(eltern), lage_(std::move(lage)) {}

QString Startfehlerstand::tag(const QDate& datum) {
    return QLocale().toString(datum, QStringLiteral("d. MMMM"));
}

std::vector<Startfehlerstand::Angebot> Startfehlerstand::geordnet(std::vector<Angebot> angebote) {
    std::stable_sort(angebote.begin(), angebote.end(),
                     [](const Angebot& a, const Angebot& b) { return a.stand > b.stand; });
    return angebote;
}

bool Startfehlerstand::haengend() const { return haengtJetzt_.has_value() || lage_.art == Art::haengt; }

std::optional<QString> Startfehlerstand::haengtUrsache() const {
    if (haengtJetzt_) return *haengtJetzt_;
    return lage_.ursache;
}

bool Startfehlerstand::brauchtAngebote() const {
    return !haengend() && lage_.art != Art::nurBeenden && lage_.ort.has_value();
}

void Startfehlerstand::setzeAngebote(std::vector<Angebot> angebote) {
    if (angebote_) return;
    angebote_ = geordnet(std::move(angebote));
    emit geaendert();
}

void Startfehlerstand::setzeErledigt(const QString& titel, const QString& text) {
    if (erledigt_) return;
    erledigt_ = Erledigt{titel, text};
    emit geaendert();
}

void Startfehlerstand::setzeGescheitert(const QString& satz) {
    gescheitert_ = satz;
    emit geaendert();
}

void Startfehlerstand::setzeHaengtJetzt(const std::optional<QString>& ursache) {
    gescheitert_.reset();
    haengtJetzt_ = ursache;
    emit geaendert();
}

QString Startfehlerstand::symbol() const {
    return erledigt_ ? QStringLiteral("checkmark.circle") : QStringLiteral("exclamationmark.triangle");
}

QString Startfehlerstand::titel() const {
    if (erledigt_) return erledigt_->titel;
    if (haengend()) return QStringLiteral("Das Einsetzen ist nicht fertig");
    if (lage_.art == Art::fehlt) return QStringLiteral("Die Bibliothek fehlt");
    return QStringLiteral("Die Bibliothek ließ sich nicht öffnen");
}

QString Startfehlerstand::zeile() const {
    if (erledigt_) return erledigt_->text;
    if (gescheitert_) return *gescheitert_;
    if (haengend()) {
        return verbunden({QStringLiteral("Lesewerft hat angefangen, eine Sicherung einzusetzen, und konnte es nicht "
                                         "abschließen."),
                          haengtUrsache().value_or(QString()),
                          QStringLiteral("Bis es fertig ist, bleibt die Bibliothek zu; nichts ist gelöscht.")});
    }
    QStringList teile;
    switch (lage_.art) {
    case Art::nurBeenden:
        teile.append(lage_.grundSatz);
        break;
    case Art::fehlt:
        if (lage_.ort && lage_.juengsteTageskopie)
            teile.append(QStringLiteral("Daneben liegt eine Tageskopie vom ") + tag(*lage_.juengsteTageskopie) +
                         QLatin1Char('.'));
        else
            teile.append(QStringLiteral("Daneben liegt eine beiseitegelegte Bibliothek."));
        break;
    case Art::anderes:
    case Art::haengt:
        teile.append(lage_.ursache.value_or(QString()));
        if (lage_.ort && !QFileInfo::exists(*lage_.ort))
            teile.append(QStringLiteral("Eingesetzt wird eine Kopie; was beiseiteliegt, bleibt liegen."));
        else
            teile.append(QStringLiteral("Beim Einsetzen wird die jetzige Datei beiseitegelegt, nicht gelöscht."));
        break;
    }
    teile.append(lage_.saetze);
    return verbunden(teile);
}

std::vector<Startfehlerstand::Knopf> Startfehlerstand::knopfliste() const {
    const Knopf beenden{kBeenden, QStringLiteral("haupt"), QStringLiteral("beenden")};
    if (erledigt_ || lage_.art == Art::nurBeenden) return {beenden};
    if (!lage_.ort) return {};
    if (haengend())
        return {Knopf{QStringLiteral("Noch einmal versuchen"), QStringLiteral("haupt"), QStringLiteral("fertigstellen")}};
    std::vector<Knopf> liste;
    const std::vector<Angebot> keine;
    const std::vector<Angebot>& angebote = angebote_ ? *angebote_ : keine;
    for (std::size_t i = 0; i < angebote.size(); ++i)
        liste.push_back(Knopf{angebote[i].titel, i == 0 ? QStringLiteral("haupt") : QStringLiteral("neben"),
                              QStringLiteral("angebot"), int(i)});
    liste.push_back(Knopf{kZurueckholen, angebote.empty() ? QStringLiteral("haupt") : QStringLiteral("neben"),
                          QStringLiteral("zurueckholen")});
    if (lage_.art == Art::fehlt)
        liste.push_back(Knopf{QStringLiteral("Leer beginnen"), QStringLiteral("text"), QStringLiteral("leer")});
    return liste;
}

QVariantList Startfehlerstand::knoepfe() const {
    QVariantList liste;
    for (const Knopf& k : knopfliste())
        liste.append(QVariantMap{{QStringLiteral("titel"), k.titel},
                                 {QStringLiteral("stufe"), k.stufe},
                                 {QStringLiteral("weg"), k.weg},
                                 {QStringLiteral("nummer"), k.nummer}});
    return liste;
}

void Startfehlerstand::nochNichtGebaut() {
    // The backup and restore steps that put a copy in place belong to the
    // workspace; until they exist, the way out says so instead of pretending.
    setzeGescheitert(QStringLiteral("Dieser Weg ist in dieser Fassung von Lesewerft noch nicht gebaut. Beende "
                                    "Lesewerft; nichts ist verändert."));
}

void Startfehlerstand::waehle(int knopf) {
    const std::vector<Knopf> liste = knopfliste();
    if (knopf < 0 || std::size_t(knopf) >= liste.size()) return;
    const Knopf& k = liste[std::size_t(knopf)];
    if (k.weg == QLatin1String("beenden")) {
        emit beenden();
    } else if (k.weg == QLatin1String("zurueckholen")) {
        emit ordnerGefragt(QStringLiteral("Zurückholen"), QStringLiteral("Wähle den Ordner „Lesewerft Sicherung …“."));
    } else {
        nochNichtGebaut();
    }
}

void Startfehlerstand::zurueckholen(const QString& ordner) {
    if (ordner.isEmpty()) return;
    const QUrl url(ordner);
    const QString pfad = url.isLocalFile() ? url.toLocalFile() : ordner;
    Q_UNUSED(pfad);
    nochNichtGebaut();
}
