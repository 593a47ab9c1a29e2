#include "LesewerftKern/Netz/Treffer.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"

#include <nlohmann/json.hpp>

#include <QSet>

#include <algorithm>
#include <limits>
#include <thread>

namespace LesewerftKern {

namespace {

constexpr std::int64_t groesste = std::numeric_limits<std::int64_t>::max();

std::int64_t gekappt(std::uint64_t zahl) {
    return zahl > static_cast<std::uint64_t>(groesste) ? groesste : static_cast<std::int64_t>(zahl);
}

std::uint16_t trefferKlemme(int status) { return static_cast<std::uint16_t>(std::clamp(status, 0, 65535)); }

QStringList alsListe(const std::vector<std::string>& v) {
    QStringList l;
    l.reserve(static_cast<qsizetype>(v.size()));
    for (const auto& s : v) l.append(QString::fromStdString(s));
    return l;
}

std::optional<std::string> alsStd(const std::optional<QString>& t) {
    if (!t) return std::nullopt;
    return t->toStdString();
}

Dienstergebnis neuesErgebnis(const Suchdienst& dienst, QString gesendet, QStringList weggefallen) {
    Dienstergebnis e;
    e.dienst = dienst;
    e.gesendet = std::move(gesendet);
    e.weggefallen = std::move(weggefallen);
    return e;
}

QString nurGeliefert(const QString& name, std::int64_t geholt, std::int64_t zahl) {
    return name + QStringLiteral(" hat nur ") + tausender(geholt) + QStringLiteral(" von ") + tausender(zahl) +
           QStringLiteral(" Treffern geliefert. Versuch es gleich noch einmal.");
}

}  // namespace

// ---- Results

bool Dienstergebnis::zuViele() const { return zahl.value_or(0) > static_cast<std::int64_t>(grenze()); }

bool Dienstergebnis::vollstaendig() const {
    return !fehler && zahl && *zahl <= static_cast<std::int64_t>(grenze()) && *zahl == geholt;
}

void Dienstergebnis::scheitere(std::exception_ptr f) {
    try {
        std::rethrow_exception(f);
    } catch (const BudgetReichtNicht& b) {
        fehler = b.satz;
        fehlerKurz = b.kurz == b.satz ? std::nullopt : std::optional<QString>(b.kurz);
        kontingent = true;
        return;
    } catch (...) {
    }
    fehler = abrufsatz(f);
    fehlerKurz = std::nullopt;
    kontingent = false;
}

Trefferliste Trefferliste::ersetzt(const Trefferliste& andere) const {
    Trefferliste r = *this;
    for (const Dienstergebnis& e : andere.dienste) {
        auto it = std::find_if(r.dienste.begin(), r.dienste.end(), [&](const Dienstergebnis& x) { return x.dienst == e.dienst; });
        if (it != r.dienste.end())
            *it = e;
        else
            r.dienste.append(e);
    }
    for (auto it = andere.lizenzen.begin(); it != andere.lizenzen.end(); ++it) r.lizenzen.insert(it.key(), it.value());
    return r;
}

QString abrufsatz(std::exception_ptr f) {
    const QString spaeter = QStringLiteral(". Versuch es später noch einmal.");
    try {
        std::rethrow_exception(f);
    } catch (const Rechenkern::ZitierFehler& z) {
        if (const auto* s = std::get_if<Rechenkern::ZitierFehler::UngueltigeSuche>(&z.fall)) return QString::fromStdString(s->grund);
    } catch (const Abruffehler& a) {
        if (const auto* s = std::get_if<Abruffehler::SchluesselAbgelehnt>(&a.fall)) return s->text;
        return a.meldung() + spaeter;
    } catch (const BudgetReichtNicht& b) {
        return b.satz;
    } catch (const ZuVieleAnfragen& z) {
        return z.satz;
    } catch (const Datenbankfehler& d) {
        return d.meldung();
    } catch (...) {
    }
    return Abruffehler(Abruffehler::Unlesbar{}).meldung() + spaeter;
}

Fehlersatz fehlersatz(std::exception_ptr f) {
    try {
        std::rethrow_exception(f);
    } catch (const BudgetReichtNicht& b) {
        return Fehlersatz{b.kurz, b.satz};
    } catch (...) {
    }
    const QString s = abrufsatz(f);
    return Fehlersatz{s, s};
}

// ---- Gathering

namespace {
void sortiere(QList<Dienstergebnis>& dienste, const QList<Suchdienst>& reihe) {
    std::stable_sort(dienste.begin(), dienste.end(), [&](const Dienstergebnis& a, const Dienstergebnis& b) {
        return std::max<qsizetype>(0, reihe.indexOf(a.dienst)) < std::max<qsizetype>(0, reihe.indexOf(b.dienst));
    });
}
}  // namespace

std::optional<Trefferliste> Treffersammler::nimm(const Trefferliste& teil, bool nurNeu) {
    std::lock_guard<std::mutex> g(schloss_);
    if (nurNeu && std::all_of(teil.dienste.begin(), teil.dienste.end(),
                              [&](const Dienstergebnis& e) { return liste_.dienste.contains(e); }))
        return std::nullopt;
    liste_ = liste_.ersetzt(teil);
    sortiere(liste_.dienste, reihe_);
    return liste_;
}

Trefferliste Treffersammler::liste() const {
    std::lock_guard<std::mutex> g(schloss_);
    return liste_;
}

Trefferliste holeTreffer(const QString& suche, const QString& titel, const Rechenkern::Suchstrategie& strategie,
                         const QList<Suchdienst>& dienste, const Netz& netz, const Trefferfortschritt& stand, std::stop_token halt) {
    QList<Suchdienst> reihe;
    for (const Suchdienst& d : dienste)
        if (!netz.nie.contains(d)) reihe.append(d);
    Trefferliste start;
    start.suche = suche;
    start.titel = titel;
    start.strategie = strategie;
    Treffersammler sammler(start, reihe);
    // The merge-and-report step every leg receives.
    const Trefferfortschritt melde = [&](const Trefferliste& teil) {
        if (auto l = sammler.nimm(teil, false); l && stand) stand(*l);
    };
    std::vector<std::thread> beine;
    beine.reserve(static_cast<std::size_t>(reihe.size()));
    for (const Suchdienst& d : reihe) {
        beine.emplace_back([&, d] {
            Trefferliste teil = start;
            if (d == Suchdienst::pubmed())
                holePubmed(teil, netz, melde, halt);
            else if (d == Suchdienst::openalex())
                holeOpenalex(teil, netz, melde, halt);
            else
                holeVerbund(d, teil, netz, melde, halt);
            if (halt.stop_requested() && !teil.dienste.isEmpty()) {
                Dienstergebnis& e = teil.dienste.first();
                if (!e.vollstaendig() && !e.zuViele()) {
                    e.fehler = QStringLiteral("Abgebrochen.");
                    e.fehlerKurz = std::nullopt;
                }
            }
            if (auto l = sammler.nimm(teil, true); l && stand) stand(*l);
        });
    }
    for (auto& b : beine) b.join();
    return sammler.liste();
}

// ---- PubMed

void holePubmed(Trefferliste& liste, const Netz& netz, const Trefferfortschritt& stand, std::stop_token halt) {
    const Suchdienst& dienst = Suchdienst::pubmed();
    QString anfrage;
    try {
        anfrage = QString::fromStdString(Rechenkern::pubmedSuchstring(liste.strategie));
    } catch (...) {
        liste.dienste.append(neuesErgebnis(dienst, {}, {}));
        liste.dienste.last().scheitere(std::current_exception());
        return;
    }
    liste.dienste.append(neuesErgebnis(dienst, anfrage, {}));
    auto e = [&]() -> Dienstergebnis& { return liste.dienste.last(); };
    const auto schluessel = alsStd(netz.pubmedSchluessel);
    Rechenkern::Esearch suche;
    try {
        const QString adresse = QString::fromStdString(Rechenkern::pubmedIdsAdresse(anfrage.toStdString(), grenze(), schluessel));
        const QString antwort = pubmedText(adresse, netz);
        suche = Rechenkern::liesEsearch(antwort.toStdString());
    } catch (...) {
        e().scheitere(std::current_exception());
        return;
    }
    e().zahl = gekappt(suche.zahl);
    stand(liste);
    if (e().zuViele()) return;
    const std::int64_t kennungen = static_cast<std::int64_t>(suche.pmids.size());
    if (kennungen < *e().zahl) {
        e().fehler = nurGeliefert(dienst.titel(), kennungen, *e().zahl);
        return;
    }
    for (std::size_t ab = 0; ab < suche.pmids.size(); ab += 200) {
        if (halt.stop_requested()) return;
        const std::vector<std::string> stapel(suche.pmids.begin() + static_cast<std::ptrdiff_t>(ab),
                                              suche.pmids.begin() + static_cast<std::ptrdiff_t>(std::min(ab + 200, suche.pmids.size())));
        try {
            const QString adresse = QString::fromStdString(Rechenkern::pubmedEfetchAdresse(stapel, schluessel));
            const QString xml = pubmedText(adresse, netz);
            const Rechenkern::Einlesung einlesung = Rechenkern::liesPubmedXml(xml.toStdString());
            e().eintraege.append(alsListe(einlesung.eintraege));
            e().ohneTitel += static_cast<std::int64_t>(einlesung.fehler.size());
            e().geholt += static_cast<std::int64_t>(stapel.size());
        } catch (...) {
            e().scheitere(std::current_exception());
            return;
        }
        stand(liste);
    }
}

// ---- Catalogue services

void holeVerbund(const Suchdienst& dienst, Trefferliste& liste, const Netz& netz, const Trefferfortschritt& stand,
                 std::stop_token halt) {
    const std::string kennung = dienst.rawValue.toStdString();
    QString gesendet;
    QStringList weggefallen;
    try {
        const auto u = Rechenkern::verbundUebersetzung(kennung, liste.strategie);
        gesendet = QString::fromStdString(u.suchstring);
        weggefallen = alsListe(u.hinweise);
    } catch (...) {
        // Building the count request translates again and fails the same way.
    }
    liste.dienste.append(neuesErgebnis(dienst, gesendet, weggefallen));
    auto e = [&]() -> Dienstergebnis& { return liste.dienste.last(); };

    std::shared_ptr<Takt> takt = netz.takte.value(dienst);
    if (!takt) takt = std::make_shared<Takt>(std::chrono::milliseconds(dienst.angabe().abstandMs));
    const auto frage = [&](const Rechenkern::Verbundanfrage& anfrage) {
        takt->stelle(std::chrono::milliseconds(anfrage.abstandMs));
        const QString adresse = QString::fromStdString(anfrage.adresse);
        const auto [status, text] = takt->abruf([&] { return netz.abrufer.rohAntwort(adresse); });
        return Rechenkern::verbundAntwort(anfrage, trefferKlemme(status), text.toStdString(), std::nullopt);
    };

    std::vector<std::string> gesammelt;
    try {
        const Rechenkern::Verbundseite zaehlung = frage(Rechenkern::verbundZaehlanfrage(kennung, liste.strategie, std::nullopt));
        e().zahl = gekappt(zaehlung.zahl.value_or(0));
        stand(liste);
        std::vector<Rechenkern::Verbundanfrage> reihe;
        if (zaehlung.zahl.value_or(0) != 0) reihe.push_back(Rechenkern::verbundSeitenanfrage(kennung, liste.strategie, std::nullopt));
        std::size_t naechste = 0;
        while (naechste < reihe.size()) {
            if (halt.stop_requested()) return;
            const Rechenkern::Verbundseite seite = frage(reihe[naechste++]);
            if (seite.zahl) e().zahl = gekappt(*seite.zahl);
            gesammelt.insert(gesammelt.end(), seite.eintraege.begin(), seite.eintraege.end());
            e().ohneTitel += seite.ohneTitel;
            e().geholt += static_cast<std::int64_t>(seite.ohneTitel) + static_cast<std::int64_t>(seite.eintraege.size());
            reihe.insert(reihe.end(), seite.folgen.begin(), seite.folgen.end());
            if (naechste < reihe.size()) stand(liste);
        }
        const Rechenkern::Nachfilterung filter = Rechenkern::verbundNachfiltern(kennung, liste.strategie, gesammelt);
        e().eintraege = alsListe(filter.eintraege);
        e().nachfilter = QString::fromStdString(filter.satz);
        try {
            Rechenkern::Verbundzahlen zahlen;
            zahlen.kennung = kennung;
            zahlen.name = dienst.titel().toStdString();
            if (e().zahl) zahlen.gemeldet = static_cast<std::uint64_t>(*e().zahl);
            zahlen.abgerufen = static_cast<std::uint32_t>(gesammelt.size());
            zahlen.behalten = filter.behalten;
            zahlen.nurHier = 0;
            const auto lauf = Rechenkern::verbundProtokolllauf("", "suche", "", 0, "", liste.strategie, zahlen);
            e().weggefallen = alsListe(lauf.weggefallen);
        } catch (...) {
            // The translation's notes stay.
        }
    } catch (const Rechenkern::Verbundfehler& f) {
        if (const auto* g = std::get_if<Rechenkern::Verbundfehler::UeberGrenze>(&f.fall))
            e().zahl = gekappt(g->zahl);
        else
            e().fehler = QString::fromStdString(Rechenkern::verbundFehlersatz(f));
        return;
    } catch (...) {
        e().scheitere(std::current_exception());
        return;
    }
    const std::int64_t zahl = e().zahl.value_or(0);
    if (e().geholt < zahl) e().fehler = nurGeliefert(dienst.titel(), e().geholt, zahl);
    stand(liste);
}

// ---- OpenAlex

std::optional<QString> eigeneLizenz(const QString& eintrag) {
    const auto j = nlohmann::json::parse(eintrag.toStdString(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const auto it = j.find("_lizenz");
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

void holeOpenalex(Trefferliste& liste, const Netz& netz, const Trefferfortschritt& stand, std::stop_token halt) {
    const Suchdienst& dienst = Suchdienst::openalex();
    const Openalexlauf lauf{netz, QDateTime::currentDateTimeUtc()};
    const bool mitSchluessel = netz.openalexSchluessel.has_value();
    const auto schluessel = alsStd(netz.openalexSchluessel);
    Rechenkern::OpenalexFassung fassung;
    Rechenkern::OpenalexAnfrage erste;
    try {
        fassung = Rechenkern::openalexFassung(liste.strategie);
        erste = Rechenkern::openalexSucheAnfrage(fassung, 1, schluessel);
    } catch (...) {
        liste.dienste.append(neuesErgebnis(dienst, {}, {}));
        liste.dienste.last().scheitere(std::current_exception());
        return;
    }
    const auto rest = [&] {
        const Rechenkern::Budget b = netz.budget->heute(lauf.jetzt, mitSchluessel);
        return b.grenzeMikro - std::min(b.verbrauchtMikro, b.grenzeMikro);
    };
    if (erste.kostenMikro != 0 && netz.budget) {
        if (rest() < erste.kostenMikro) {
            liste.dienste.append(neuesErgebnis(dienst, {}, {}));
            liste.dienste.last().scheitere(std::make_exception_ptr(lauf.reichtNicht(erste.kostenMikro)));
            return;
        }
    }
    liste.dienste.append(
        neuesErgebnis(dienst, QString::fromStdString(Rechenkern::openalexGesendet(fassung)), alsListe(fassung.weggefallen)));
    auto e = [&]() -> Dienstergebnis& { return liste.dienste.last(); };
    QSet<QString> gesehen;
    std::int64_t ohneKennung = 0;
    std::int64_t geliefert = 0;
    const auto nimmSeite = [&](const Rechenkern::OpenalexSeite& seite) {
        e().eintraege.append(alsListe(seite.eintraege));
        e().ohneTitel += static_cast<std::int64_t>(seite.werke.size()) - static_cast<std::int64_t>(seite.eintraege.size());
        geliefert += static_cast<std::int64_t>(seite.werke.size());
        for (const auto& w : seite.werke) {
            if (w.schluessel.openalex)
                gesehen.insert(QString::fromStdString(*w.schluessel.openalex));
            else
                ++ohneKennung;
        }
        e().geholt = ohneKennung + gesehen.size();
        for (const std::string& eintrag : seite.eintraege) {
            try {
                const auto k = Rechenkern::dublettenschluessel(eintrag);
                const auto lizenz = eigeneLizenz(QString::fromStdString(eintrag));
                if (k.doi && lizenz) liste.lizenzen.insert(QString::fromStdString(*k.doi), *lizenz);
            } catch (...) {
                // An entry without duplicate keys is skipped.
            }
        }
        stand(liste);
    };
    const auto scheitere = [&](std::exception_ptr f) {
        try {
            std::rethrow_exception(f);
        } catch (const Abruffehler& a) {
            if (const auto* d = std::get_if<Abruffehler::Dienststoerung>(&a.fall)) {
                if (const auto satz = Rechenkern::openalexSucheAbgelehnt(trefferKlemme(d->status))) {
                    e().fehler = QString::fromStdString(*satz);
                    return;
                }
            }
        } catch (...) {
        }
        e().scheitere(f);
    };
    try {
        const Rechenkern::OpenalexSeite erste_seite = lauf.hole(erste, erste.kostenMikro);
        e().zahl = gekappt(erste_seite.zahl);
        if (e().zuViele()) {
            stand(liste);
            return;
        }
        nimmSeite(erste_seite);
        const std::uint64_t seiten = std::max<std::uint64_t>(1, Rechenkern::openalexSucheSeiten(erste_seite.zahl));
        const std::uint64_t restkosten = erste.kostenMikro * (seiten - 1);
        if (restkosten != 0 && netz.budget && rest() < restkosten) throw lauf.reichtNicht(restkosten);
        bool leer = erste_seite.werke.empty();
        for (std::uint64_t k = 2; k <= seiten && e().geholt < *e().zahl && !leer; ++k) {
            if (halt.stop_requested()) return;
            const auto anfrage = Rechenkern::openalexSucheAnfrage(fassung, k, schluessel);
            const Rechenkern::OpenalexSeite seite = lauf.hole(anfrage, erste.kostenMikro * (seiten - k + 1));
            leer = seite.werke.empty();
            nimmSeite(seite);
        }
    } catch (...) {
        scheitere(std::current_exception());
        return;
    }
    const std::int64_t zahl = *e().zahl;
    if (e().geholt < zahl)
        e().fehler = nurGeliefert(dienst.titel(), e().geholt, zahl);
    else if (geliefert > zahl)
        e().fehler = dienst.titel() + QStringLiteral(" hat ") + tausender(geliefert) + QStringLiteral(" Treffer geliefert, gezählt waren ") +
                     tausender(zahl) + QStringLiteral(". Versuch es gleich noch einmal.");
}

}  // namespace LesewerftKern
