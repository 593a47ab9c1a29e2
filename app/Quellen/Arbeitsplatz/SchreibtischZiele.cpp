// The desk's goals of sheets and sections with their start-of-day counts,
// the daily word goal and the writing days, and the goal and note texts the
// sheet panel types before they are stored.
//
// Every count is derived on the interface thread from the figures the desk
// already holds; what the library remembers (a day's start, the writing
// day, a goal, a note) is written on the ordered library thread, and its
// answer brings the goals up to date when it comes back.
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "Dienste/Ansage.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

#include <memory>

using namespace LesewerftKern;

namespace {

const QString zieleBibliothekSatz = QStringLiteral("Die Bibliothek ließ sich nicht lesen oder speichern.");
const QString zielUnlesbar = QStringLiteral("Gib das Ziel als Zahl ein, etwa 1.000.");

template <class F>
void zieleVersuche(std::optional<QString>& satz, F&& f) {
    try {
        f();
    } catch (const Kernfehler& e) {
        satz = e.meldung();
    } catch (const std::exception&) {
        satz = zieleBibliothekSatz;
    }
}

}  // namespace

void Blattstand::setzeZiel(const std::optional<Rechenkern::Zielstand>& ziel, std::optional<int> zielwert) {
    bool anders = false;
    if (ziel != ziel_) {
        ziel_ = ziel;
        anders = true;
    }
    if (zielwert && *zielwert != zielwert_) {
        zielwert_ = *zielwert;
        anders = true;
    }
    if (anders) emit geaendert();
}

QString Schreibtisch::heute() const { return tag(wanduhr_(), kalender_); }

std::optional<Schreibtisch::Bereichsziel> Schreibtisch::bereichsziel(const QString& id) const {
    const auto it = bereichsziele_.constFind(id);
    if (it == bereichsziele_.constEnd()) return std::nullopt;
    return *it;
}

// ---- Goal states

void Schreibtisch::rechneZiele(const std::vector<Rechenkern::Blattkopf>& koepfe) {
    const QString heute = this->heute();
    const QDateTime jetzt = wanduhr_();
    QSet<QString> gesehen;
    std::int64_t stelle = -1;
    for (const Textblatt& b : blaetter_) {
        if (!koepfe_.contains(b.id)) continue;
        ++stelle;
        const std::optional<LesewerftKern::Ziel> ziel = zielangabe(b, kalender_.zeitzone);
        if (!ziel) continue;
        const auto z = ziele_.constFind(b.id);
        const std::int64_t gruppe = z == ziele_.constEnd() ? 1 : z->gruppe;
        const std::int64_t wert = zielwert(koepfe, stelle, gruppe, zaehlungen_, ziel->mass);
        const std::optional<std::int64_t> anfang = tagesanfang(b.id, *ziel, wert, heute, false);
        stand(b.id)->setzeZiel(zielstand(*ziel, wert, anfang, jetzt, kalender_), int(wert));
        gesehen.insert(b.id);
    }
    for (auto it = staende_.cbegin(); it != staende_.cend(); ++it)
        if ((*it)->ziel() && !gesehen.contains(it.key())) (*it)->setzeZiel(std::nullopt, std::nullopt);

    QHash<QString, Bereichsziel> neu;
    for (const Bereich& b : bereiche_) {
        std::optional<LesewerftKern::Ziel> ziel = zielangabe(b, kalender_.zeitzone);
        if (!ziel) continue;
        // the work runs to the submission date, whatever the section says
        if (b.arbeit) ziel->bis = projekt_ ? projekt_->abgabe : std::nullopt;
        std::vector<Rechenkern::Blattkopf> eigene;
        for (const auto& k : koepfe)
            if (QString::fromStdString(k.bereich) == b.id) eigene.push_back(k);
        const std::int64_t wert = bereichswert(eigene, zaehlungen_, ziel->mass);
        const std::optional<std::int64_t> anfang = tagesanfang(b.id, *ziel, wert, heute, true);
        neu.insert(b.id, Bereichsziel{*ziel, wert, zielstand(*ziel, wert, anfang, jetzt, kalender_)});
    }
    if (neu != bereichsziele_) {
        bereichsziele_ = std::move(neu);
        emit zieleGeaendert();
    }
    rechneTagesziel();
}

std::optional<std::int64_t> Schreibtisch::tagesanfang(const QString& id, const LesewerftKern::Ziel& ziel, std::int64_t stand,
                                                      const QString& heute, bool bereich) {
    if (!ziel.bis) return std::nullopt;
    const auto it = zieltage_.constFind(id);
    if (it != zieltage_.constEnd() && it->tag == heute && it->mass == ziel.mass) return it->anfang;
    // before the first citation run the counts lack the citations' words
    if (!gelaufen_) return stand;
    // counted from now until the library answers with the day's first count
    zieltage_.insert(id, Zieltag{heute, ziel.mass, stand});
    if (zieltagGefragt_.contains(id)) return stand;
    zieltagGefragt_.insert(id);
    Bibliothek* bib = &bibliothek_;
    auto satz = std::make_shared<std::optional<QString>>();
    auto gespeichert = std::make_shared<std::int64_t>(stand);
    const Zielmass mass = ziel.mass;
    imBibliotheksfaden(
        [bib, id, heute, stand, bereich, satz, gespeichert] {
            zieleVersuche(*satz, [&] {
                *gespeichert = bereich ? bib->merkeZieltagBereich(id, heute, stand) : bib->merkeZieltag(id, heute, stand);
            });
        },
        [this, id, heute, mass, satz, gespeichert] {
            zieltagGefragt_.remove(id);
            if (*satz) {
                if (zieltagFehler_ != heute) {
                    zieltagFehler_ = heute;
                    fehler(QStringLiteral("Der Stand zu Tagesbeginn ließ sich nicht sichern; „Heute“ zählt ab jetzt. ") +
                           **satz);
                }
                return;
            }
            auto it = zieltage_.find(id);
            if (it == zieltage_.end() || it->tag != heute || it->mass != mass || it->anfang == *gespeichert) return;
            it->anfang = *gespeichert;
            rechneZiele(kopfliste());
        });
    return stand;
}

// ---- Setting goals

void Schreibtisch::setzeZiel(const QString& blatt, const QString& text, std::function<void(std::optional<QString>)> dann) {
    auto melde = [dann](std::optional<QString> satz) {
        if (dann) dann(satz);
    };
    const Rechenkern::Zieleingabe eingabe = Rechenkern::liesZiel(text.toStdString());
    std::optional<std::int64_t> menge;
    bool leer = false;
    if (std::holds_alternative<Rechenkern::Zieleingabe::ungueltig>(eingabe.fall)) {
        melde(zielUnlesbar);
        return;
    }
    if (std::holds_alternative<Rechenkern::Zieleingabe::leer>(eingabe.fall))
        leer = true;
    else
        menge = std::get<Rechenkern::Zieleingabe::zahl>(eingabe.fall).woerter;
    const Textblatt* b = finde(blatt);
    if (!b || b->istMaterial()) {
        melde(std::nullopt);
        return;
    }
    if (b->ziel ? (!leer && menge == b->ziel) : leer) {
        melde(std::nullopt);
        return;
    }
    Bibliothek* bib = &bibliothek_;
    auto satz = std::make_shared<std::optional<QString>>();
    imBibliotheksfaden(
        [bib, blatt, leer, menge, satz] {
            zieleVersuche(*satz, [&] {
                if (leer)
                    bib->setzeZielangabe(blatt, std::nullopt);
                else
                    bib->setzeZiel(blatt, menge);
            });
        },
        [this, blatt, leer, menge, satz, melde] {
            if (*satz) {
                melde(*satz);
                return;
            }
            for (Textblatt& t : blaetter_) {
                if (t.id != blatt) continue;
                if (leer) {
                    t.ziel.reset();
                    t.zielMass = QStringLiteral("woerter");
                    t.zielArt = QStringLiteral("mindestens");
                    t.zielBis.reset();
                    t.zielTag.reset();
                    t.zielTagesanfang.reset();
                    zieltage_.remove(blatt);
                } else {
                    t.ziel = menge;
                }
                emit blaetterGeaendert();
            }
            rechneSummen();
            melde(std::nullopt);
        });
}

void Schreibtisch::setzeZielangabe(const QString& blatt, const LesewerftKern::Ziel& ziel) {
    const Textblatt* b = finde(blatt);
    if (!b) return;
    const std::optional<LesewerftKern::Ziel> alt = zielangabe(*b, kalender_.zeitzone);
    if (!alt || *alt == ziel) return;
    Bibliothek* bib = &bibliothek_;
    const Kalender kalender = kalender_;
    auto satz = std::make_shared<std::optional<QString>>();
    imBibliotheksfaden([bib, blatt, ziel, kalender, satz] { zieleVersuche(*satz, [&] { bib->setzeZielangabe(blatt, ziel, kalender); }); },
                       [this, blatt, ziel, alt, satz] {
                           if (*satz) {
                               fehler(**satz);
                               return;
                           }
                           for (Textblatt& t : blaetter_) {
                               if (t.id != blatt) continue;
                               t.ziel = ziel.wert;
                               t.zielMass = Zielmasse::spalte(ziel.mass);
                               t.zielArt = Zielarten::spalte(ziel.art);
                               t.zielBis = zielBisSpalte(ziel, kalender_);
                               if (alt->mass != ziel.mass) {
                                   t.zielTag.reset();
                                   t.zielTagesanfang.reset();
                                   zieltage_.remove(blatt);
                               }
                               emit blaetterGeaendert();
                           }
                           rechneSummen();
                       });
}

void Schreibtisch::setzeZielangabeBereich(const QString& bereich, const std::optional<LesewerftKern::Ziel>& ziel) {
    if (!projekt_) return;
    const Bereich* b = nullptr;
    for (const Bereich& x : bereiche_)
        if (x.id == bereich) b = &x;
    if (!b) return;
    std::optional<LesewerftKern::Ziel> neu = ziel;
    if (b->arbeit && neu) neu->bis.reset();
    std::optional<LesewerftKern::Ziel> alt = zielangabe(*b, kalender_.zeitzone);
    if (b->arbeit && alt) alt->bis.reset();
    if (alt == neu) return;
    const QString projekt = projekt_->id;
    Bibliothek* bib = &bibliothek_;
    const Kalender kalender = kalender_;
    auto satz = std::make_shared<std::optional<QString>>();
    auto gelesen = std::make_shared<std::vector<Bereich>>();
    imBibliotheksfaden(
        [bib, bereich, neu, kalender, projekt, satz, gelesen] {
            zieleVersuche(*satz, [&] {
                bib->setzeZielangabeBereich(bereich, neu, kalender);
                *gelesen = bib->bereiche(projekt);
            });
        },
        [this, bereich, neu, projekt, satz, gelesen] {
            if (projektId() != projekt) return;
            if (*satz) {
                fehler(**satz);
                return;
            }
            for (Bereich& x : bereiche_)
                for (const Bereich& g : *gelesen)
                    if (x.id == bereich && g.id == bereich) x = g;
            emit blaetterGeaendert();
            if (!neu) zieltage_.remove(bereich);
            rechneSummen();
        });
}

// ---- The daily goal and writing days

bool Schreibtisch::schreibtagMoeglich() const {
    if (!gelaufen_ || !projekt_ || projekt_->istThemenfeld()) return false;
    return std::any_of(bereiche_.begin(), bereiche_.end(), [](const Bereich& b) { return b.arbeit; });
}

std::int64_t Schreibtisch::woerterDesWerks() const {
    for (const Bereich& b : bereiche_)
        if (b.arbeit) return summen_.contains(b.id) ? summen_.value(b.id).woerter : 0;
    return 0;
}

void Schreibtisch::merkeSchreibtag() {
    if (!schreibtagMoeglich()) return;
    const std::int64_t woerter = woerterDesWerks();
    const QString heute = this->heute();
    const std::optional<std::int64_t> ziel = projekt_->tagesziel;
    if (schreibtag_ && schreibtag_->tag == heute && schreibtag_->stand == woerter && schreibtag_->ziel == ziel) return;
    // one record at a time; the answer asks again when the count moved on
    if (schreibtagGefragt_) return;
    schreibtagGefragt_ = true;
    const QString projekt = projekt_->id;
    Bibliothek* bib = &bibliothek_;
    auto tag = std::make_shared<std::optional<Schreibtag>>();
    imBibliotheksfaden(
        [bib, projekt, heute, woerter, tag] {
            try {
                *tag = bib->merkeSchreibtag(projekt, heute, woerter);
            } catch (...) {
                // a record that could not be kept is tried at the next change
            }
        },
        [this, projekt, woerter, tag] {
            schreibtagGefragt_ = false;
            if (projektId() != projekt) return;
            if (*tag) schreibtag_ = *tag;
            rechneTagesziel();
            if (*tag && woerterDesWerks() != woerter) merkeSchreibtag();
        });
}

void Schreibtisch::rechneTagesziel() {
    auto setze = [this](const std::optional<Schreibtag>& neu) {
        if (neu == tagesstand_) return;
        tagesstand_ = neu;
        emit tagesstandGeaendert();
    };
    if (!schreibtagMoeglich() || !schreibtag_ || !projekt_->tagesziel) {
        setze(std::nullopt);
        return;
    }
    const std::vector<Schreibtag> tage = mitHeute({*schreibtag_}, heute(), woerterDesWerks(), projekt_->tagesziel);
    const Schreibtag jetzt = tage.back();
    if (tagesstand_ == jetzt) return;
    const bool erreicht = jetzt.ziel && std::max<std::int64_t>(0, jetzt.stand - jetzt.anfang) >= *jetzt.ziel;
    const bool vorherOffen =
        tagesstand_ && tagesstand_->tag == jetzt.tag &&
        (!tagesstand_->ziel || std::max<std::int64_t>(0, tagesstand_->stand - tagesstand_->anfang) < *tagesstand_->ziel);
    if (erreicht && vorherOffen && tageszielGesagt_ != jetzt.tag) {
        tageszielGesagt_ = jetzt.tag;
        ++zielmoment_;
        Ansage::gemeinsam().sage(QStringLiteral("Tagesziel erreicht"));
    }
    setze(jetzt);
}

void Schreibtisch::schreibverlauf(std::function<void(std::optional<Schreibverlauf>)> dann) {
    if (!projekt_ || !tagesstand_) {
        if (dann) dann(std::nullopt);
        return;
    }
    const QString projekt = projekt_->id;
    const Schreibtag heute = *tagesstand_;
    Bibliothek* bib = &bibliothek_;
    auto tage = std::make_shared<std::vector<Schreibtag>>();
    imBibliotheksfaden(
        [bib, projekt, tage] {
            try {
                *tage = bib->schreibtage(projekt);
            } catch (...) {
                tage->clear();
            }
        },
        [this, heute, tage, dann] {
            const std::vector<Schreibtag> mit = mitHeute(*tage, heute.tag, heute.stand, heute.ziel);
            if (dann) dann(LesewerftKern::schreibverlauf(mit, heute.ziel, wanduhr_(), kalender_));
        });
}

void Schreibtisch::vergissTagesanfaenge() {
    anfang_.clear();
    anfangTag_.clear();
    zieltage_.clear();
    if (!projekt_) return;
    const QString projekt = projekt_->id;
    Bibliothek* bib = &bibliothek_;
    auto tage = std::make_shared<std::vector<Schreibtag>>();
    imBibliotheksfaden(
        [bib, projekt, tage] {
            try {
                *tage = bib->schreibtage(projekt);
            } catch (...) {
                tage->clear();
            }
        },
        [this, projekt, tage] {
            if (projektId() != projekt || tage->empty()) return;
            schreibtag_ = tage->back();
            rechneTagesziel();
        });
}

// ---- Pending goal and note texts

void Schreibtisch::merkeZiel(const QString& text, const QString& blatt) {
    const Feldentwurf::Nach n = Feldentwurf::neu(zielOffen_, blatt, text, jetztMs());
    // the goal typed for another sheet is applied first, due or not
    if (n.zuerst) sichereZiel(Zielanlass::abschluss);
    zielOffen_ = n.entwurf;
    emit entwuerfeGeaendert();
    starteUhr();
}

void Schreibtisch::merkeAnmerkung(const QString& text, const QString& blatt) {
    const Feldentwurf::Nach n = Feldentwurf::neu(anmerkungOffen_, blatt, text, jetztMs());
    if (n.zuerst) sichereAnmerkung({});
    anmerkungOffen_ = n.entwurf;
    emit entwuerfeGeaendert();
    starteUhr();
}

void Schreibtisch::sichereZiel(Zielanlass anlass, std::function<void()> dann) {
    if (!zielOffen_) {
        if (dann) dann();
        return;
    }
    const Feldentwurf entwurf = *zielOffen_;
    // not due again while the attempt is under way, nor after it until the
    // next edit
    zielOffen_->wartet = true;
    if (anlass == Zielanlass::abschluss) {
        zielOffen_.reset();
        emit entwuerfeGeaendert();
    }
    QPointer<Schreibtisch> selbst(this);
    setzeZiel(entwurf.blatt, entwurf.text, [selbst, entwurf, anlass, dann](std::optional<QString> satz) {
        if (!selbst) return;
        Schreibtisch& t = *selbst;
        auto setzeSatz = [&](const std::optional<Zielsatz>& neu) {
            if (t.zielsatz_ == neu) return;
            t.zielsatz_ = neu;
            emit t.entwuerfeGeaendert();
        };
        if (!satz && t.zielsatz_ && t.zielsatz_->blatt == entwurf.blatt) setzeSatz(std::nullopt);
        if (satz && anlass != Zielanlass::faellig) setzeSatz(Zielsatz{entwurf.blatt, *satz});
        // a newer edit of the field is left as it is
        const bool nochDa = t.zielOffen_ && t.zielOffen_->blatt == entwurf.blatt && t.zielOffen_->text == entwurf.text;
        if (nochDa && anlass == Zielanlass::bestaetigt && !satz) {
            t.zielOffen_.reset();
            emit t.entwuerfeGeaendert();
        }
        if (dann) dann();
    });
}

void Schreibtisch::sichereAnmerkung(std::function<void(bool)> dann) {
    auto melde = [dann](bool ok) {
        if (dann) dann(ok);
    };
    if (!anmerkungOffen_) {
        melde(true);
        return;
    }
    const Feldentwurf entwurf = *anmerkungOffen_;
    if (const Textblatt* b = finde(entwurf.blatt); b && b->anmerkung == entwurf.text) {
        anmerkungOffen_.reset();
        emit entwuerfeGeaendert();
        melde(true);
        return;
    }
    anmerkungOffen_->wartet = true;
    const QString titel = this->titel(entwurf.blatt);
    Bibliothek* bib = &bibliothek_;
    auto satz = std::make_shared<std::optional<QString>>();
    auto fehlt = std::make_shared<bool>(false);
    imBibliotheksfaden(
        [bib, entwurf, satz, fehlt] {
            try {
                bib->setzeAnmerkung(entwurf.blatt, entwurf.text);
            } catch (const BlattFehlt&) {
                *fehlt = true;
            } catch (const Kernfehler& f) {
                *satz = f.meldung();
            } catch (const std::exception&) {
                *satz = zieleBibliothekSatz;
            }
        },
        [this, entwurf, titel, satz, fehlt, melde] {
            const bool nochDa = anmerkungOffen_ && anmerkungOffen_->blatt == entwurf.blatt &&
                                anmerkungOffen_->text == entwurf.text;
            if (*satz) {
                fehler(QStringLiteral("Die Anmerkung zu „") + titel + QStringLiteral("“ ließ sich nicht sichern. ") + **satz);
                melde(false);
                return;
            }
            if (!*fehlt)
                for (Textblatt& b : blaetter_)
                    if (b.id == entwurf.blatt && b.anmerkung != entwurf.text) {
                        b.anmerkung = entwurf.text;
                        emit blaetterGeaendert();
                    }
            if (nochDa) {
                anmerkungOffen_.reset();
                emit entwuerfeGeaendert();
            }
            melde(true);
        });
}
