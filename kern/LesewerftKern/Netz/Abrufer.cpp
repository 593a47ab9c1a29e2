#include "LesewerftKern/Netz/Abrufer.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"

#include <QStringDecoder>

#include <nlohmann/json.hpp>

namespace LesewerftKern {

namespace {

using json = nlohmann::json;

[[noreturn]] void wirf(Abruffehler::Fall fall) { throw Abruffehler(std::move(fall)); }

// Characters a URL path may hold unencoded besides letters and digits.
const QByteArray pfadZeichen = QByteArrayLiteral("!$&'()*+,-./:;=@_~");

QString kodiertFuerPfad(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text, pfadZeichen)); }

bool nurZiffern(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool gueltigerStilname(const QString& name) {
    if (name.isEmpty()) return false;
    for (QChar c : name) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<QUrl> adresseAus(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || text.isEmpty()) return std::nullopt;
    return url;
}

std::optional<QString> alsUtf8(const QByteArray& bytes) {
    QStringDecoder dekodierer(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = dekodierer.decode(bytes);
    if (dekodierer.hasError()) return std::nullopt;
    return text;
}

Abrufer::Roh Abrufer::rohLaden(const QUrl& adresse, const std::optional<QByteArray>& akzeptiert) const {
    if (!sitzung) wirf(Abruffehler::KeinNetz{});
    auto antwort = sitzung->lade(adresse, akzeptiert);
    return Roh{std::move(antwort.koerper), antwort.status};
}

QByteArray Abrufer::geprueft(const Roh& roh) {
    if (roh.status >= 200 && roh.status <= 299) return roh.koerper;
    if (roh.status == 404) wirf(Abruffehler::NichtGefunden{});
    wirf(Abruffehler::Dienststoerung{roh.status});
}

QString Abrufer::text(const QUrl& adresse, const std::optional<QByteArray>& akzeptiert) const {
    const QByteArray koerper = geprueft(rohLaden(adresse, akzeptiert));
    auto t = alsUtf8(koerper);
    if (!t) wirf(Abruffehler::Unlesbar{});
    return *t;
}

QString Abrufer::text(const QString& von) const {
    const auto adresse = adresseAus(von);
    if (!adresse) wirf(Abruffehler::Unlesbar{});
    return text(*adresse, std::nullopt);
}

Abrufantwort Abrufer::antwort(const QString& von) const {
    const auto adresse = adresseAus(von);
    if (!adresse) wirf(Abruffehler::Unlesbar{});
    const Roh roh = rohLaden(*adresse, std::nullopt);
    if (roh.status >= 200 && roh.status <= 299) {
        auto t = alsUtf8(roh.koerper);
        if (!t) wirf(Abruffehler::Unlesbar{});
        return Abrufantwort::text(*t, roh.status);
    }
    if (roh.status == 404) wirf(Abruffehler::NichtGefunden{});
    if (roh.status == 429) return Abrufantwort::zuViele(QString::fromUtf8(roh.koerper));
    return Abrufantwort::status(roh.status, QString::fromUtf8(roh.koerper));
}

std::pair<int, QString> Abrufer::rohAntwort(const QString& von) const {
    const auto adresse = adresseAus(von);
    if (!adresse) return {0, QString()};
    try {
        const Roh roh = rohLaden(*adresse, std::nullopt);
        return {roh.status, QString::fromUtf8(roh.koerper)};
    } catch (const Abruffehler&) {
        return {0, QString()};
    }
}

// ---- Records by identifier

QString Abrufer::crossref(const QString& doi, const QString& anhang) {
    return QString::fromLatin1(Dienstadressen::crossrefWerke) + QLatin1Char('/') + kodiertFuerPfad(doi) + anhang;
}

QString Abrufer::doiOrg(const QString& doi) {
    return QString::fromLatin1(Dienstadressen::doiAufloeser) + QLatin1Char('/') + kodiertFuerPfad(doi);
}

QString Abrufer::rohEintrag(const Rechenkern::Kennung& fuer) const {
    if (const auto* d = std::get_if<Rechenkern::Kennung::doi>(&fuer.fall)) {
        const QString doi = QString::fromStdString(d->wert);
        try {
            const auto a = adresseAus(crossref(doi, QStringLiteral("/transform/application/vnd.citationstyles.csl+json")));
            if (!a) wirf(Abruffehler::Unlesbar{});
            return text(*a, std::nullopt);
        } catch (const Abruffehler& f) {
            if (!std::holds_alternative<Abruffehler::NichtGefunden>(f.fall)) throw;
        }
        const auto a = adresseAus(doiOrg(doi));
        if (!a) wirf(Abruffehler::Unlesbar{});
        const QString t = text(*a, QByteArrayLiteral("application/vnd.citationstyles.csl+json"));
        const json j = json::parse(t.toStdString(), nullptr, false);
        if (j.is_discarded() || !j.is_object()) wirf(Abruffehler::NichtGefunden{});
        return t;
    }
    if (const auto* p = std::get_if<Rechenkern::Kennung::pmid>(&fuer.fall)) {
        const auto paare = eintraegeAusPubmed({QString::fromStdString(p->wert)});
        if (paare.isEmpty()) wirf(Abruffehler::NichtGefunden{});
        return paare.first().second;
    }
    const auto& isbn = std::get<Rechenkern::Kennung::isbn>(fuer.fall);
    const QString adresse = QString::fromLatin1(Dienstadressen::dnbSru) +
                            QStringLiteral("/sru/dnb?version=1.1&operation=searchRetrieve&query=num%3D") +
                            QString::fromStdString(isbn.wert) +
                            QStringLiteral("&recordSchema=MARC21-xml&maximumRecords=1");
    const auto a = adresseAus(adresse);
    if (!a) wirf(Abruffehler::Unlesbar{});
    const QString t = text(*a, std::nullopt);
    if (t.contains(QStringLiteral("<numberOfRecords>0</numberOfRecords>"))) wirf(Abruffehler::NichtGefunden{});
    try {
        return QString::fromStdString(Rechenkern::liesMarc21(t.toStdString()));
    } catch (const Rechenkern::ZitierFehler&) {
        wirf(Abruffehler::Unlesbar{});
    }
}

QString Abrufer::eintrag(const Rechenkern::Kennung& fuer) const { return ohneZusammenfassung(rohEintrag(fuer)); }

QList<std::pair<QString, QString>> Abrufer::eintraegeAusPubmed(const QStringList& pmids) const {
    std::vector<std::string> behalten;
    for (const QString& p : pmids)
        if (nurZiffern(p)) behalten.push_back(p.toStdString());
    if (behalten.empty()) return {};
    const QString adresse = QString::fromStdString(Rechenkern::pubmedEfetchAdresse(behalten, std::nullopt));
    const auto hole = [&] { return text(adresse); };
    // Sent without a key: it keeps the keyless pace even when the shared
    // PubMed pacer runs at the keyed one.
    const QString xml = pubmedTakt ? pubmedTakt->abruf(hole, ohneSchluesselAbstand) : hole();
    Rechenkern::Einlesung einlesung;
    try {
        einlesung = Rechenkern::liesPubmedXml(xml.toStdString());
    } catch (const Rechenkern::ZitierFehler&) {
        wirf(Abruffehler::Unlesbar{});
    }
    QList<std::pair<QString, QString>> paare;
    for (const std::string& e : einlesung.eintraege) {
        const json j = json::parse(e, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        const auto it = j.find("PMID");
        if (it == j.end() || !it->is_string()) continue;
        paare.append({QString::fromStdString(it->get<std::string>()), QString::fromStdString(e)});
    }
    return paare;
}

QMap<QString, QString> Abrufer::pubmed(const QStringList& pmids) const {
    QMap<QString, QString> ergebnis;
    for (const auto& [pmid, eintrag] : eintraegeAusPubmed(pmids.mid(0, 200))) ergebnis.insert(pmid, ohneZusammenfassung(eintrag));
    return ergebnis;
}

QString Abrufer::ohneZusammenfassung(const QString& eintrag) const {
    if (zusammenfassungen) return eintrag;
    if (!eintrag.contains(QStringLiteral("\"abstract\""))) return eintrag;
    json j = json::parse(eintrag.toStdString(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("abstract")) return eintrag;
    j.erase("abstract");
    try {
        return QString::fromStdString(j.dump());
    } catch (const json::exception&) {
        return eintrag;
    }
}

QString Abrufer::crossrefSuche(const QString& text) const {
    const QString kodiert = QString::fromLatin1(QUrl::toPercentEncoding(ersteZeichen(text, 600)));
    const QString adresse = QString::fromLatin1(Dienstadressen::crossrefWerke) + QStringLiteral("?query.bibliographic=") + kodiert +
                            QStringLiteral("&rows=5&select=DOI,title,subtitle,author,editor,issued,published-print,"
                                           "published-online,container-title,volume,issue,page,type,publisher,"
                                           "publisher-location,ISBN,ISSN,edition-number");
    const auto a = adresseAus(adresse);
    if (!a) wirf(Abruffehler::Unlesbar{});
    return this->text(*a, std::nullopt);
}

// ---- Retraction notes, styles, laws

bool Abrufer::istZurueckgezogen(const QString& doi) const {
    const auto a = adresseAus(crossref(doi, QString()));
    if (!a) wirf(Abruffehler::Unlesbar{});
    const QByteArray koerper = geprueft(rohLaden(*a, std::nullopt));
    const json j = json::parse(koerper.constData(), koerper.constData() + koerper.size(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) wirf(Abruffehler::Unlesbar{});
    const auto nachricht = j.find("message");
    if (nachricht == j.end() || !nachricht->is_object()) wirf(Abruffehler::Unlesbar{});
    const auto liste = nachricht->find("updated-by");
    if (liste == nachricht->end() || !liste->is_array()) return false;
    for (const json& e : *liste) {
        if (!e.is_object()) continue;
        const auto art = e.find("type");
        if (art == e.end() || !art->is_string()) continue;
        const std::string s = art->get<std::string>();
        if (s == "retraction" || s == "withdrawal" || s == "removal") return true;
    }
    return false;
}

QByteArray Abrufer::stilverzeichnisRoh() const {
    return geprueft(rohLaden(QUrl(QString::fromLatin1(Dienstadressen::stilverzeichnis)), std::nullopt));
}

QString Abrufer::stilRoh(const QString& name) const {
    if (!gueltigerStilname(name)) wirf(Abruffehler::Unlesbar{});
    const auto a = adresseAus(QString::fromLatin1(Dienstadressen::stile) + name);
    if (!a) wirf(Abruffehler::Unlesbar{});
    const QString stil = QString::fromUtf8(geprueft(rohLaden(*a, std::nullopt)));
    if (!stil.contains(QStringLiteral("<style"))) wirf(Abruffehler::Unlesbar{});
    return stil;
}

std::vector<Stileintrag> Abrufer::holeStilverzeichnis() const {
    std::vector<Stileintrag> eintraege = stilverzeichnis(stilverzeichnisRoh());
    if (eintraege.empty()) wirf(Abruffehler::Unlesbar{});
    return eintraege;
}

QString Abrufer::holeZeitschriftenstil(const QString& name) const {
    const QString stil = stilRoh(name);
    const std::optional<QString> eltern = elternstil(stil);
    if (!eltern) return stil;
    const QString elternText = stilRoh(*eltern);
    if (elternstil(elternText)) wirf(Abruffehler::Unlesbar{});
    return vereine(stil, elternText);
}

QByteArray Abrufer::gesetzverzeichnisRoh() const {
    return geprueft(rohLaden(QUrl(QString::fromLatin1(Dienstadressen::gesetzverzeichnis)), std::nullopt));
}

QByteArray Abrufer::gesetzRoh(const QString& adresse) const {
    const auto a = adresseAus(adresse);
    if (!a) wirf(Abruffehler::Unlesbar{});
    return geprueft(rohLaden(*a, std::nullopt));
}

}  // namespace LesewerftKern
