#include "LesewerftKern/Bibliothek/KISenden.hpp"

#include "LesewerftKern/KI/KIStellung.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <sqlite3.h>

#include <limits>

namespace LesewerftKern {

namespace {

constexpr std::int64_t kiSendenGroesste = std::numeric_limits<std::int64_t>::max();

std::int64_t kiSendenBegrenzt(std::uint64_t wert) {
    return wert > static_cast<std::uint64_t>(kiSendenGroesste) ? kiSendenGroesste : static_cast<std::int64_t>(wert);
}


KIEintrag kiEintragAusZeile(const Anweisung& a) {
    KIEintrag e;
    e.id = a.textFeld("id");
    e.projekt = a.textFeld("projekt_id");
    e.hilfe = a.textFeld("hilfe");
    e.fassung = a.ganzzahlFeld("fassung");
    e.zeitpunkt = a.zeitFeld("zeitpunkt");
    e.gesendet = a.textFeld("gesendet");
    e.ausgang = KIAusgang::ausRawValue(a.textFeld("ausgang")).value_or(KIAusgang::unlesbar);
    e.status = a.optGanzzahl("status");
    e.modell = a.textFeld("modell");
    e.vorschlaege = a.ganzzahlFeld("vorschlaege");
    const QString uebernommen = a.textFeld("uebernommen");
    if (!uebernommen.isEmpty()) e.uebernommen = uebernommen.split(QLatin1Char('\n'));
    e.woerterHinein = a.ganzzahlFeld("woerter_hinein");
    e.woerterHeraus = a.ganzzahlFeld("woerter_heraus");
    if (const auto k = a.optGanzzahl("kosten_mikro"); k && *k >= 0) e.kostenMikro = static_cast<std::uint64_t>(*k);
    return e;
}

}  // namespace

QString legeKIEintragAn(Bibliothek& b, const QString& projekt, const Rechenkern::KiAnfrage& anfrage,
                        const QString& wegzeile) {
    const QString id = neueKennung();
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO ki_protokoll (id, projekt_id, hilfe, fassung, zeitpunkt, gesendet) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    id, projekt, QString::fromStdString(anfrage.auftrag), static_cast<std::int64_t>(anfrage.fassung),
                    QDateTime::currentDateTimeUtc(),
                    QString::fromStdString(anfrage.gesendet) + QLatin1Char('\n') + wegzeile);
    });
    return id;
}

bool trageAntwortEin(Bibliothek& b, const QString& id, KIAusgang ausgang, std::optional<int> status,
                     const std::optional<Rechenkern::KiAntwort>& antwort, std::int64_t vorschlaege,
                     bool kostenUnbekannt) {
    if (ausgang == KIAusgang::unterwegs) return false;
    std::optional<std::int64_t> kosten;
    if (antwort) {
        if (antwort->kostenMikro && *antwort->kostenMikro <= static_cast<std::uint64_t>(kiSendenGroesste))
            kosten = static_cast<std::int64_t>(*antwort->kostenMikro);
    } else if ((ausgang == KIAusgang::dienst || ausgang == KIAusgang::netz) && !kostenUnbekannt) {
        kosten = 0;
    }
    return b.schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE ki_protokoll SET ausgang = ?, status = ?, modell = ?, vorschlaege = ?, "
                    "woerter_hinein = ?, woerter_heraus = ?, kosten_mikro = ? "
                    "WHERE id = ? AND ausgang = 'unterwegs'",
                    ausgang.rawValue(), status ? std::optional<std::int64_t>(*status) : std::nullopt,
                    antwort ? QString::fromStdString(antwort->modell) : QString(), std::max<std::int64_t>(vorschlaege, 0),
                    antwort ? kiSendenBegrenzt(antwort->woerterHinein) : std::int64_t{0},
                    antwort ? kiSendenBegrenzt(antwort->woerterHeraus) : std::int64_t{0}, kosten, id);
        return v.geaenderteZeilen() == 1;
    });
}

KIGesendet sende(Bibliothek& b, const Rechenkern::KiAnfrage& erste, const std::optional<Rechenkern::KiAnfrage>& jsonModus,
                 const Projekt& projekt, const KIWeg& weg, const KIZugang& zugang, const KILeser& lies,
                 std::stop_token halt) {
    if (const auto sperre = kiRegelSperre(projekt)) wirfKI(Rechenkern::KiFehler::Gesperrt{sperre->toStdString()});
    // Inside an open transaction the row would wait uncommitted while the
    // request is out, and a rollback would erase the row of a request that
    // left: nothing goes out then.
    if (b.offen()) wirfKI(Rechenkern::KiFehler::ProtokollFehlt{});

    const bool http = weg.art != KIWeg::eingebaut;
    std::optional<KIHttpAnfrage> ersteHttp, jsonHttp;
    if (http) {
        ersteHttp = anfrage(erste, weg);
        if (jsonModus) jsonHttp = anfrage(*jsonModus, weg);
    }
    const QString wegzeile = zugang.herkunft().zeile(QString::fromStdString(weg.anschluss().modell));

    const Rechenkern::KiAnfrage* aktuell = &erste;
    const std::optional<KIHttpAnfrage>* aktuellHttp = &ersteHttp;
    std::optional<Rechenkern::KiFehler> gemerkt;
    bool imJsonModus = false;
    for (;;) {
        QString id;
        try {
            id = legeKIEintragAn(b, projekt.id, *aktuell, wegzeile);
        } catch (...) {
            if (gemerkt) throw *gemerkt;
            wirfKI(Rechenkern::KiFehler::ProtokollFehlt{});
        }
        const Versuch v = versuche(*aktuell, *aktuellHttp, weg, zugang);
        const auto schreibe = [&](KIAusgang ausgang, std::optional<int> status,
                                  const std::optional<Rechenkern::KiAntwort>& antwort, std::int64_t n, bool unbekannt) {
            bool ok = false;
            try {
                ok = trageAntwortEin(b, id, ausgang, status, antwort, n, unbekannt);
            } catch (...) {
                ok = false;
            }
            if (!ok) wirfKI(Rechenkern::KiFehler::ProtokollOffen{});
        };
        if (v.antwort) {
            std::int64_t n = 0;
            try {
                n = lies(*v.antwort);
            } catch (const Rechenkern::KiFehler& e) {
                const KIAusgang ausgang =
                    std::holds_alternative<Rechenkern::KiFehler::Ablehnung>(e.fall)       ? KIAusgang::ablehnung
                    : std::holds_alternative<Rechenkern::KiFehler::Abgeschnitten>(e.fall) ? KIAusgang::abgeschnitten
                                                                                           : KIAusgang::unlesbar;
                schreibe(ausgang, 200, v.antwort, 0, false);
                throw;
            } catch (...) {
                schreibe(KIAusgang::unlesbar, 200, v.antwort, 0, false);
                wirfKI(Rechenkern::KiFehler::Unlesbar{});
            }
            schreibe(KIAusgang::vorschlag, 200, v.antwort, n, false);
            return KIGesendet{id, *v.antwort};
        }
        const Rechenkern::KiFehler& f = *v.fehler;
        schreibe(v.ausgang, v.status, std::nullopt, 0, v.kostenUnbekannt);
        if (!gemerkt) {
            if (std::holds_alternative<Rechenkern::KiFehler::NichtAngenommen>(f.fall) && jsonModus && !imJsonModus &&
                !halt.stop_requested()) {
                gemerkt = f;
                imJsonModus = true;
                aktuell = &*jsonModus;
                aktuellHttp = &jsonHttp;
                continue;
            }
            if (v.ausgang == KIAusgang::dienst && !halt.stop_requested()) {
                if (const auto sekunden = Rechenkern::kiWiederholenNach(f)) {
                    zugang.warte(std::chrono::milliseconds(std::int64_t{*sekunden} * 1000), halt);
                    if (halt.stop_requested()) throw f;
                    gemerkt = f;
                    continue;
                }
            }
        }
        throw f;
    }
}

std::vector<KIEintrag> kiProtokoll(Bibliothek& b, const QString& projekt) {
    return b.lies([&](Verbindung& v) {
        std::vector<KIEintrag> liste;
        auto a = v.anweisung("SELECT id, projekt_id, hilfe, fassung, zeitpunkt, gesendet, ausgang, status, modell, "
                             "vorschlaege, uebernommen, woerter_hinein, woerter_heraus, kosten_mikro "
                             "FROM ki_protokoll WHERE projekt_id = ? ORDER BY zeitpunkt, rowid");
        a.mit(projekt);
        while (a.schritt()) liste.push_back(kiEintragAusZeile(a));
        return liste;
    });
}

void vermerkeUebernahme(Bibliothek& b, const QString& notiz, const QString& protokoll) {
    b.schreibe([&](Verbindung& v) { vermerkeUebernahme(notiz, protokoll, v); });
}

void nimmVorschlagAn(Bibliothek& b, const Rechenkern::Suchstrategie& strategie, const QString& titel,
                     const std::optional<QList<Suchdienst>>& dienste, const QString& suche, const QString& zeile,
                     const QString& protokoll) {
    b.schreibe([&](Verbindung& v) {
        if (!Bibliothek::sichere(strategie, titel, dienste, suche, v))
            throw Datenbankfehler(SQLITE_ERROR, std::string("Suche fehlt"));
        if (!vermerkeUebernahme(zeile, protokoll, v))
            throw Datenbankfehler(SQLITE_ERROR, std::string("KI-Eintrag fehlt"));
    });
}

KIAuskunft frageKI(Bibliothek& b, const Projekt& projekt, const KIKontext& kontext, const QString& frage,
                   const std::vector<KIAuskunft>& verlauf, const KIZugang& zugang, std::stop_token halt) {
    const KIWeg weg = zugang.freigegebenerWeg();
    if (kontext.projekt != projekt.id) wirfKI(Rechenkern::KiFehler::Gesperrt{kiAndersProjekt.toStdString()});
    Rechenkern::Frageeingabe eingabe{frage.toStdString(), kontext.text.toStdString(), kontext.sieht.toStdString(),
                                     kontext.art, {}};
    for (const KIAuskunft& a : verlauf) eingabe.verlauf.push_back({a.frage.toStdString(), a.text.toStdString()});
    Rechenkern::KiAnfrage anfrage;
    try {
        anfrage = Rechenkern::kiAnfrageFrageAn(eingabe, weg.anschluss(), zugang.optionen);
    } catch (const Rechenkern::KiFehler&) {
        throw;
    } catch (...) {
        wirfKI(Rechenkern::KiFehler::Unlesbar{});
    }
    QString text;
    const KIGesendet g = sende(b, anfrage, std::nullopt, projekt, weg, zugang,
                               [&](const Rechenkern::KiAntwort& a) -> std::int64_t {
                                   try {
                                       text = QString::fromStdString(Rechenkern::kiAntworttext(a));
                                   } catch (const Rechenkern::KiFehler&) {
                                       throw;
                                   } catch (...) {
                                       wirfKI(Rechenkern::KiFehler::Unlesbar{});
                                   }
                                   return 0;
                               },
                               halt);
    KIAuskunft auskunft;
    auskunft.protokoll = g.protokoll;
    auskunft.modell = QString::fromStdString(g.antwort.modell);
    auskunft.kostenMikro = g.antwort.kostenMikro;
    auskunft.frage = frage.trimmed();
    auskunft.sieht = kontext.sieht;
    auskunft.text = text;
    auskunft.herkunft = zugang.herkunft();
    auskunft.woerterHinein = kiSendenBegrenzt(g.antwort.woerterHinein);
    auskunft.woerterHeraus = kiSendenBegrenzt(g.antwort.woerterHeraus);
    return auskunft;
}

KIErgebnis schlageBegriffeVor(Bibliothek& b, const Projekt& projekt, const Rechenkern::Suchstrategie& strategie,
                              const KIZugang& zugang, const QString& meshOrdner, std::stop_token halt) {
    const KIWeg weg = zugang.freigegebenerWeg();
    Rechenkern::Begriffseingabe eingabe{projekt.frage.toStdString(), projekt.istThemenfeld(),
                                        projekt.sprache.toStdString(), {}};
    for (const auto& block : strategie.bloecke) eingabe.bloecke.push_back(block.titel);
    Rechenkern::KiAnfrage anfrage;
    std::optional<Rechenkern::KiAnfrage> json;
    try {
        anfrage = Rechenkern::kiAnfrageBegriffeAn(eingabe, weg.anschluss(), false);
        if (weg.art == KIWeg::offen) json = Rechenkern::kiAnfrageBegriffeAn(eingabe, weg.anschluss(), true);
    } catch (const Rechenkern::KiFehler&) {
        throw;
    } catch (...) {
        wirfKI(Rechenkern::KiFehler::Unlesbar{});
    }
    Rechenkern::Begriffsvorschlag vorschlag;
    const std::string ordner = meshOrdner.toStdString();
    KIGesendet g;
    try {
        g = sende(b, anfrage, json, projekt, weg, zugang,
                  [&](const Rechenkern::KiAntwort& a) -> std::int64_t {
                      try {
                          vorschlag = Rechenkern::liesBegriffsvorschlag(a, eingabe.bloecke, ordner);
                      } catch (const Rechenkern::KiFehler&) {
                          throw;
                      } catch (...) {
                          wirfKI(Rechenkern::KiFehler::Unlesbar{});
                      }
                      std::int64_t n = 0;
                      for (const auto& block : vorschlag.bloecke) n += static_cast<std::int64_t>(block.begriffe.size());
                      return n;
                  },
                  halt);
    } catch (const Rechenkern::KiFehler&) {
        throw;
    } catch (...) {
        wirfKI(Rechenkern::KiFehler::Unlesbar{});
    }
    KIErgebnis e;
    e.protokoll = g.protokoll;
    e.modell = QString::fromStdString(g.antwort.modell);
    e.kostenMikro = g.antwort.kostenMikro;
    e.vorschlag = std::move(vorschlag);
    e.herkunft = zugang.herkunft();
    e.woerterHinein = kiSendenBegrenzt(g.antwort.woerterHinein);
    e.woerterHeraus = kiSendenBegrenzt(g.antwort.woerterHeraus);
    return e;
}

}  // namespace LesewerftKern
