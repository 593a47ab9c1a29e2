// The desk's changes to the structure of the sheets: new sheets and
// sections, merging, splitting, deleting, moving, material, one keyword for
// several sheets, versions, documents placed into the work and the linking
// of citations written as plain text; their notices and the undo of a
// change.
//
// Every change is one chain on the ordered library thread: everything
// unsaved is saved, then the library call runs, then the desk reloads; the
// selection, the caret and the notice are set on the interface thread after
// the reload. An undo runs the same way.
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "Dienste/Vorgaben.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

#include <memory>

using namespace LesewerftKern;

namespace {

const QString aufbauBibliothekSatz = QStringLiteral("Die Bibliothek ließ sich nicht lesen oder speichern.");

QString aufbauText(const std::string& t) { return QString::fromStdString(t); }

// The display text of stored Markdown (one U+FFFC per citation).
QString aufbauFlaeche(const QString& markdown) {
    return aufbauText(Rechenkern::liesBelege(markdown.toStdString()).text);
}

QString aufbauInZeichen(const QString& t) { return QStringLiteral("„") + t + QStringLiteral("“"); }

// Runs a library call and keeps its failure as its sentence.
template <class F>
void aufbauVersuche(std::optional<QString>& satz, F&& f) {
    try {
        f();
    } catch (const Kernfehler& e) {
        satz = e.meldung();
    } catch (const std::exception&) {
        satz = aufbauBibliothekSatz;
    }
}

}  // namespace

// ---- Notices and undo

void Schreibtisch::zeigeHinweis(Schreibhinweis hinweis) {
    if (rueckrufe_.hinweis) {
        rueckrufe_.hinweis(hinweis);
        return;
    }
    if (rueckrufe_.zeige) rueckrufe_.zeige(hinweis.text);
}

void Schreibtisch::zeigeWiderrufen(Widerrufauftrag auftrag, const QString& text, const std::optional<QString>& aktion) {
    QPointer<Schreibtisch> selbst(this);
    Schreibhinweis h;
    h.text = text;
    h.knopf = QStringLiteral("Widerrufen");
    h.tun = [selbst, auftrag = std::move(auftrag)] {
        if (selbst) selbst->widerrufe(auftrag);
    };
    h.projekt = projekt_ ? std::optional<QString>(projekt_->id) : std::nullopt;
    h.aktion = aktion;
    zeigeHinweis(std::move(h));
}

void Schreibtisch::widerrufe(const Widerrufauftrag& a) {
    if (!projekt_) return;
    const QString projekt = projekt_->id;
    // an undo offered in one project never acts in another
    for (const auto* liste : {&a.wechsel.vorher, &a.wechsel.nachher})
        for (const Textblatt& b : *liste)
            if (b.projektId != projekt) return;
    QPointer<Schreibtisch> selbst(this);
    sichereAlles([selbst, a, projekt](bool ok) {
        if (!selbst || !ok || selbst->projektId() != projekt) return;
        Schreibtisch& t = *selbst;
        t.merkeAnfangAller();
        const std::optional<Markenstelle> jetzt = t.marke();
        Bibliothek* bib = &t.bibliothek_;
        struct Ergebnis {
            bool zurueck = false;
            std::optional<Textblatt> geaendert;
            std::optional<QString> satz;
        };
        auto e = std::make_shared<Ergebnis>();
        t.imBibliotheksfaden(
            [bib, a, e] {
                aufbauVersuche(e->satz, [&] {
                    e->zurueck = bib->stelleWiederHer(a.wechsel);
                    if (!e->zurueck) e->geaendert = bib->geaendertesBlatt(a.wechsel);
                });
            },
            [selbst, a, e, jetzt, projekt] {
                if (!selbst || selbst->projektId() != projekt) return;
                Schreibtisch& t = *selbst;
                if (e->satz) {
                    t.fehler(*e->satz);
                    return;
                }
                if (!e->zurueck) {
                    const QString name = e->geaendert ? titelAus(*e->geaendert) : a.titel;
                    t.zeigeHinweis(Schreibhinweis{
                        aufbauInZeichen(name) + QStringLiteral(" hat sich seitdem geändert. Es bleibt, wie es ist."), {}, {},
                        projekt, {}});
                    return;
                }
                const std::optional<QString> vorher = t.gewaehlt_;
                if (!a.wechsel.schlagwortwechsel.empty()) {
                    if (t.rueckrufe_.schlagwoerterGeaendert) t.rueckrufe_.schlagwoerterGeaendert();
                }
                t.nachTextwechsel(a.wechsel, [selbst, a, vorher, jetzt](bool ok) {
                    if (!selbst || !ok) return;
                    Schreibtisch& t = *selbst;
                    std::optional<QString> wahl = a.blatt;
                    if (!a.zeigen && vorher && t.finde(*vorher)) wahl = vorher;
                    t.waehleGueltig(wahl);
                    t.zeigeGewaehltesFeld();
                    if (!t.gewaehlt_) return;
                    if (jetzt && jetzt->blatt == *t.gewaehlt_)
                        t.setzeMarke(jetzt->blatt, jetzt->von, jetzt->laenge, false);
                    else if (a.marke && a.marke->blatt == *t.gewaehlt_)
                        t.setzeMarke(a.marke->blatt, a.marke->von, a.marke->laenge, false);
                });
            });
    });
}

void Schreibtisch::nachSichern(std::function<void()> weiter) {
    if (ladenGescheitert_) {
        lade();
        return;
    }
    QPointer<Schreibtisch> selbst(this);
    sichereAlles([selbst, weiter = std::move(weiter)](bool ok) {
        if (selbst && ok) weiter();
    });
}

void Schreibtisch::merkeAnfangAller() {
    QStringList ids;
    for (const Bereich& b : bereiche_) ids << b.id;
    merkeAnfang(ids);
}

QString Schreibtisch::titelAus(const Textblatt& blatt) {
    const Rechenkern::Belegtext bt = Rechenkern::liesBelege(blatt.markdown.toStdString());
    const Rechenkern::Blattkopf k = kopf(blatt, Rechenkern::liesBlatt(bt.text));
    const std::vector<Rechenkern::Wegeintrag> g = Rechenkern::gliederung({k});
    if (g.empty()) return QStringLiteral("Blatt");
    return aufbauText(g.front().titel);
}

QString Schreibtisch::lagetext(Lage lage) {
    switch (lage) {
        case Lage::vorn: return QStringLiteral("vor dem Inhalt");
        case Lage::haupt: return QStringLiteral("im Hauptteil");
        case Lage::anhang: return QStringLiteral("im Anhang");
        case Lage::ablage: return QStringLiteral("im Material");
    }
    return {};
}

// ---- New sheets and sections

void Schreibtisch::neuesBlatt(const std::optional<QString>& nach, bool material) {
    std::optional<QString> anker;
    for (const auto& k : {nach, gewaehlt_})
        if (k && finde(*k)) {
            anker = k;
            break;
        }
    legeNeuesBlattAn([anker, material](Bibliothek& b, const QString& projekt) {
        return b.legeBlattAn(projekt, anker, std::nullopt, Lage::haupt, material, QString(), QDateTime::currentDateTime())
            .id;
    });
}

void Schreibtisch::neuesBlattIn(const std::optional<QString>& bereich) {
    legeNeuesBlattAn([bereich](Bibliothek& b, const QString& projekt) {
        return b.legeBlattAn(projekt, std::nullopt, bereich, bereich ? Lage::haupt : Lage::ablage, false, QString(),
                             QDateTime::currentDateTime())
            .id;
    });
}

// One chain for every new sheet: the library makes it, the desk reloads and
// opens it; a refusal shows its sentence.
void Schreibtisch::legeNeuesBlattAn(std::function<QString(Bibliothek&, const QString&)> anlegen) {
    if (ladenGescheitert_) {
        lade();
        return;
    }
    if (!projekt_) return;
    const QString projekt = projekt_->id;
    Bibliothek* bib = &bibliothek_;
    auto satz = std::make_shared<std::optional<QString>>();
    auto neu = std::make_shared<QString>();
    imBibliotheksfaden(
        [bib, projekt, anlegen, satz, neu] { aufbauVersuche(*satz, [&] { *neu = anlegen(*bib, projekt); }); },
        [this, satz, neu] {
            if (*satz) {
                fehler(**satz);
                return;
            }
            QPointer<Schreibtisch> selbst(this);
            const QString id = *neu;
            lade([selbst, id](bool ok) {
                if (!selbst || !ok) return;
                selbst->setzeVerzeichnis(false, false);
                selbst->waehleGueltig(id);
            });
        });
}

void Schreibtisch::legeBereichAn(const QString& name, std::function<void(std::optional<QString>)> dann) {
    if (!projekt_) return;
    const QString projekt = projekt_->id;
    QPointer<Schreibtisch> selbst(this);
    sichereAlles([selbst, projekt, name, dann](bool) {
        if (!selbst) return;
        Bibliothek* bib = &selbst->bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        selbst->imBibliotheksfaden(
            [bib, projekt, name, satz] {
                aufbauVersuche(*satz, [&] { bib->legeBereichAn(projekt, name, QDateTime::currentDateTime()); });
            },
            [selbst, satz, dann] {
                if (!selbst) return;
                if (!*satz) selbst->lade();
                if (dann) dann(*satz);
            });
    });
}

// ---- Merging and splitting

bool Schreibtisch::kannZusammenfuegen(const QString& id) const {
    for (std::size_t i = 0; i < blaetter_.size(); ++i) {
        if (blaetter_[i].id != id) continue;
        if (i + 1 >= blaetter_.size()) return false;
        const Textblatt& a = blaetter_[i];
        const Textblatt& b = blaetter_[i + 1];
        return a.bereichId == b.bereichId && a.lage == b.lage && a.istMaterial() == b.istMaterial();
    }
    return false;
}

void Schreibtisch::fuegeZusammen(const QString& id) {
    QPointer<Schreibtisch> selbst(this);
    nachSichern([selbst, id] {
        if (!selbst || !selbst->kannZusammenfuegen(id)) return;
        Schreibtisch& t = *selbst;
        const qsizetype i = t.blattIds_.indexOf(id);
        if (i < 0 || i + 1 >= t.blattIds_.size()) return;
        const QString zweites = t.blattIds_[i + 1];
        t.merkeAnfangAller();
        const QString titel1 = t.titel(id);
        const QString titel2 = t.titel(zweites);
        const std::optional<Markenstelle> m = t.marke();
        const bool folgendesGewaehlt = t.gewaehlt_ == zweites;
        Bibliothek* bib = &t.bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        auto w = std::make_shared<std::optional<Blattwechsel>>();
        t.imBibliotheksfaden(
            [bib, id, satz, w] { aufbauVersuche(*satz, [&] { *w = bib->fuegeZusammen(id, QDateTime::currentDateTime()); }); },
            [selbst, id, zweites, titel1, titel2, m, folgendesGewaehlt, satz, w] {
                if (!selbst) return;
                Schreibtisch& t = *selbst;
                if (*satz) {
                    t.fehler(**satz);
                    t.lade();
                    return;
                }
                if (!*w) return;
                qsizetype laenge = 0;
                for (const Textblatt& b : (*w)->vorher)
                    if (b.id == id) laenge = aufbauFlaeche(b.markdown).size();
                t.nachTextwechsel(**w, [selbst, id, zweites, m, folgendesGewaehlt, laenge](bool ok) {
                    if (!selbst || !ok) return;
                    Schreibtisch& t = *selbst;
                    t.waehleGueltig(folgendesGewaehlt ? std::optional<QString>(id) : std::nullopt);
                    t.zeigeGewaehltesFeld();
                    if (m && m->blatt == id) t.setzeMarke(id, m->von, m->laenge, false);
                    if (m && m->blatt == zweites) t.setzeMarke(id, m->von + int(laenge) + 1, m->laenge, false);
                });
                t.zeigeWiderrufen(Widerrufauftrag{**w, titel1, id, false, m},
                                  aufbauInZeichen(titel1) + QStringLiteral(" und ") + aufbauInZeichen(titel2) +
                                      QStringLiteral(" sind jetzt ein Blatt."),
                                  std::nullopt);
            });
    });
}

bool Schreibtisch::kannZusammenfuehren(const QSet<QString>& ids) const {
    int n = 0;
    std::optional<bool> art;
    for (const Textblatt& b : blaetter_) {
        if (!ids.contains(b.id)) continue;
        ++n;
        if (art && *art != b.istMaterial()) return false;
        art = b.istMaterial();
    }
    return n >= 2;
}

void Schreibtisch::fuehreZusammen(const QSet<QString>& ids) {
    QStringList geordnet;
    for (const Textblatt& b : listenreihe(blaetter_))
        if (ids.contains(b.id)) geordnet << b.id;
    QPointer<Schreibtisch> selbst(this);
    nachSichern([selbst, geordnet] {
        if (!selbst || geordnet.size() < 2) return;
        Schreibtisch& t = *selbst;
        t.merkeAnfangAller();
        const QString titel = t.titel(geordnet.front());
        const std::optional<Markenstelle> m = t.marke();
        Bibliothek* bib = &t.bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        auto w = std::make_shared<std::optional<Blattwechsel>>();
        t.imBibliotheksfaden(
            [bib, geordnet, satz, w] {
                aufbauVersuche(*satz, [&] { *w = bib->fuehreZusammen(geordnet, QDateTime::currentDateTime()); });
            },
            [selbst, geordnet, titel, m, satz, w] {
                if (!selbst) return;
                Schreibtisch& t = *selbst;
                if (*satz) {
                    t.fehler(**satz);
                    t.lade();
                    return;
                }
                if (!*w) {
                    t.lade();
                    return;
                }
                // where the caret goes: behind the texts joined before its sheet
                std::optional<int> versatz;
                if (m) {
                    const qsizetype k = geordnet.indexOf(m->blatt);
                    if (k >= 0) {
                        QStringList davor;
                        for (qsizetype j = 0; j < k; ++j)
                            for (const Textblatt& b : (*w)->vorher)
                                if (b.id == geordnet[j]) davor << aufbauFlaeche(b.markdown);
                        const QString vorn = ohneZeilenendeAmSchluss(zusammengefuehrt(davor));
                        versatz = vorn.isEmpty() ? 0 : int(vorn.size()) + 2;
                    }
                }
                const QString erstes = geordnet.front();
                t.nachTextwechsel(**w, [selbst, erstes, m, versatz](bool ok) {
                    if (!selbst || !ok) return;
                    Schreibtisch& t = *selbst;
                    if (t.auswahl_ != QSet<QString>{erstes}) {
                        t.auswahl_ = {erstes};
                        emit t.auswahlGeaendert();
                    }
                    t.waehleGueltig(erstes);
                    t.zeigeGewaehltesFeld();
                    if (m && versatz) t.setzeMarke(erstes, m->von + *versatz, m->laenge, false);
                });
                const qsizetype weitere = geordnet.size() - 1;
                const QString anzahl = weitere == 1 ? QStringLiteral("1 weiteres Blatt")
                                                    : QString::number(weitere) + QStringLiteral(" weitere Blätter");
                t.zeigeWiderrufen(Widerrufauftrag{**w, titel, erstes, false, m},
                                  aufbauInZeichen(titel) + QStringLiteral(" und ") + anzahl + QStringLiteral(" zusammengeführt."),
                                  std::nullopt);
            });
    });
}

void Schreibtisch::teile(const QString& id, qint64 stelle) {
    QPointer<Schreibtisch> selbst(this);
    nachSichern([selbst, id, stelle] {
        if (!selbst) return;
        Schreibtisch& t = *selbst;
        const Textblatt* b = t.finde(id);
        if (!b) return;
        t.merkeAnfangAller();
        const QString titel = t.titel(id);
        const std::optional<Markenstelle> m = t.marke();
        const QString sprache = t.sprache();
        const QString gespeichert = b->markdown;
        // the field's text when it is the one shown, else the stored one;
        // turning it back into Markdown is done off the interface thread
        std::optional<std::pair<QString, std::vector<Rechenkern::Beleg>>> feldtext;
        if (Feldzugang* f = t.steuerung_->gezeigt(); f && f->blatt() == id)
            feldtext = std::make_pair(f->letzterText(), f->belege());
        const std::uint32_t bei = std::uint32_t(std::clamp<qint64>(stelle, 0, 4294967295LL));
        Bibliothek* bib = &t.bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        auto teilung = std::make_shared<std::optional<Bibliothek::Teilung>>();
        t.imBibliotheksfaden(
            [bib, id, gespeichert, feldtext, sprache, bei, satz, teilung] {
                aufbauVersuche(*satz, [&] {
                    Rechenkern::Belegtext bt;
                    if (feldtext) {
                        bt.text = feldtext->first.toStdString();
                        bt.belege = feldtext->second;
                    } else {
                        bt = Rechenkern::liesBelege(gespeichert.toStdString());
                    }
                    const std::string s = sprache.toStdString();
                    const QString md = aufbauText(Rechenkern::schreibeBelege(bt.text, bt.belege, s));
                    const QDateTime jetzt = QDateTime::currentDateTime();
                    if (md != gespeichert) bib->sichere(BlattId(id), md, jetzt);
                    const std::uint32_t stelleImMd = Rechenkern::markdownStelle(bt.text, bt.belege, bei, s);
                    *teilung = bib->teile(id, stelleImMd, jetzt);
                });
            },
            [selbst, id, titel, m, satz, teilung] {
                if (!selbst) return;
                Schreibtisch& t = *selbst;
                if (*satz) {
                    t.fehler(**satz);
                    t.lade();
                    return;
                }
                if (!*teilung) {
                    t.lade();
                    return;
                }
                const QString neu = (*teilung)->neu.id;
                t.nachTextwechsel((*teilung)->wechsel, [selbst, neu](bool ok) {
                    if (!selbst || !ok) return;
                    selbst->waehleGueltig(neu);
                    selbst->zeigeGewaehltesFeld();
                    selbst->setzeMarke(neu, 0, 0, false);
                });
                t.zeigeWiderrufen(Widerrufauftrag{(*teilung)->wechsel, titel, id, false, m},
                                  aufbauInZeichen(titel) + QStringLiteral(" geteilt."), std::nullopt);
            });
    });
}

// ---- Deleting sheets and sections, closing sections

void Schreibtisch::loesche(const QSet<QString>& ids) {
    QPointer<Schreibtisch> selbst(this);
    nachSichern([selbst, ids] {
        if (!selbst) return;
        Schreibtisch& t = *selbst;
        QStringList betroffen;
        for (const Textblatt& b : t.blaetter_)
            if (ids.contains(b.id)) betroffen << b.id;
        if (betroffen.isEmpty()) return;
        t.merkeAnfangAller();
        const QString titel = t.titel(betroffen.front());
        const std::optional<Markenstelle> m = t.marke();
        // the sheet selected afterwards: the next shown one after the
        // selected sheet, else the nearest shown one before it
        std::optional<QString> danach = t.gewaehlt_;
        if (t.gewaehlt_ && betroffen.contains(*t.gewaehlt_)) {
            danach.reset();
            const QStringList reihe = kennungen(listenreihe(t.blaetter_));
            const qsizetype i = reihe.indexOf(*t.gewaehlt_);
            auto geht = [&](const QString& x) { return !betroffen.contains(x) && t.angezeigt(x); };
            for (qsizetype j = i + 1; j < reihe.size() && !danach; ++j)
                if (geht(reihe[j])) danach = reihe[j];
            for (qsizetype j = i - 1; j >= 0 && !danach; --j)
                if (geht(reihe[j])) danach = reihe[j];
        }
        const QString zeigen = t.gewaehlt_ && betroffen.contains(*t.gewaehlt_) ? *t.gewaehlt_ : betroffen.front();
        Bibliothek* bib = &t.bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        auto w = std::make_shared<Blattwechsel>();
        t.imBibliotheksfaden(
            [bib, betroffen, satz, w] {
                aufbauVersuche(*satz, [&] {
                    BlattIds liste;
                    for (const QString& id : betroffen) liste.push_back(BlattId(id));
                    *w = bib->loesche(liste, QDateTime::currentDateTime());
                });
            },
            [selbst, betroffen, titel, m, danach, zeigen, satz, w] {
                if (!selbst) return;
                Schreibtisch& t = *selbst;
                if (*satz) {
                    t.fehler(**satz);
                    t.lade();
                    return;
                }
                t.nachTextwechsel(*w, [selbst, danach](bool ok) {
                    if (!selbst || !ok) return;
                    selbst->waehleGueltig(danach);
                    selbst->zeigeGewaehltesFeld();
                });
                const QString text = betroffen.size() == 1
                                         ? QStringLiteral("Blatt ") + aufbauInZeichen(titel) + QStringLiteral(" gelöscht.")
                                         : QString::number(betroffen.size()) + QStringLiteral(" Blätter gelöscht.");
                t.zeigeWiderrufen(Widerrufauftrag{*w, titel, zeigen, true, m}, text,
                                  QStringLiteral("Blatt in den Papierkorb"));
            });
    });
}

void Schreibtisch::loescheBereich(const QString& id) {
    const Bereich* gefunden = nullptr;
    for (const Bereich& b : bereiche_)
        if (b.id == id) gefunden = &b;
    if (!gefunden) return;
    const QString name = gefunden->name;
    QPointer<Schreibtisch> selbst(this);
    sichereAlles([selbst, id, name](bool) {
        if (!selbst) return;
        Bibliothek* bib = &selbst->bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        selbst->imBibliotheksfaden(
            [bib, id, satz] { aufbauVersuche(*satz, [&] { bib->loescheBereich(id, QDateTime::currentDateTime()); }); },
            [selbst, id, name, satz] {
                if (!selbst) return;
                Schreibtisch& t = *selbst;
                if (*satz) {
                    t.fehler(**satz);
                    return;
                }
                t.lade();
                Schreibhinweis h;
                h.text = QStringLiteral("Bereich ") + aufbauInZeichen(name) + QStringLiteral(" gelöscht.");
                h.knopf = QStringLiteral("Widerrufen");
                h.projekt = t.projekt_ ? std::optional<QString>(t.projekt_->id) : std::nullopt;
                h.tun = [selbst, id] {
                    if (!selbst) return;
                    Bibliothek* bib = &selbst->bibliothek_;
                    auto satz = std::make_shared<std::optional<QString>>();
                    selbst->imBibliotheksfaden(
                        [bib, id, satz] { aufbauVersuche(*satz, [&] { bib->stelleBereichWiederHer(id); }); },
                        [selbst, satz] {
                            if (!selbst) return;
                            if (*satz)
                                selbst->fehler(**satz);
                            else
                                selbst->lade();
                        });
                };
                t.zeigeHinweis(std::move(h));
            });
    });
}

void Schreibtisch::schliesseAb(const QString& id, bool abgeschlossen) {
    const Bereich* gefunden = nullptr;
    for (const Bereich& b : bereiche_)
        if (b.id == id) gefunden = &b;
    if (!gefunden || gefunden->abgeschlossen == abgeschlossen) return;
    const QString name = gefunden->name;
    QPointer<Schreibtisch> selbst(this);
    sichereAlles([selbst, id, name, abgeschlossen](bool) {
        if (!selbst) return;
        Bibliothek* bib = &selbst->bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        selbst->imBibliotheksfaden(
            [bib, id, abgeschlossen, satz] { aufbauVersuche(*satz, [&] { bib->schliesseAb(id, abgeschlossen); }); },
            [selbst, id, name, abgeschlossen, satz] {
                if (!selbst) return;
                Schreibtisch& t = *selbst;
                if (*satz) {
                    t.fehler(**satz);
                    return;
                }
                const bool warZu = t.zu_.contains(id);
                if (!abgeschlossen) {
                    t.lade();
                    return;
                }
                QSet<QString> zu = t.zu_;
                zu.insert(id);
                t.setzeZu(zu);
                t.lade();
                Schreibhinweis h;
                h.text = QStringLiteral("Bereich ") + aufbauInZeichen(name) + QStringLiteral(" abgeschlossen.");
                h.knopf = QStringLiteral("Widerrufen");
                h.projekt = t.projekt_ ? std::optional<QString>(t.projekt_->id) : std::nullopt;
                h.tun = [selbst, id, warZu] {
                    if (!selbst) return;
                    bool zu = false;
                    for (const Bereich& b : selbst->bereiche_)
                        if (b.id == id) zu = b.abgeschlossen;
                    if (!zu) return;
                    Bibliothek* bib = &selbst->bibliothek_;
                    auto satz = std::make_shared<std::optional<QString>>();
                    selbst->imBibliotheksfaden(
                        [bib, id, satz] { aufbauVersuche(*satz, [&] { bib->schliesseAb(id, false); }); },
                        [selbst, id, warZu, satz] {
                            if (!selbst) return;
                            if (*satz) {
                                selbst->fehler(**satz);
                                return;
                            }
                            if (!warZu) {
                                QSet<QString> zu = selbst->zu_;
                                zu.remove(id);
                                selbst->setzeZu(zu);
                            }
                            selbst->lade();
                        });
                };
                t.zeigeHinweis(std::move(h));
            });
    });
}

// ---- Moving and material

bool Schreibtisch::kann(Rechenkern::Richtung richtung, const QString& id) const {
    const auto it = ziele_.constFind(id);
    if (it == ziele_.constEnd()) return false;
    return richtung == Rechenkern::Richtung::oben ? it->oben.has_value() : it->unten.has_value();
}

void Schreibtisch::verschiebe(const QString& id, Rechenkern::Richtung richtung) {
    QPointer<Schreibtisch> selbst(this);
    nachSichern([selbst, id, richtung] {
        if (!selbst) return;
        Schreibtisch& t = *selbst;
        const Textblatt* b = t.finde(id);
        if (!b) return;
        const auto it = t.ziele_.constFind(id);
        if (it == t.ziele_.constEnd()) return;
        const std::optional<Rechenkern::Verschiebung> ziel = richtung == Rechenkern::Richtung::oben ? it->oben : it->unten;
        if (!ziel) return;
        const QStringList ids = t.gruppe(id).mid(0, qsizetype(std::max<std::uint32_t>(ziel->anzahl, 1)));
        const std::optional<QString> vor =
            ziel->vorBlatt ? std::optional<QString>(aufbauText(*ziel->vorBlatt)) : std::nullopt;
        t.bewege(ids, vor, b->bereichId, b->lage);
    });
}

void Schreibtisch::lege(const QString& id, Lage lage) {
    QPointer<Schreibtisch> selbst(this);
    nachSichern([selbst, id, lage] {
        if (!selbst) return;
        const Textblatt* b = selbst->finde(id);
        if (!b || b->lage == lage) return;
        selbst->bewege(selbst->gruppe(id), std::nullopt, b->bereichId, lage);
    });
}

void Schreibtisch::bewege(const QStringList& ids, const std::optional<QString>& vor, const std::optional<QString>& bereich,
                          Lage lage) {
    if (ids.isEmpty()) return;
    const Textblatt* erstes = finde(ids.front());
    if (!erstes) return;
    const Lage alteLage = erstes->lage;
    merkeAnfangAller();
    const QString titel = this->titel(ids.front());
    Bibliothek* bib = &bibliothek_;
    auto satz = std::make_shared<std::optional<QString>>();
    auto w = std::make_shared<Blattwechsel>();
    QPointer<Schreibtisch> selbst(this);
    imBibliotheksfaden(
        [bib, ids, vor, bereich, lage, satz, w] {
            aufbauVersuche(*satz, [&] { *w = bib->verschiebe(ids, vor, bereich, lage); });
        },
        [selbst, ids, lage, alteLage, titel, satz, w] {
            if (!selbst) return;
            Schreibtisch& t = *selbst;
            if (*satz) {
                t.fehler(**satz);
                t.lade();
                return;
            }
            if (w->vorher == w->nachher) return;
            QString text;
            if (lage == alteLage) {
                if (ids.size() == 1) {
                    text = aufbauInZeichen(titel) + QStringLiteral(" verschoben.");
                } else {
                    const qsizetype n = ids.size() - 1;
                    text = aufbauInZeichen(titel) + QStringLiteral(" und ") +
                           (n == 1 ? QStringLiteral("1 Blatt") : QString::number(n) + QStringLiteral(" Blätter")) +
                           QStringLiteral(" darunter verschoben.");
                }
            } else {
                text = aufbauInZeichen(titel) + QStringLiteral(" liegt jetzt ") + lagetext(lage) + QLatin1Char('.');
            }
            t.lade();
            t.zeigeWiderrufen(Widerrufauftrag{*w, titel, ids.front(), false, std::nullopt}, text, std::nullopt);
        });
}

void Schreibtisch::verschiebeInBereich(const QSet<QString>& ids, const QString& bereich) {
    QPointer<Schreibtisch> selbst(this);
    nachSichern([selbst, ids, bereich] {
        if (!selbst) return;
        Schreibtisch& t = *selbst;
        std::optional<QString> name;
        for (const Bereich& b : t.bereiche_)
            if (b.id == bereich) name = b.name;
        if (!name) return;
        QSet<QString> weit;
        for (const QString& id : ids)
            for (const QString& g : t.gruppe(id)) weit.insert(g);
        QStringList ziehen;
        for (const Textblatt& b : t.blaetter_)
            if (weit.contains(b.id) && b.bereichId != bereich) ziehen << b.id;
        if (ziehen.isEmpty()) {
            const QString text = ids.size() == 1 ? aufbauInZeichen(t.titel(*ids.begin())) + QStringLiteral(" liegt schon in ") +
                                                       aufbauInZeichen(*name) + QLatin1Char('.')
                                                 : QStringLiteral("Diese Blätter liegen schon in ") + aufbauInZeichen(*name) +
                                                       QLatin1Char('.');
            t.zeigeHinweis(Schreibhinweis{text, {}, {}, t.projekt_ ? std::optional<QString>(t.projekt_->id) : std::nullopt, {}});
            return;
        }
        t.merkeAnfangAller();
        const QString titel = t.titel(ziehen.front());
        const QSet<QString> vorher = t.auswahl_;
        Bibliothek* bib = &t.bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        auto w = std::make_shared<Blattwechsel>();
        t.imBibliotheksfaden(
            [bib, ziehen, bereich, satz, w] { aufbauVersuche(*satz, [&] { *w = bib->verschiebe(ziehen, bereich); }); },
            [selbst, ziehen, name, titel, vorher, satz, w] {
                if (!selbst) return;
                Schreibtisch& t = *selbst;
                if (*satz) {
                    t.fehler(**satz);
                    t.lade();
                    return;
                }
                t.lade([selbst, ziehen, vorher](bool ok) {
                    if (selbst && ok) selbst->zeigeAbschnitte(ziehen, vorher);
                });
                const QString text = ziehen.size() == 1
                                         ? aufbauInZeichen(titel) + QStringLiteral(" liegt jetzt in ") + aufbauInZeichen(*name) +
                                               QLatin1Char('.')
                                         : QString::number(ziehen.size()) + QStringLiteral(" Blätter liegen jetzt in ") +
                                               aufbauInZeichen(*name) + QLatin1Char('.');
                t.zeigeWiderrufen(Widerrufauftrag{*w, titel, ziehen.front(), false, std::nullopt}, text, std::nullopt);
            });
    });
}

void Schreibtisch::setzeMaterial(const QSet<QString>& ids, bool material) {
    QStringList betroffen;
    for (const Textblatt& b : blaetter_)
        if (ids.contains(b.id) && b.istMaterial() != material) betroffen << b.id;
    QPointer<Schreibtisch> selbst(this);
    nachSichern([selbst, betroffen, material] {
        if (!selbst || betroffen.isEmpty()) return;
        Schreibtisch& t = *selbst;
        t.merkeAnfangAller();
        const QString titel = t.titel(betroffen.front());
        const QSet<QString> vorher = t.auswahl_;
        Bibliothek* bib = &t.bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        auto w = std::make_shared<Blattwechsel>();
        t.imBibliotheksfaden(
            [bib, betroffen, material, satz, w] {
                aufbauVersuche(*satz, [&] { *w = bib->setzeMaterial(betroffen, material); });
            },
            [selbst, betroffen, material, titel, vorher, satz, w] {
                if (!selbst) return;
                Schreibtisch& t = *selbst;
                if (*satz) {
                    t.fehler(**satz);
                    t.lade();
                    return;
                }
                t.lade([selbst, betroffen, vorher](bool ok) {
                    if (selbst && ok) selbst->zeigeAbschnitte(betroffen, vorher);
                });
                const QString text =
                    betroffen.size() == 1
                        ? aufbauInZeichen(titel) + QStringLiteral(" ist jetzt ein ") +
                              (material ? QStringLiteral("Materialblatt") : QStringLiteral("Textblatt")) + QLatin1Char('.')
                        : QString::number(betroffen.size()) + QStringLiteral(" Blätter sind jetzt ") +
                              (material ? QStringLiteral("Materialblätter") : QStringLiteral("Textblätter")) +
                              QLatin1Char('.');
                t.zeigeWiderrufen(Widerrufauftrag{*w, titel, betroffen.front(), false, std::nullopt}, text, std::nullopt);
            });
    });
}

// ---- One keyword for several sheets

void Schreibtisch::vergibAllen(const QString& schlagwort, const QStringList& blaetter, std::function<void(bool)> dann) {
    auto melde = [dann](bool ja) {
        if (dann) dann(ja);
    };
    if (ladenGescheitert_) {
        lade();
        melde(false);
        return;
    }
    QPointer<Schreibtisch> selbst(this);
    sichereAlles([selbst, schlagwort, blaetter, melde](bool ok) {
        if (!selbst) return;
        if (!ok || blaetter.isEmpty()) {
            melde(false);
            return;
        }
        Bibliothek* bib = &selbst->bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        auto leer = std::make_shared<bool>(false);
        auto w = std::make_shared<Blattwechsel>();
        selbst->imBibliotheksfaden(
            [bib, schlagwort, blaetter, satz, leer, w] {
                try {
                    *w = bib->schlagwortFuerAlle(schlagwort, blaetter);
                } catch (const LeeresSchlagwort&) {
                    *leer = true;
                } catch (const Kernfehler& f) {
                    *satz = f.meldung();
                } catch (const std::exception&) {
                    *satz = aufbauBibliothekSatz;
                }
            },
            [selbst, schlagwort, blaetter, melde, satz, leer, w] {
                if (!selbst) return;
                Schreibtisch& t = *selbst;
                if (*leer) {
                    melde(false);
                    return;
                }
                if (*satz) {
                    t.fehler(**satz);
                    melde(false);
                    return;
                }
                t.ladeSchlagwoerter();
                std::optional<QString> neu;
                if (!w->schlagwortwechsel.empty()) {
                    const Schlagwortwechsel& s = w->schlagwortwechsel.front();
                    for (const QString& n : s.nachher)
                        if (!s.vorher.contains(n)) {
                            neu = n;
                            break;
                        }
                }
                const qsizetype n = blaetter.size();
                const QString titel = t.titel(blaetter.front());
                const std::optional<QString> projekt = t.projekt_ ? std::optional<QString>(t.projekt_->id) : std::nullopt;
                if (neu) {
                    const QString text = n == 1 ? aufbauInZeichen(titel) + QStringLiteral(" trägt jetzt ") + aufbauInZeichen(*neu) +
                                                      QLatin1Char('.')
                                                : QString::number(n) + QStringLiteral(" Blätter tragen jetzt ") +
                                                      aufbauInZeichen(*neu) + QLatin1Char('.');
                    t.zeigeWiderrufen(Widerrufauftrag{*w, titel, blaetter.front(), false, std::nullopt}, text, std::nullopt);
                } else {
                    const QString text = n == 1 ? aufbauInZeichen(titel) + QStringLiteral(" trägt ") + aufbauInZeichen(schlagwort) +
                                                      QStringLiteral(" schon.")
                                                : QStringLiteral("Diese ") + QString::number(n) +
                                                      QStringLiteral(" Blätter tragen ") + aufbauInZeichen(schlagwort) +
                                                      QStringLiteral(" schon.");
                    t.zeigeHinweis(Schreibhinweis{text, {}, {}, projekt, {}});
                }
                melde(true);
            });
    });
}

// ---- Versions

std::optional<QString> Schreibtisch::markdown(const QString& blatt) {
    ziehNach();
    if (const auto o = offen_.constFind(blatt); o != offen_.constEnd())
        return aufbauText(Rechenkern::schreibeBelege(o->text.toStdString(), o->belege, sprache().toStdString()));
    if (const Textblatt* b = finde(blatt)) return b->markdown;
    return std::nullopt;
}

void Schreibtisch::fassungen(const QString& blatt, std::function<void(std::vector<Blattfassung>)> dann) {
    Bibliothek* bib = &bibliothek_;
    auto satz = std::make_shared<std::optional<QString>>();
    auto liste = std::make_shared<std::vector<Blattfassung>>();
    imBibliotheksfaden([bib, blatt, satz, liste] { aufbauVersuche(*satz, [&] { *liste = bib->fassungen(blatt); }); },
                       [this, satz, liste, dann] {
                           if (*satz) fehler(**satz);
                           if (dann) dann(*satz ? std::vector<Blattfassung>{} : *liste);
                       });
}

void Schreibtisch::sichereFassung(const QString& blatt) {
    QPointer<Schreibtisch> selbst(this);
    nachSichern([selbst, blatt] {
        if (!selbst) return;
        Bibliothek* bib = &selbst->bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        selbst->imBibliotheksfaden(
            [bib, blatt, satz] { aufbauVersuche(*satz, [&] { bib->sichereFassung(blatt, QDateTime::currentDateTime()); }); },
            [selbst, satz] {
                if (!selbst) return;
                if (*satz) {
                    selbst->fehler(**satz);
                    return;
                }
                ++selbst->fassungsstand_;
                emit selbst->fassungenGeaendert();
                selbst->zeigeHinweis(Schreibhinweis{QStringLiteral("Fassung gesichert."), {}, {},
                                                    selbst->projekt_ ? std::optional<QString>(selbst->projekt_->id)
                                                                     : std::nullopt,
                                                    {}});
            });
    });
}

void Schreibtisch::holeZurueck(const Blattfassung& fassung) {
    QPointer<Schreibtisch> selbst(this);
    nachSichern([selbst, fassung] {
        if (!selbst) return;
        Bibliothek* bib = &selbst->bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        auto w = std::make_shared<Blattwechsel>();
        selbst->imBibliotheksfaden(
            [bib, fassung, satz, w] {
                aufbauVersuche(*satz, [&] { *w = bib->holeZurueck(fassung.id, QDateTime::currentDateTime()); });
            },
            [selbst, fassung, satz, w] {
                if (!selbst) return;
                Schreibtisch& t = *selbst;
                if (*satz) {
                    t.fehler(**satz);
                    t.lade();
                    return;
                }
                ++t.fassungsstand_;
                emit t.fassungenGeaendert();
                const QString titel = t.titel(fassung.blatt);
                const bool gezeigt = t.gewaehlt_ == fassung.blatt;
                t.nachTextwechsel(*w, [selbst, gezeigt](bool ok) {
                    if (selbst && ok && gezeigt) selbst->zeigeGewaehltesFeld();
                });
                t.zeigeWiderrufen(Widerrufauftrag{*w, titel, fassung.blatt, false, std::nullopt},
                                  QStringLiteral("Frühere Fassung zurückgeholt."), QStringLiteral("Zurückholen"));
            });
    });
}

// ---- Documents placed into the work

void Schreibtisch::fuegeAn(const QString& text, const QString& blatt) {
    if (!projekt_) return;
    if (!finde(blatt)) {
        fehler(BlattFehlt().meldung());
        return;
    }
    QPointer<Schreibtisch> selbst(this);
    sichereAlles([selbst, text, blatt](bool ok) {
        if (!selbst || !ok) return;
        Schreibtisch& t = *selbst;
        const Textblatt* b = t.finde(blatt);
        if (!b) {
            t.fehler(BlattFehlt().meldung());
            return;
        }
        const Textblatt vorher = *b;
        const QString md = ohneZeilenendeAmSchluss(vorher.markdown) + QStringLiteral("\n\n") + text;
        const QDateTime jetzt = QDateTime::currentDateTime();
        Bibliothek* bib = &t.bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        t.imBibliotheksfaden([bib, blatt, md, jetzt, satz] { aufbauVersuche(*satz, [&] { bib->sichere(BlattId(blatt), md, jetzt); }); },
                             [selbst, vorher, md, jetzt, satz] {
                                 if (!selbst) return;
                                 if (*satz) {
                                     selbst->fehler(**satz);
                                     return;
                                 }
                                 Textblatt nachher = vorher;
                                 nachher.markdown = md;
                                 nachher.geaendert = jetzt;
                                 Blattwechsel w;
                                 w.vorher = {vorher};
                                 w.nachher = {nachher};
                                 const QString id = vorher.id;
                                 selbst->nachTextwechsel(w, [selbst, id](bool ok) {
                                     if (!selbst || !ok) return;
                                     selbst->setzeVerzeichnis(false, false);
                                     selbst->waehleGueltig(id);
                                 });
                             });
    });
}

void Schreibtisch::legeInsMaterial(const QString& markdown, const std::optional<QString>& ziel, const QString& ueberschrift,
                                   const std::optional<KIVermerk>& vermerk, std::function<void(std::optional<QString>)> dann) {
    auto melde = [dann](std::optional<QString> id) {
        if (dann) dann(id);
    };
    std::vector<const Textblatt*> material;
    for (const Textblatt& b : blaetter_)
        if (b.lage == Lage::ablage) material.push_back(&b);
    auto istMaterial = [&](const QString& id) {
        return std::any_of(material.begin(), material.end(), [&](const Textblatt* b) { return b->id == id; });
    };
    std::optional<QString> wahl = ziel;
    if (!wahl && zuletztMaterial_ && istMaterial(*zuletztMaterial_)) wahl = zuletztMaterial_;
    if (!wahl) {
        const Textblatt* juengstes = nullptr;
        for (const Textblatt* b : material)
            if (!juengstes || b->geaendert > juengstes->geaendert) juengstes = b;
        if (juengstes) wahl = juengstes->id;
    }
    if (!projekt_) {
        melde(std::nullopt);
        return;
    }
    const bool neues = !wahl || *wahl == QLatin1String("neues-material");
    if (!neues && !istMaterial(*wahl)) {
        melde(std::nullopt);
        return;
    }
    if (ladenGescheitert_) {
        lade();
        melde(std::nullopt);
        return;
    }
    const QString projekt = projekt_->id;
    QPointer<Schreibtisch> selbst(this);
    sichereAlles([selbst, projekt, markdown, wahl, neues, ueberschrift, vermerk, melde](bool ok) {
        if (!selbst) return;
        if (!ok) {
            melde(std::nullopt);
            return;
        }
        Bibliothek* bib = &selbst->bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        auto w = std::make_shared<Blattwechsel>();
        auto id = std::make_shared<QString>();
        selbst->imBibliotheksfaden(
            [bib, projekt, markdown, wahl, neues, ueberschrift, vermerk, satz, w, id] {
                aufbauVersuche(*satz, [&] {
                    const QDateTime jetzt = QDateTime::currentDateTime();
                    if (neues) {
                        Materialanlage a = bib->legeMaterialAn(
                            projekt, QStringLiteral("# ") + ueberschrift + QStringLiteral("\n\n") + markdown, jetzt, vermerk);
                        *id = a.neu.id;
                        *w = std::move(a.wechsel);
                    } else {
                        *w = bib->haengeAn(*wahl, markdown, jetzt);
                        *id = *wahl;
                    }
                });
            },
            [selbst, melde, satz, w, id] {
                if (!selbst) return;
                Schreibtisch& t = *selbst;
                if (*satz) {
                    t.fehler(**satz);
                    t.lade();
                    melde(std::nullopt);
                    return;
                }
                t.zuletztMaterial_ = *id;
                const QString blatt = *id;
                t.nachTextwechsel(*w, [selbst, blatt, w, melde](bool ok) {
                    if (!selbst) return;
                    Schreibtisch& t = *selbst;
                    if (ok) t.waehleGueltig(std::nullopt);
                    const QString titel = t.titel(blatt);
                    t.zeigeWiderrufen(Widerrufauftrag{*w, titel, blatt, false, std::nullopt},
                                      QStringLiteral("In ") + aufbauInZeichen(titel) + QStringLiteral(" gelegt."), std::nullopt);
                    melde(blatt);
                });
            });
    });
}

void Schreibtisch::beginneMitGliederung() {
    if (ladenGescheitert_) {
        lade();
        return;
    }
    if (!projekt_ || !blaetter_.empty()) return;
    const QString projekt = projekt_->id;
    Bibliothek* bib = &bibliothek_;
    auto satz = std::make_shared<std::optional<QString>>();
    auto nichtLeer = std::make_shared<bool>(false);
    auto neu = std::make_shared<std::vector<Textblatt>>();
    imBibliotheksfaden(
        [bib, projekt, satz, nichtLeer, neu] {
            try {
                *neu = bib->beginneMitGliederung(projekt, QDateTime::currentDateTime());
            } catch (const TextNichtLeer&) {
                *nichtLeer = true;
            } catch (const Kernfehler& f) {
                *satz = f.meldung();
            } catch (const std::exception&) {
                *satz = aufbauBibliothekSatz;
            }
        },
        [this, satz, nichtLeer, neu] {
            if (*nichtLeer) {
                fehler(QStringLiteral("Mit der Gliederung beginnt nur ein Text ohne jedes Blatt, auch ohne gelöschte. "
                                      "Beginn leer und leg die Blätter selbst an."));
                lade();
                return;
            }
            if (*satz) {
                fehler(**satz);
                return;
            }
            const std::optional<QString> erstes = neu->empty() ? std::nullopt : std::optional<QString>(neu->front().id);
            QPointer<Schreibtisch> selbst(this);
            lade([selbst, erstes](bool ok) {
                if (selbst && ok) selbst->waehleGueltig(erstes);
            });
        });
}

// ---- Citations written as plain text

void Schreibtisch::pruefeBelegtext() {
    auto setze = [this](const std::optional<Belegtext>& neu) {
        if (neu == belegtext_) return;
        belegtext_ = neu;
        emit belegtextGeaendert();
    };
    if (!projekt_) {
        setze(std::nullopt);
        return;
    }
    const QString projekt = projekt_->id;
    QPointer<Schreibtisch> selbst(this);
    sichereAlles([selbst, projekt, setze](bool ok) {
        if (!selbst) return;
        if (!ok) {
            setze(std::nullopt);
            return;
        }
        Bibliothek* bib = &selbst->bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        auto v = std::make_shared<Belegvorschau>();
        selbst->imBibliotheksfaden([bib, projekt, satz, v] { aufbauVersuche(*satz, [&] { *v = bib->belegvorschau(projekt); }); },
                                   [selbst, projekt, setze, satz, v] {
                                       if (!selbst || selbst->projektId() != projekt) return;
                                       if (*satz)
                                           setze(std::nullopt);
                                       else
                                           setze(Belegtext{projekt, v->verknuepfbar, v->offen});
                                   });
    });
}

void Schreibtisch::erkenneBelege(bool still) {
    if (!projekt_) return;
    const QString projekt = projekt_->id;
    QPointer<Schreibtisch> selbst(this);
    nachSichern([selbst, projekt, still] {
        if (!selbst) return;
        Bibliothek* bib = &selbst->bibliothek_;
        auto satz = std::make_shared<std::optional<QString>>();
        auto v = std::make_shared<Belegverknuepfung>();
        selbst->imBibliotheksfaden(
            [bib, projekt, satz, v] {
                aufbauVersuche(*satz, [&] { *v = bib->verknuepfeBelege(projekt, QDateTime::currentDateTime()); });
            },
            [selbst, projekt, still, satz, v] {
                if (!selbst || selbst->projektId() != projekt) return;
                Schreibtisch& t = *selbst;
                if (*satz) {
                    t.fehler(**satz);
                    t.lade();
                    return;
                }
                const Belegtext neu{projekt, 0, v->offen};
                if (t.belegtext_ != neu) {
                    t.belegtext_ = neu;
                    emit t.belegtextGeaendert();
                }
                QString ohneQuelle;
                if (!v->offen.isEmpty())
                    ohneQuelle = QLatin1Char(' ') +
                                 (v->offen.size() == 1 ? QStringLiteral("Eine Stelle fand")
                                                       : QString::number(v->offen.size()) + QStringLiteral(" Stellen fanden")) +
                                 QStringLiteral(" keine Quelle, sie stehen unter „Literatur“.");
                std::optional<QString> erstes;
                for (const Textblatt& n : v->wechsel.nachher) {
                    for (const Textblatt& a : v->wechsel.vorher)
                        if (a.id == n.id && a.markdown != n.markdown) erstes = n.id;
                    if (erstes) break;
                }
                if (v->verknuepft < 1 || !erstes) {
                    if (still) return;
                    const QString text = v->offen.isEmpty()
                                             ? QStringLiteral("Im Text steht kein Beleg, der noch nicht verknüpft ist.")
                                             : QStringLiteral("Kein Beleg verknüpft.") + ohneQuelle;
                    t.zeigeHinweis(Schreibhinweis{text, {}, {}, projekt, {}});
                    return;
                }
                QString fussnoten;
                if (v->ausFussnoten >= 1) {
                    Vorgaben::setze(QStringLiteral("belegeInFussnoten.") + projekt, true);
                    if (v->verknuepft == 1)
                        fussnoten = QStringLiteral(" Er stand in einer Fußnote; so setzt ihn auch die Abgabe.");
                    else if (v->ausFussnoten >= v->verknuepft)
                        fussnoten = QStringLiteral(" Sie standen in Fußnoten; so setzt sie auch die Abgabe.");
                    else
                        fussnoten = QLatin1Char(' ') +
                                    (v->ausFussnoten == 1 ? QStringLiteral("Einer davon stand in einer Fußnote")
                                                          : QString::number(v->ausFussnoten) +
                                                                QStringLiteral(" davon standen in Fußnoten")) +
                                    QStringLiteral("; darum setzt die Abgabe Belege in Fußnoten.");
                }
                QString stil;
                if (v->ausNummern >= 1 && t.rueckrufe_.aufNummernstil)
                    if (const auto titel = t.rueckrufe_.aufNummernstil())
                        stil = QStringLiteral(" Die Arbeit belegt mit Nummern; darum steht der Zitierstil jetzt auf ") +
                               *titel + QLatin1Char('.');
                const std::optional<QString> vorher = t.gewaehlt_;
                t.nachTextwechsel(v->wechsel, [selbst, vorher](bool ok) {
                    if (!selbst || !ok) return;
                    selbst->waehleGueltig(vorher);
                    selbst->zeigeGewaehltesFeld();
                });
                const QString text = (v->verknuepft == 1 ? QStringLiteral("Ein Beleg")
                                                         : QString::number(v->verknuepft) + QStringLiteral(" Belege")) +
                                     QStringLiteral(" mit deinen Quellen verknüpft.") + fussnoten + stil + ohneQuelle;
                t.zeigeWiderrufen(Widerrufauftrag{v->wechsel, t.titel(*erstes), *erstes, false, std::nullopt}, text,
                                  QStringLiteral("Belege erkennen"));
            });
    });
}
