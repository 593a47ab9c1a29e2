// Finding the duplicate of a new entry or PDF, the duplicates among a list
// of sources, keeping a new source beside its duplicate, taking one back from
// the trash, and the texts and counts around merging.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Pdf/Pdfbefund.hpp"
#include "LesewerftKern/Quellen/WeitereDateien.hpp"
#include "LesewerftKern/Quellen/Werkabgleich.hpp"
#include "LesewerftKern/Quellen/Zuordnung.hpp"
#include "LesewerftKern/Suchen/Wege.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>
#include <unordered_map>

namespace LesewerftKern {

namespace {

using json = nlohmann::json;

Rechenkern::Dublettenschluessel dbSchluesselVon(const Quelle& q) {
    const auto s = [](const std::optional<QString>& t) -> std::optional<std::string> {
        if (!t) return std::nullopt;
        return t->toStdString();
    };
    return {s(q.doi), s(q.pmid), s(q.openalex), s(q.titelSchluessel)};
}

std::optional<Quelle> dbQuelleMitId(Verbindung& v, const QString& id) { return Datenbestand(v).mitId(id); }

// The first row whose column equals the value, other than `ausser`.
std::optional<Quelle> dbErsteMit(Verbindung& v, const char* spalte, const std::string& wert,
                                 const std::optional<QString>& ausser) {
    const QByteArray sql = QByteArray("SELECT * FROM quelle WHERE ") + spalte +
                           (ausser ? " = ? AND id <> ? LIMIT 1" : " = ? AND id IS NOT NULL LIMIT 1");
    auto a = v.anweisung(std::string_view(sql.constData(), static_cast<std::size_t>(sql.size())));
    a.binde(1, wert);
    if (ausser) a.binde(2, *ausser);
    if (!a.schritt()) return std::nullopt;
    return Quelle::ausZeile(a);
}

int dbBelegteFelder(const Quelle& q) {
    const json j = json::parse(q.cslJson.toStdString(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return 0;
    int n = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "id" || (!k.empty() && k[0] == '_')) continue;
        const json& w = it.value();
        if (w.is_null()) continue;
        if (w.is_string()) {
            if (!QString::fromStdString(w.get<std::string>()).trimmed().isEmpty()) ++n;
        } else if (w.is_array() || w.is_object()) {
            if (!w.empty()) ++n;
        } else {
            ++n;
        }
    }
    return n;
}

}  // namespace

QString Dublettenfund::grund() const {
    switch (art) {
        case Art::datei: return QStringLiteral("gleiche Datei");
        case Art::doi: return QStringLiteral("gleiche DOI");
        case Art::pmid: return QStringLiteral("gleiche PMID");
        case Art::werk: break;
    }
    return QStringLiteral("gleicher Titel und gleiches Jahr");
}

std::optional<Dublettenfund> Bibliothek::dublette(const std::optional<QString>& cslJson,
                                                  const std::optional<QByteArray>& pdf,
                                                  const std::optional<QString>& projekt,
                                                  const std::optional<QString>& ausser) {
    if (!cslJson && !pdf) return std::nullopt;
    std::optional<Rechenkern::Dublettenschluessel> schluessel;
    if (cslJson) schluessel = Rechenkern::dublettenschluessel(cslJson->toStdString());
    return lies([&](Verbindung& v) { return dublette(v, schluessel, pdf, projekt, ausser); });
}

std::optional<Dublettenfund> Bibliothek::dublette(Verbindung& v,
                                                  const std::optional<Rechenkern::Dublettenschluessel>& schluessel,
                                                  const std::optional<QByteArray>& pdf,
                                                  const std::optional<QString>& projekt,
                                                  const std::optional<QString>& ausser) {
    std::optional<std::pair<Dublettenfund::Art, Quelle>> fund;
    if (pdf) {
        // Sizes first, from the file system; only files of equal size are
        // read, and the new PDF is hashed once at most.
        std::vector<QString> ids;
        auto a = v.anweisung("SELECT id FROM quelle WHERE pdf_seit IS NOT NULL");
        while (a.schritt()) ids.push_back(a.text(0));
        std::optional<QString> eigene;
        for (const QString& id : ids) {
            if (ausser && id == *ausser) continue;
            const auto datei = pdfDatei(id);
            if (!datei) continue;
            // One stat per file; only a file of the same size is read.
            std::error_code fehler;
            const auto groesse = std::filesystem::file_size(alsPfad(*datei), fehler);
            if (fehler || groesse != static_cast<std::uintmax_t>(pdf->size())) continue;
            QFile f(*datei);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray inhalt = f.readAll();
            if (inhalt.size() != pdf->size()) continue;
            if (!eigene) eigene = pruefsumme(*pdf);
            if (pruefsumme(inhalt) != *eigene) continue;
            if (auto q = dbQuelleMitId(v, id)) {
                fund.emplace(Dublettenfund::Art::datei, std::move(*q));
                break;
            }
        }
    }
    if (!fund && schluessel && schluessel->doi)
        if (auto q = dbErsteMit(v, "doi", *schluessel->doi, ausser)) fund.emplace(Dublettenfund::Art::doi, std::move(*q));
    if (!fund && schluessel && schluessel->pmid)
        if (auto q = dbErsteMit(v, "pmid", *schluessel->pmid, ausser)) fund.emplace(Dublettenfund::Art::pmid, std::move(*q));
    if (!fund && schluessel && schluessel->titel) {
        auto a = v.anweisung(ausser ? "SELECT * FROM quelle WHERE titel_schluessel = ? AND id <> ? "
                                      "ORDER BY geloescht IS NOT NULL, rowid"
                                    : "SELECT * FROM quelle WHERE titel_schluessel = ? AND id IS NOT NULL "
                                      "ORDER BY geloescht IS NOT NULL, rowid");
        a.binde(1, *schluessel->titel);
        if (ausser) a.binde(2, *ausser);
        while (a.schritt()) {
            Quelle q = Quelle::ausZeile(a);
            if (Rechenkern::gleichesWerk(dbSchluesselVon(q), *schluessel)) {
                fund.emplace(Dublettenfund::Art::werk, std::move(q));
                break;
            }
        }
    }
    if (!fund) return std::nullopt;
    Quelle q = std::move(fund->second);
    for (int schritt = 0; schritt < 10 && q.zusammengefuehrtIn; ++schritt) {
        std::optional<Quelle> weiter = dbQuelleMitId(v, *q.zusammengefuehrtIn);
        if (!weiter) break;
        q = std::move(*weiter);
    }
    if (ausser && q.id == *ausser) return std::nullopt;
    bool imProjekt = false;
    if (projekt)
        imProjekt = v.ganzzahl("SELECT EXISTS (SELECT 1 FROM zuordnung WHERE projekt_id = ? AND quelle_id = ?)", *projekt, q.id)
                        .value_or(0) != 0;
    return Dublettenfund{fund->first, std::move(q), imProjekt};
}

QHash<QString, QString> Bibliothek::dubletten(const std::vector<Eintragung>& in) {
    QHash<QString, QString> ergebnis;
    std::unordered_map<QString, std::vector<const Quelle*>> gruppen;
    for (const Eintragung& e : in) {
        const Quelle& q = e.quelle;
        if (!q.titelSchluessel) continue;
        std::vector<const Quelle*>& gruppe = gruppen[*q.titelSchluessel];
        const Rechenkern::Dublettenschluessel neu = dbSchluesselVon(q);
        for (const Quelle* frueher : gruppe) {
            if (Rechenkern::gleichesWerk(dbSchluesselVon(*frueher), neu)) {
                ergebnis.insert(q.id, frueher->id);
                break;
            }
        }
        gruppe.push_back(&q);
    }
    return ergebnis;
}

QHash<QString, QString> Bibliothek::dubletten(const std::optional<QString>& projekt) {
    return dubletten(eintraege(projekt));
}

std::pair<std::int64_t, std::int64_t> Bibliothek::recherchezahlen(const QString& projekt) {
    return lies([&](Verbindung& v) {
        const std::int64_t nicht =
            v.ganzzahl("SELECT coalesce(sum(schon_da + dubletten), 0) FROM suchlauf WHERE projekt_id = ?", projekt).value_or(0);
        const std::int64_t zusammen = v.ganzzahl("SELECT count(*) FROM zusammenfuehrung WHERE projekt_id = ?", projekt).value_or(0);
        return std::make_pair(nicht, zusammen);
    });
}

QString Bibliothek::ohneVergebeneKennungen(const QString& cslJson, Verbindung& v) {
    json j = json::parse(cslJson.toStdString());  // the reader's error goes to the caller
    if (!j.is_object()) throw OhneTitel();
    const Rechenkern::Dublettenschluessel schluessel = Rechenkern::dublettenschluessel(cslJson.toStdString());
    for (const Kennungsart& art : kennungsarten()) {
        const std::optional<std::string>& wert = schluessel.*art.schluessel;
        if (!wert) continue;
        auto a = v.anweisung(art.sql("SELECT 1 FROM quelle WHERE ", " LIMIT 1"));
        a.binde(1, *wert);
        if (a.schritt()) j.erase(art.feld);
    }
    return QString::fromStdString(j.dump());
}

Quelle Bibliothek::legeNeuAn(const QString& cslJson, const std::optional<QString>& herkunft,
                             const std::optional<QString>& projekt, const std::optional<Weg>& weg) {
    return schreibe([&](Verbindung& v) {
        const QString frei = ohneVergebeneKennungen(cslJson, v);
        return fuegeHinzu(frei, herkunft, alsKennung<ProjektId>(projekt), weg, v, false, std::nullopt).first.quelle();
    });
}

void Bibliothek::holeZurueck(const QString& id, const std::optional<QString>& projekt) {
    // The link below is a write of its own: inside a block it would wait for
    // the connection the block holds.
    pruefeAusserhalbEinesZugs();
    legeZurueck({id});
    if (projekt) fuegeHinzu(QuellenId(id), ProjektId(*projekt));
}

int erneuereTitelschluessel(Verbindung& v) {
    std::vector<std::pair<QString, std::optional<QString>>> neu;
    auto a = v.anweisung("SELECT id, csl_json, titel_schluessel FROM quelle WHERE instr(csl_json, '<') > 0");
    while (a.schritt()) {
        std::optional<std::string> schluessel;
        try {
            schluessel = Rechenkern::dublettenschluessel(a.text(1).toStdString()).titel;
        } catch (const std::exception&) {
            continue;
        }
        const std::optional<QString> jetzt = schluessel ? std::optional<QString>(QString::fromStdString(*schluessel)) : std::nullopt;
        const std::optional<QString> gespeichert = a.istNull(2) ? std::nullopt : std::optional<QString>(a.text(2));
        if (jetzt != gespeichert) neu.emplace_back(a.text(0), jetzt);
    }
    for (const auto& [id, schluessel] : neu) v.fuehreAus("UPDATE quelle SET titel_schluessel = ? WHERE id = ?", schluessel, id);
    return static_cast<int>(neu.size());
}

bool dieselbeArbeit(const Quelle& a, const Quelle& b) {
    if (!a.titelSchluessel || !b.titelSchluessel || *a.titelSchluessel != *b.titelSchluessel) return false;
    return Rechenkern::gleichesWerk(dbSchluesselVon(a), dbSchluesselVon(b));
}

QString behaltenVorschlag(const Quelle& a, const Quelle& b) {
    if (a.doi.has_value() != b.doi.has_value()) return a.doi ? a.id : b.id;
    const int fa = dbBelegteFelder(a), fb = dbBelegteFelder(b);
    if (fa != fb) return fa > fb ? a.id : b.id;
    return b.hinzugefuegt < a.hinzugefuegt ? b.id : a.id;
}

QString zusammenfuehrkopf(const Quelle* a, const Quelle* b) {
    if (a && b && dieselbeArbeit(*a, *b))
        return QStringLiteral("Zwei Einträge beschreiben dieselbe Arbeit. Was sich unterscheidet, steht dunkel.");
    return QStringLiteral("Du führst zwei Einträge zusammen. Was sich unterscheidet, steht dunkel.");
}

QString zusammenfuehrsatz(const Quelle& behalten, const Quelle& dazu, const std::vector<Markierung>& markierungenDazu) {
    qsizetype n = 0;
    if (behalten.pdfSeit && dazu.pdfSeit)
        for (const Markierung& m : markierungenDazu)
            if (m.seite) ++n;
    QString mitte;
    if (n == 1)
        mitte = QStringLiteral(" Beide haben ein PDF: 1 Markierung aus „Dazu“ verliert ihre Stelle, bleibt aber als Zitat erhalten.");
    else if (n > 1)
        mitte = QStringLiteral(" Beide haben ein PDF: ") + QString::number(n) +
                QStringLiteral(" Markierungen aus „Dazu“ verlieren ihre Stelle, bleiben aber als Zitate erhalten.");
    return QStringLiteral("Markierungen und Schlagwörter kommen zusammen.") + mitte + QStringLiteral(" Widerrufen geht.");
}

QString herkunftssatz(const Quelle& quelle, const QDateTime& jetzt, const Kalender& kalender) {
    static const std::vector<std::pair<const char*, const char*>> texte = {
        {"pubmed", "aus PubMed"},        {"crossref", "über die DOI geholt"},
        {"dnb", "aus der DNB"},          {"pdf", "PDF hinzugefügt"},
        {"hand", "von Hand angelegt"},   {"verweis", "aus einem Literaturverzeichnis"},
        {"cinahl", "aus CINAHL"},        {"ebsco", "aus EBSCO"}};
    QString text = QStringLiteral("hinzugefügt");
    if (quelle.herkunft)
        for (const auto& [h, t] : texte)
            if (*quelle.herkunft == QLatin1String(h)) text = QString::fromUtf8(t);
    return text + QStringLiteral(", ") + tagesangabe(quelle.hinzugefuegt, jetzt, kalender);
}

}  // namespace LesewerftKern
