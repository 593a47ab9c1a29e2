#include "Huelle/Startfehlerstand.hpp"

#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Arbeitsplatz/Startfehler.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Sicherung/Einsetzen.hpp"
#include "LesewerftKern/Sicherung/Tageskopien.hpp"

#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <algorithm>

namespace Sicherung = LesewerftKern::Sicherung;

namespace {
const QString kWieder = QStringLiteral("Öffne Lesewerft wieder.");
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

Startfehlerstand::Startfehlerstand(const Startfehler& fehler, QObject* eltern)
    : Startfehlerstand(lageAus(fehler), eltern) {}

Startfehlerstand::Lage Startfehlerstand::lageAus(const Startfehler& fehler) {
    Lage lage;
    const QString art = fehler.art();
    if (art == QLatin1String("EinsetzenHaengt"))
        lage.art = Art::haengt;
    else if (art == QLatin1String("BibliothekFehlt"))
        lage.art = Art::fehlt;
    else if (art == QLatin1String("NeuereBibliothek") || art == QLatin1String("KeineKopieVorDemUmbau"))
        lage.art = Art::nurBeenden;
    lage.grundSatz = fehler.satz();
    if (!fehler.ursache().isEmpty()) lage.ursache = fehler.ursache();
    lage.saetze = fehler.saetze;
    try {
        lage.ort = Arbeitsplatz::datenbankpfad();
    } catch (...) {
        lage.ort.reset();
    }
    if (lage.ort)
        if (const auto kopie = Sicherung::juengsteTageskopie(*lage.ort)) lage.juengsteTageskopie = kopie->tag;
    return lage;
}

std::vector<Startfehlerstand::Angebot> Startfehlerstand::angeboteNeben(const QString& ort) {
    std::vector<Angebot> liste;
    // Only the newest set-aside library that opens is offered; older ones
    // are not tried.
    for (const auto& b : Sicherung::beiseitegelegte(ort)) {
        if (!Sicherung::oeffnetSich(b.datei)) continue;
        liste.push_back({QStringLiteral("Beiseitegelegte vom ") + tag(b.zeit.toLocalTime().date()) +
                             QStringLiteral(" einsetzen"),
                         b.datei, b.zeit, QStringLiteral("Die beiseitegelegte Bibliothek ist eingesetzt")});
        break;
    }
    if (const auto kopie = Sicherung::juengsteTageskopie(ort)) {
        QDateTime stand = QFileInfo(kopie->datei).lastModified();
        if (!stand.isValid()) stand = kopie->tag.startOfDay();
        liste.push_back({QStringLiteral("Tageskopie vom ") + tag(kopie->tag) + QStringLiteral(" einsetzen"),
                         kopie->datei, stand, QStringLiteral("Die Tageskopie ist eingesetzt")});
    }
    return liste;
}

void Startfehlerstand::berechneAngebote() {
    if (angebote_ || !brauchtAngebote()) return;
    std::vector<Angebot> liste;
    try {
        liste = angeboteNeben(*lage_.ort);
    } catch (...) {
        // A folder that cannot be read offers nothing; the other ways stay.
    }
    setzeAngebote(std::move(liste));
}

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

void Startfehlerstand::setzeEin(const Angebot& angebot) {
    const QString ort = *lage_.ort;
    try {
        Sicherung::setzeEin(angebot.datei, ort);
        setzeErledigt(angebot.eingesetzt, kWieder);
    } catch (...) {
        const QString satz = LesewerftKern::meldung(std::current_exception());
        bool angefangen = false;
        try {
            angefangen = Sicherung::angefangenesEinsetzen(ort);
        } catch (...) {
        }
        if (angefangen)
            setzeHaengtJetzt(satz);
        else
            setzeGescheitert(QStringLiteral("Das Einsetzen gelang nicht. ") + satz);
    }
}

void Startfehlerstand::beginneLeer() {
    const QString ort = *lage_.ort;
    // Whether daily copies of the old library are set aside with it.
    const bool mitKopie = Sicherung::juengsteTageskopie(ort).has_value();
    try {
        Sicherung::beginneLeer(ort);
        setzeErledigt(QStringLiteral("Die leere Bibliothek ist angelegt"),
                      mitKopie ? QStringLiteral("Die Tageskopien der bisherigen liegen beiseite, nicht gelöscht. ") + kWieder
                               : kWieder);
    } catch (...) {
        setzeGescheitert(QStringLiteral("Die leere Bibliothek ließ sich nicht anlegen. ") +
                         LesewerftKern::meldung(std::current_exception()));
    }
}

void Startfehlerstand::stelleFertig() {
    try {
        const bool eingesetzt = Sicherung::setzeVorgemerktesEin(*lage_.ort);
        setzeErledigt(eingesetzt ? QStringLiteral("Die Sicherung ist eingesetzt")
                                 : QStringLiteral("Es ist nichts mehr einzusetzen"),
                      kWieder);
    } catch (...) {
        setzeGescheitert(QStringLiteral("Es ging wieder nicht. ") + LesewerftKern::meldung(std::current_exception()) +
                         QStringLiteral(" Bis es fertig ist, bleibt die Bibliothek zu; nichts ist gelöscht."));
    }
}

void Startfehlerstand::waehle(int knopf) {
    const std::vector<Knopf> liste = knopfliste();
    if (knopf < 0 || std::size_t(knopf) >= liste.size()) return;
    const Knopf k = liste[std::size_t(knopf)];
    if (k.weg == QLatin1String("beenden")) {
        emit beenden();
    } else if (k.weg == QLatin1String("zurueckholen")) {
        emit ordnerGefragt(QStringLiteral("Zurückholen"), QStringLiteral("Wähle den Ordner „Lesewerft Sicherung …“."));
    } else if (k.weg == QLatin1String("angebot") && angebote_ && k.nummer >= 0 &&
               std::size_t(k.nummer) < angebote_->size()) {
        setzeEin((*angebote_)[std::size_t(k.nummer)]);
    } else if (k.weg == QLatin1String("leer")) {
        beginneLeer();
    } else if (k.weg == QLatin1String("fertigstellen")) {
        stelleFertig();
    }
}

void Startfehlerstand::zurueckholen(const QString& ordner) {
    if (ordner.isEmpty() || erledigt_) return;
    const QUrl url(ordner);
    const QString pfad = url.isLocalFile() ? url.toLocalFile() : ordner;
    if (const auto satz = Arbeitsplatz::merkeZurueckholen(pfad))
        setzeGescheitert(*satz);
    else
        setzeErledigt(QStringLiteral("Die Sicherung ist vorgemerkt"),
                      QStringLiteral("Öffne Lesewerft wieder; beim Start wird sie eingesetzt, die jetzige Datei liegt "
                                     "dann beiseite."));
}
