// Bringing sources in from outside services: adding by identifier, one
// reference file with PubMed completion, the retraction check, fresh data
// and abstracts. Every request goes through the pacer the caller passes; each
// database change is a short write transaction of its own, so a failing item
// never undoes another.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Netz/Abrufer.hpp"
#include "LesewerftKern/Netz/Takt.hpp"

#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <memory>

namespace LesewerftKern {

namespace {

using json = nlohmann::json;

template <class Fall>
bool hhIst(const Abruffehler& f) {
    return std::holds_alternative<Fall>(f.fall);
}

std::optional<QString> hhStreng(const QByteArray& bytes, const char* name) {
    UErrorCode s = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> c(ucnv_open(name, &s), ucnv_close);
    if (U_FAILURE(s) || !c) return std::nullopt;
    ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &s);
    if (U_FAILURE(s)) return std::nullopt;
    std::vector<UChar> aus(std::size_t(bytes.size()) * 2 + 4);
    const int32_t n =
        ucnv_toUChars(c.get(), aus.data(), int32_t(aus.size()), bytes.constData(), int32_t(bytes.size()), &s);
    if (U_FAILURE(s)) return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(aus.data()), n);
}

std::optional<QString> hhDoi(const Quelle& q) { return q.doi; }

Rechenkern::Kennung hhKennungDoi(const QString& d) { return Rechenkern::Kennung{Rechenkern::Kennung::doi{d.toStdString()}}; }
Rechenkern::Kennung hhKennungPmid(const QString& p) {
    return Rechenkern::Kennung{Rechenkern::Kennung::pmid{p.toStdString()}};
}

}  // namespace

QString herkunft(const Rechenkern::Kennung& kennung) {
    if (std::holds_alternative<Rechenkern::Kennung::doi>(kennung.fall)) return QStringLiteral("crossref");
    if (std::holds_alternative<Rechenkern::Kennung::pmid>(kennung.fall)) return QStringLiteral("pubmed");
    return QStringLiteral("dnb");
}

QString art(const Rechenkern::Kennung& kennung) {
    if (std::holds_alternative<Rechenkern::Kennung::doi>(kennung.fall)) return QStringLiteral("DOI");
    if (std::holds_alternative<Rechenkern::Kennung::pmid>(kennung.fall)) return QStringLiteral("PMID");
    return QStringLiteral("ISBN");
}

QString referenzdateiText(const QByteArray& bytes) {
    if (auto t = alsUtf8(bytes)) return *t;
    // ICU maps the five bytes that Windows-1252 leaves undefined to C1
    // controls; a file holding one is no Windows-1252 text.
    const bool undefiniert = std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    });
    if (undefiniert) return {};
    return hhStreng(bytes, "windows-1252").value_or(QString());
}

std::optional<QString> pmidDesEintrags(const QString& cslJson) {
    const json j = json::parse(cslJson.toStdString(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const auto it = j.find("PMID");
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// ---- Adding by identifier

Zeilenstand Bibliothek::holeHerein(const Rechenkern::Kennung& kennung, const std::optional<QString>& projekt,
                                   const Abrufer& abrufer, Takt& takt, const std::optional<Weg>& weg) {
    if (!std::holds_alternative<Rechenkern::Kennung::isbn>(kennung.fall)) {
        try {
            if (verknuepfeVorhandene(kennung, projekt, weg)) return Zeilenstand::schonDa();
        } catch (const std::exception&) {
            // A failed look-up only means the record is fetched.
        }
    }
    QString eintrag;
    try {
        eintrag = takt.abruf([&] { return abrufer.eintrag(kennung); });
    } catch (const std::exception& e) {
        return Zeilenstand::fehler(meldung(e));
    }
    std::optional<Quelle> neu;
    try {
        const Hinzufuegung h = fuegeHinzu(eintrag, herkunft(kennung), alsKennung<ProjektId>(projekt), weg);
        if (!std::holds_alternative<Hinzufuegung::Neu>(h.fall)) return Zeilenstand::schonDa();
        neu = h.quelle();
    } catch (const OhneTitel&) {
        return Zeilenstand::fehler(QStringLiteral("Nicht gefunden"));
    } catch (const std::exception& e) {
        return Zeilenstand::fehler(meldung(e));
    }
    try {
        pruefeRueckzug(*neu, abrufer, takt);
    } catch (const std::exception&) {
        // The new source stands; its check is due again in the next pass.
    }
    return Zeilenstand::neu();
}

void Bibliothek::holeHerein(const std::vector<Rechenkern::Kennung>& kennungen, const std::optional<QString>& projekt,
                            const Abrufer& abrufer, Takt& takt, const std::optional<Weg>& weg,
                            const std::function<void(int, const Zeilenstand&)>& stand) {
    bool offline = false;
    const Zeilenstand keinNetz = Zeilenstand::fehler(QStringLiteral("Kein Netz"));
    for (std::size_t i = 0; i < kennungen.size(); ++i) {
        const int stelle = static_cast<int>(i);
        const Rechenkern::Kennung& k = kennungen[i];
        stand(stelle, Zeilenstand::laeuft());
        Zeilenstand ende = keinNetz;
        if (!offline) {
            ende = holeHerein(k, projekt, abrufer, takt, weg);
            offline = ende == keinNetz;
        } else if (!std::holds_alternative<Rechenkern::Kennung::isbn>(k.fall)) {
            try {
                if (verknuepfeVorhandene(k, projekt, weg)) ende = Zeilenstand::schonDa();
            } catch (const std::exception&) {
            }
        }
        stand(stelle, ende);
    }
}

// ---- One reference file with PubMed completion

Pubmedergaenzung Bibliothek::ergaenzeAusPubmed(std::vector<QString>& eintraege, const Abrufer& abrufer, Takt& takt) {
    QStringList pmids;
    QSet<QString> gesehen;
    for (const QString& e : eintraege) {
        const auto p = pmidDesEintrags(e);
        if (!p || gesehen.contains(*p)) continue;
        gesehen.insert(*p);
        pmids << *p;
    }
    Pubmedergaenzung ergebnis;
    if (pmids.isEmpty()) return ergebnis;
    QMap<QString, QString> saetze;
    for (qsizetype ab = 0; ab < pmids.size(); ab += 200) {
        const QStringList stapel = pmids.mid(ab, 200);
        try {
            const QMap<QString, QString> antwort = takt.abruf([&] { return abrufer.pubmed(stapel); });
            for (auto it = antwort.begin(); it != antwort.end(); ++it) saetze.insert(it.key(), it.value());
        } catch (const std::exception& e) {
            const auto* f = dynamic_cast<const Abruffehler*>(&e);
            ergebnis.keinNetz = f && hhIst<Abruffehler::KeinNetz>(*f);
            for (qsizetype i = ab; i < pmids.size(); ++i) ergebnis.offen.insert(pmids[i]);
            break;
        }
    }
    for (QString& e : eintraege) {
        const auto p = pmidDesEintrags(e);
        if (!p || !saetze.contains(*p)) continue;
        json satz = json::parse(saetze.value(*p).toStdString(), nullptr, false);
        if (satz.is_discarded() || !satz.is_object()) continue;
        const json alt = json::parse(e.toStdString(), nullptr, false);
        if (!alt.is_discarded() && alt.is_object()) {
            const auto z = alt.find("_zurueckgezogen");
            if (z != alt.end() && z->is_boolean() && z->get<bool>()) satz["_zurueckgezogen"] = true;
            const auto a = alt.find("abstract");
            if (a != alt.end()) satz["abstract"] = *a;
        }
        try {
            e = QString::fromStdString(satz.dump());
        } catch (const json::exception&) {
        }
    }
    return ergebnis;
}

Bibliothek::Ergebnis Bibliothek::importiere(const QUrl& datei, const std::optional<QString>& projekt,
                                            const Abrufer* abrufer, Takt* takt,
                                            const std::function<void(std::int64_t, std::int64_t)>& fortschritt) {
    Ergebnis ergebnis;
    if (!datei.isLocalFile()) {
        ergebnis.fehler << datei.toString() + QStringLiteral(": Link, keine Datei");
        return ergebnis;
    }
    const QString pfad = datei.toLocalFile();
    const QString name = QFileInfo(pfad).fileName();
    QFile f(pfad);
    if (!QFileInfo(pfad).isFile() || !f.open(QIODevice::ReadOnly)) {
        ergebnis.fehler << name + QStringLiteral(": Datei nicht lesbar");
        return ergebnis;
    }
    const QString inhalt = referenzdateiText(f.readAll());
    f.close();
    Rechenkern::Einlesung einlesung;
    try {
        einlesung = Rechenkern::liesDatei(inhalt.toStdString(), name.toStdString());
    } catch (const std::exception& e) {
        ergebnis.fehler << name + QStringLiteral(": ") + meldung(e);
        return ergebnis;
    }
    for (const std::string& satz : einlesung.fehler) ergebnis.fehler << name + QStringLiteral(": ") + QString::fromStdString(satz);
    ergebnis.datenbank = QString::fromStdString(Rechenkern::datenbankDerEinfuhr(einlesung.format, einlesung.eintraege));

    std::vector<QString> eintraege;
    for (const std::string& e : einlesung.eintraege) eintraege.push_back(QString::fromStdString(e));
    QSet<QString> offen;
    if (einlesung.format == "nbib") {
        if (abrufer && takt) {
            const Pubmedergaenzung p = ergaenzeAusPubmed(eintraege, *abrufer, *takt);
            ergebnis.keinNetz = p.keinNetz;
            offen = p.offen;
        } else {
            for (const QString& e : eintraege)
                if (auto p = pmidDesEintrags(e)) offen.insert(*p);
        }
    }
    const std::int64_t n = static_cast<std::int64_t>(eintraege.size());
    std::int64_t k = 0;
    for (const QString& e : eintraege) {
        try {
            const Hinzufuegung h = fuegeHinzu(e, std::nullopt, alsKennung<ProjektId>(projekt), std::nullopt);
            if (std::holds_alternative<Hinzufuegung::Neu>(h.fall)) {
                ++ergebnis.neu;
                const auto p = pmidDesEintrags(e);
                if (p && offen.contains(*p)) ++ergebnis.ohnePubmed;
            } else if (std::holds_alternative<Hinzufuegung::SchonDa>(h.fall)) {
                ++ergebnis.schonDa;
            } else {
                ++ergebnis.schonDa;
                ++ergebnis.zurueckgelegt;
            }
        } catch (const OhneTitel&) {
            ergebnis.fehler << name + QStringLiteral(": Eintrag ohne Titel");
        } catch (const std::exception& fehler) {
            ergebnis.fehler << name + QStringLiteral(": ") + meldung(fehler);
        }
        if (fortschritt) fortschritt(++k, n);
    }
    return ergebnis;
}

// ---- Retraction check

bool Bibliothek::pruefeRueckzug(const Quelle& quelle, const Abrufer& abrufer, Takt& takt) {
    const std::optional<QString> doi = hhDoi(quelle);
    if (!doi) return false;
    bool zurueck = false;
    try {
        zurueck = takt.abruf([&] { return abrufer.istZurueckgezogen(*doi); });
    } catch (const Abruffehler& f) {
        if (!hhIst<Abruffehler::NichtGefunden>(f)) throw;
        setzeRueckzug(quelle.id, false, QDateTime::currentDateTimeUtc());
        return false;
    }
    setzeRueckzug(quelle.id, zurueck, QDateTime::currentDateTimeUtc());
    return zurueck && !quelle.zurueckgezogen;
}

void Bibliothek::pruefeRueckzuege(const QDateTime& geprueftVor, const Abrufer& abrufer, Takt& takt,
                                  const std::function<void()>& neuerRueckzug) {
    std::vector<Quelle> faellig;
    try {
        faellig = zurRueckzugspruefung(geprueftVor);
    } catch (const std::exception&) {
        return;
    }
    for (const Quelle& q : faellig) {
        if (!q.doi) continue;
        try {
            if (pruefeRueckzug(q, abrufer, takt) && neuerRueckzug) neuerRueckzug();
        } catch (const Abruffehler& f) {
            // A failing service or no network ends the pass at one request;
            // the rest stays due.
            if (hhIst<Abruffehler::Dienststoerung>(f) || hhIst<Abruffehler::KeinNetz>(f)) return;
        } catch (const std::exception&) {
            // Storing failed: the source stays due.
        }
    }
}

// ---- Fresh data and abstracts

Rechenkern::Frischung Bibliothek::frischeAngaben(const Quelle& fuer, const Abrufer& abrufer, Takt& takt) {
    std::optional<Rechenkern::Kennung> kennung;
    if (fuer.doi)
        kennung = hhKennungDoi(*fuer.doi);
    else if (fuer.pmid)
        kennung = hhKennungPmid(*fuer.pmid);
    if (!kennung) throw OhneKennung();
    const QString neu = takt.abruf([&] { return abrufer.eintrag(*kennung); });
    return Rechenkern::frischeAngaben(fuer.cslJson.toStdString(), neu.toStdString());
}

std::optional<QString> Bibliothek::holeAbstract(const Quelle& fuer, const Abrufer& abrufer, Takt& takt) {
    std::vector<Rechenkern::Kennung> kennungen;
    if (fuer.pmid) kennungen.push_back(hhKennungPmid(*fuer.pmid));
    if (fuer.doi) kennungen.push_back(hhKennungDoi(*fuer.doi));
    if (kennungen.empty()) throw OhneKennung();
    Abrufer mit = abrufer;
    mit.zusammenfassungen = true;
    for (const Rechenkern::Kennung& k : kennungen) {
        QString satz;
        try {
            satz = takt.abruf([&] { return mit.eintrag(k); });
        } catch (const Abruffehler& f) {
            if (hhIst<Abruffehler::NichtGefunden>(f)) continue;
            throw;
        }
        std::string roh;
        const json j = json::parse(satz.toStdString(), nullptr, false);
        if (!j.is_discarded() && j.is_object()) {
            const auto a = j.find("abstract");
            if (a != j.end() && a->is_string()) roh = a->get<std::string>();
        }
        const QString text = QString::fromStdString(Rechenkern::zusammenfassungText(roh));
        if (text.isEmpty()) continue;
        json eintrag = json::parse(fuer.cslJson.toStdString());  // a broken entry is thrown
        if (!eintrag.is_object()) continue;
        eintrag["abstract"] = text.toStdString();
        const QString neu = QString::fromStdString(eintrag.dump());
        aendere(QuellenId(fuer.id), neu, fuer.cslJson);
        return text;
    }
    return std::nullopt;
}

}  // namespace LesewerftKern
