// The desk's sheet list: the sidebar's multiple selection and collapsed
// groups, the filter with its summary line, keywords, colours and the
// responsible person; find and replace across the sheets; the table of
// contents.
//
// Counting a term over all sheets runs on copies of their texts on the
// kernel pool and counts only while term and options are still the ones it
// was started for. A key recounts the edited sheet alone, and there only the
// lines that changed: a hit never spans a line break, so the hits of the
// other lines only shift.
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "LesewerftKern/Belege/Verweise.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Literatur/Filterzeile.hpp"

#include <memory>

using namespace LesewerftKern;
using LesewerftKern::Textsuche::Treffer;

namespace {

const QString sucheBibliothekSatz = QStringLiteral("Die Bibliothek ließ sich nicht lesen oder speichern.");
const QString pseudoLiteratur = QStringLiteral("literatur");
const QString pseudoInhalt = QStringLiteral("inhaltsverzeichnis");

template <class F>
void sucheVersuche(std::optional<QString>& satz, F&& f) {
    try {
        f();
    } catch (const Kernfehler& e) {
        satz = e.meldung();
    } catch (const std::exception&) {
        satz = sucheBibliothekSatz;
    }
}

QString sucheInZeichen(const QString& t) { return QStringLiteral("„") + t + QStringLiteral("“"); }

// The hits of `text` after an edit, from the hits of the text before it:
// only the lines between the common start and the common end are searched
// again; the hits behind them move by the change in length.
std::vector<Treffer> nachgezaehlt(const QString& alt, const std::vector<Treffer>& alteTreffer, const QString& text,
                                  const QString& wort, bool gross, bool ganzesWort) {
    const qsizetype n = std::min(alt.size(), text.size());
    qsizetype vorn = 0;
    while (vorn < n && alt[vorn] == text[vorn]) ++vorn;
    qsizetype hinten = 0;
    while (hinten < n - vorn && alt[alt.size() - 1 - hinten] == text[text.size() - 1 - hinten]) ++hinten;
    const qsizetype von = vorn == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), vorn - 1) + 1;
    qsizetype altEnde = alt.indexOf(QLatin1Char('\n'), alt.size() - hinten);
    if (altEnde < 0) altEnde = alt.size();
    qsizetype neuEnde = text.indexOf(QLatin1Char('\n'), text.size() - hinten);
    if (neuEnde < 0) neuEnde = text.size();
    const qsizetype delta = text.size() - alt.size();
    std::vector<Treffer> neu;
    neu.reserve(alteTreffer.size() + 4);
    std::size_t i = 0;
    for (; i < alteTreffer.size() && alteTreffer[i].bis <= von; ++i) neu.push_back(alteTreffer[i]);
    for (const Treffer& t : Textsuche::treffer(text.mid(von, neuEnde - von), wort, gross, ganzesWort))
        neu.push_back({t.von + von, t.bis + von});
    for (; i < alteTreffer.size(); ++i)
        if (alteTreffer[i].von >= altEnde) neu.push_back({alteTreffer[i].von + delta, alteTreffer[i].bis + delta});
    return neu;
}

}  // namespace

// ---- Selection

bool Schreibtisch::auswaehlbar(const QString& id) const {
    if (!angezeigt(id)) return false;
    const auto o = ort(id);
    if (!o) return false;
    for (const Bereich& b : bereiche_)
        if (b.id == *o) return !b.abgeschlossen;
    return true;
}

void Schreibtisch::bereinigeAuswahl() {
    QSet<QString> bestehend(blattIds_.begin(), blattIds_.end());
    QSet<QString> behalten;
    for (const QString& id : std::as_const(auswahl_)) {
        if (id == pseudoLiteratur) {
            if (zeigtVerzeichnis_ && !zeigtInhalt_) behalten.insert(id);
        } else if (id == pseudoInhalt) {
            if (zeigtInhalt_) behalten.insert(id);
        } else if (bestehend.contains(id) && (gewaehlt_ == id || auswaehlbar(id))) {
            behalten.insert(id);
        }
    }
    if (behalten == auswahl_) return;
    if (behalten.isEmpty() && gewaehlt_ && bestehend.contains(*gewaehlt_)) behalten = {*gewaehlt_};
    if (behalten == auswahl_) return;
    auswahl_ = behalten;
    emit auswahlGeaendert();
}

void Schreibtisch::waehleAus(const QSet<QString>& ids) {
    if (ids == QSet<QString>{pseudoLiteratur}) {
        setzeVerzeichnis(true, false);
    } else if (ids == QSet<QString>{pseudoInhalt}) {
        setzeVerzeichnis(true, true);
    } else {
        QSet<QString> neu = ids;
        neu.remove(pseudoLiteratur);
        neu.remove(pseudoInhalt);
        if (neu.isEmpty()) {
            QSet<QString> bleibt;
            if (zeigtInhalt_)
                bleibt = {pseudoInhalt};
            else if (zeigtVerzeichnis_)
                bleibt = {pseudoLiteratur};
            else if (gewaehlt_)
                bleibt = {*gewaehlt_};
            if (bleibt != auswahl_) {
                auswahl_ = bleibt;
                emit auswahlGeaendert();
            }
        } else if (neu != auswahl_) {
            auswahl_ = neu;
            emit auswahlGeaendert();
            setzeVerzeichnis(false, false);
            std::optional<QString> zeigen;
            if (neu.size() == 1) {
                zeigen = *neu.begin();
            } else {
                QStringList geordnet;
                for (const Textblatt& b : listenreihe(blaetter_))
                    if (neu.contains(b.id)) geordnet << b.id;
                if (gewaehlt_ && neu.contains(*gewaehlt_)) {
                    zeigen = gewaehlt_;
                } else {
                    for (const QString& id : std::as_const(geordnet))
                        if (auswaehlbar(id)) {
                            zeigen = id;
                            break;
                        }
                    if (!zeigen && !geordnet.isEmpty()) zeigen = geordnet.front();
                }
            }
            if (zeigen && !finde(*zeigen)) zeigen.reset();
            setzeGewaehlt(zeigen);
            bereinigeAuswahl();
        }
    }
    if (auswahl_ != ids) erneuereTabelle();
}

void Schreibtisch::waehleAlle(const QStringList& ids) {
    if (zeigtVerzeichnis_) return;
    const auto o = ort(gewaehlt_);
    if (!o) return;
    QSet<QString> gruppe;
    for (const QString& id : ids)
        if (finde(id) && ort(id) == o) gruppe.insert(id);
    if (!gruppe.isEmpty()) waehleAus(gruppe);
}

QStringList Schreibtisch::blattauswahl() const {
    QStringList ids;
    for (const Textblatt& b : listenreihe(blaetter_))
        if (auswahl_.contains(b.id) && auswaehlbar(b.id)) ids << b.id;
    return ids;
}

QString Schreibtisch::bereichDesGewaehlten() const {
    QString vorgabe;
    for (const Bereich& b : bereiche_)
        if (b.arbeit) {
            vorgabe = b.id;
            break;
        }
    if (zeigtVerzeichnis_ || !gewaehlt_) return vorgabe;
    const Textblatt* b = finde(*gewaehlt_);
    if (!b || !b->bereichId) return vorgabe;
    return *b->bereichId;
}

void Schreibtisch::springe(int nummer) {
    Feldzugang* f = steuerung_->gezeigt();
    if (!gewaehlt_ || !f || f->blatt() != *gewaehlt_) return;
    const auto& ueberschriften = f->baum().ueberschriften;
    if (nummer < 1 || nummer > int(ueberschriften.size())) return;
    setzeMarke(*gewaehlt_, int(ueberschriften[std::size_t(nummer - 1)].von), 0, false);
}

void Schreibtisch::springeZurStelle(int stelle, int laenge) {
    Feldzugang* f = steuerung_->gezeigt();
    if (!gewaehlt_ || !f || f->blatt() != *gewaehlt_) return;
    setzeMarke(*gewaehlt_, stelle, laenge, false);
}

void Schreibtisch::setzeZu(const QSet<QString>& zu) {
    if (zu != zu_) {
        zu_ = zu;
        emit zuGeaendert();
    }
    bereinigeAuswahl();
}

// ---- Filter

void Schreibtisch::setzeBlattfilter(const Blattfilter& filter) {
    if (!(filter == blattfilter_)) {
        blattfilter_ = filter;
        emit blattfilterGeaendert();
    }
    bereinigeAuswahl();
}

void Schreibtisch::setzeFilter(const std::optional<QString>& schlagwort) {
    blattfilter_.setzeSchlagwort(schlagwort);
    emit blattfilterGeaendert();
    bereinigeAuswahl();
}

Blattangaben Schreibtisch::blattangaben(const QString& id) const {
    Blattangaben a;
    a.schlagwoerter = schlagwoerter_.value(id);
    for (const Rechenkern::Beleg& b : laufFolge_.value(id))
        if (!verweisziel(b)) ++a.belege;
    if (blattfilter_.ziel || blattfilter_.leer) {
        // the per-sheet figures are made only for a filter that asks them
        Blattstand* s = const_cast<Schreibtisch*>(this)->stand(id);
        a.ziel = zielErreicht(s->ziel());
        a.leer = s->leer();
    }
    if (const Textblatt* b = finde(id)) a.material = b->istMaterial();
    return a;
}

bool Schreibtisch::passtOhneSuche(const QString& id) const { return passt(blattangaben(id), blattfilter_); }

bool Schreibtisch::passtZumFilter(const QString& id) const {
    if (!passtOhneSuche(id)) return false;
    if (!suchwort_) return true;
    return treffer_.value(id, 0) > 0;
}

std::optional<QString> Schreibtisch::filterzeile() const {
    if (blattfilter_.facetten() < 1) return std::nullopt;
    int gezeigt = 0;
    for (const auto& z : zeilen_)
        if (passtZumFilter(QString::fromStdString(z.blatt))) ++gezeigt;
    return LesewerftKern::filterzeile(filterteile(blattfilter_), gezeigt, int(zeilen_.size()));
}

// ---- Keywords, colours, responsible person

void Schreibtisch::ladeSchlagwoerter() {
    const std::optional<QString> projekt = projekt_ ? std::optional<QString>(projekt_->id) : std::nullopt;
    Bibliothek* bib = &bibliothek_;
    auto satz = std::make_shared<std::optional<QString>>();
    auto woerter = std::make_shared<QHash<QString, QStringList>>();
    auto farben = std::make_shared<QHash<QString, Schlagwortfarbe>>();
    imBibliotheksfaden(
        [bib, projekt, satz, woerter, farben] {
            sucheVersuche(*satz, [&] {
                if (projekt) *woerter = bib->blattschlagwoerter(*projekt);
                *farben = bib->farben();
            });
        },
        [this, projekt, satz, woerter, farben] {
            if (projektId() != projekt.value_or(QString())) return;
            if (*satz) {
                fehler(**satz);
            } else {
                if (*woerter != schlagwoerter_) {
                    schlagwoerter_ = *woerter;
                    emit schlagwoerterGeaendert();
                    emit blaetterGeaendert();
                }
                if (*farben != farben_) {
                    farben_ = *farben;
                    emit blaetterGeaendert();
                }
            }
            if (rueckrufe_.schlagwoerterGeaendert) rueckrufe_.schlagwoerterGeaendert();
        });
}

void Schreibtisch::vergib(const QString& schlagwort, const QStringList& ids, std::function<void(bool)> dann) {
    Bibliothek* bib = &bibliothek_;
    auto satz = std::make_shared<std::optional<QString>>();
    auto leer = std::make_shared<bool>(false);
    imBibliotheksfaden(
        [bib, schlagwort, ids, satz, leer] {
            try {
                bib->vergibBlaettern(schlagwort, ids);
            } catch (const LeeresSchlagwort&) {
                *leer = true;
            } catch (const Kernfehler& f) {
                *satz = f.meldung();
            } catch (const std::exception&) {
                *satz = sucheBibliothekSatz;
            }
        },
        [this, satz, leer, dann] {
            if (*satz) fehler(**satz);
            const bool ok = !*satz && !*leer;
            if (ok) ladeSchlagwoerter();
            if (dann) dann(ok);
        });
}

void Schreibtisch::nimm(const QString& schlagwort, const QStringList& ids) {
    // the undo gives back the keyword as the sheets carried it
    QString gespeichert = schlagwort;
    for (const QString& id : ids)
        for (const QString& k : schlagwoerter_.value(id))
            if (gleichOhneGross(k, schlagwort.simplified())) gespeichert = k;
    Bibliothek* bib = &bibliothek_;
    auto satz = std::make_shared<std::optional<QString>>();
    auto weg = std::make_shared<QStringList>();
    imBibliotheksfaden([bib, schlagwort, ids, satz, weg] { sucheVersuche(*satz, [&] { *weg = bib->nimmVonBlaettern(schlagwort, ids); }); },
                       [this, schlagwort, gespeichert, satz, weg] {
                           if (*satz) {
                               fehler(**satz);
                               return;
                           }
                           ladeSchlagwoerter();
                           if (weg->isEmpty()) return;
                           QPointer<Schreibtisch> selbst(this);
                           Schreibhinweis h;
                           h.text = weg->size() == 1 ? QStringLiteral("Schlagwort ") + sucheInZeichen(schlagwort) +
                                                           QStringLiteral(" entfernt.")
                                                     : QStringLiteral("Schlagwort ") + sucheInZeichen(schlagwort) +
                                                           QStringLiteral(" von ") + QString::number(weg->size()) +
                                                           QStringLiteral(" Blättern entfernt.");
                           h.knopf = QStringLiteral("Widerrufen");
                           h.projekt = projekt_ ? std::optional<QString>(projekt_->id) : std::nullopt;
                           const QStringList zurueck = *weg;
                           h.tun = [selbst, gespeichert, zurueck] {
                               if (selbst) selbst->vergib(gespeichert, zurueck);
                           };
                           zeigeHinweis(std::move(h));
                       });
}

void Schreibtisch::faerbe(const QString& schlagwort, Schlagwortfarbe farbe) {
    Bibliothek* bib = &bibliothek_;
    auto satz = std::make_shared<std::optional<QString>>();
    imBibliotheksfaden([bib, schlagwort, farbe, satz] { sucheVersuche(*satz, [&] { bib->setzeFarbe(farbe, schlagwort); }); },
                       [this, satz] {
                           if (*satz)
                               fehler(**satz);
                           else
                               ladeSchlagwoerter();
                       });
}

void Schreibtisch::setzeZustaendig(const QString& id, const std::optional<QString>& person) {
    const Textblatt* b = finde(id);
    if (!b || b->zustaendig == person) return;
    Bibliothek* bib = &bibliothek_;
    auto satz = std::make_shared<std::optional<QString>>();
    imBibliotheksfaden([bib, id, person, satz] { sucheVersuche(*satz, [&] { bib->setzeZustaendig(id, person); }); },
                       [this, id, person, satz] {
                           if (*satz) {
                               fehler(**satz);
                               return;
                           }
                           for (Textblatt& t : blaetter_)
                               if (t.id == id && t.zustaendig != person) {
                                   t.zustaendig = person;
                                   emit blaetterGeaendert();
                               }
                       });
}

// ---- Find

std::vector<Treffer> Schreibtisch::stellenIn(const QString& text) const {
    if (!suchwort_) return {};
    return Textsuche::treffer(text, *suchwort_, suchoptionen_.gross, suchoptionen_.ganzesWort);
}

std::vector<Treffer> Schreibtisch::trefferVon(const QString& blatt, const QString& text) const {
    const auto k = suchkopien_.constFind(blatt);
    if (k != suchkopien_.constEnd() && k->text == text) return k->treffer;
    return stellenIn(text);
}

void Schreibtisch::setzeTreffer(const QHash<QString, int>& neu) {
    if (neu == treffer_) return;
    treffer_ = neu;
    emit trefferGeaendert();
}

void Schreibtisch::suche(const QString& text) {
    const std::optional<QString> neu = text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
    if (neu == suchwort_) return;
    suchwort_ = neu;
    emit suchGeaendert();
    zaehleTreffer();
}

void Schreibtisch::setzeSuchoptionen(const Suchoptionen& optionen) {
    if (optionen == suchoptionen_) return;
    suchoptionen_ = optionen;
    emit suchGeaendert();
    zaehleTreffer();
}

void Schreibtisch::setzeSuchleisteOffen(bool offen) {
    if (offen == suchleisteOffen_) return;
    suchleisteOffen_ = offen;
    emit suchGeaendert();
    faerbeTreffer();
}

void Schreibtisch::zaehleTreffer() {
    const quint64 nummer = ++zaehlung_;
    if (!suchwort_) {
        suchkopien_.clear();
        setzeTreffer({});
        bereinigeAuswahl();
        faerbeTreffer();
        return;
    }
    // copies of every sheet's text: the unsaved text, else the stored
    // Markdown that the task reads
    struct Kopie {
        QString id;
        QString text;
        bool markdown = false;
    };
    auto kopien = std::make_shared<std::vector<Kopie>>();
    kopien->reserve(blaetter_.size());
    for (const Textblatt& b : blaetter_) {
        if (const auto o = offen_.constFind(b.id); o != offen_.constEnd())
            kopien->push_back({b.id, o->text, false});
        else
            kopien->push_back({b.id, b.markdown, true});
    }
    const QString wort = *suchwort_;
    const Suchoptionen optionen = suchoptionen_;
    auto ergebnis = std::make_shared<QHash<QString, Suchkopie>>();
    imRechenfaden(
        [kopien, wort, optionen, ergebnis] {
            for (const Kopie& k : *kopien) {
                const QString text =
                    k.markdown ? QString::fromStdString(Rechenkern::liesBelege(k.text.toStdString()).text) : k.text;
                ergebnis->insert(k.id, Suchkopie{text, Textsuche::treffer(text, wort, optionen.gross, optionen.ganzesWort)});
            }
        },
        [this, nummer, wort, optionen, kopien, ergebnis] {
            if (nummer != zaehlung_ || suchwort_ != wort || !(suchoptionen_ == optionen)) return;
            suchkopien_ = std::move(*ergebnis);
            QHash<QString, int> neu;
            for (const Kopie& k : *kopien) {
                const Textblatt* b = finde(k.id);
                if (!b) continue;
                // a sheet edited (or saved and reloaded) while the task
                // counted: its changed lines now
                std::optional<QString> jetzt;
                if (Feldzugang* f = steuerung_->vorhandenes(k.id))
                    jetzt = f->letzterText();
                else if (const auto o = offen_.constFind(k.id); o != offen_.constEnd())
                    jetzt = o->text;
                else if (k.markdown && b->markdown != k.text)
                    jetzt = QString::fromStdString(Rechenkern::liesBelege(b->markdown.toStdString()).text);
                if (jetzt && *jetzt != suchkopien_.value(k.id).text) zaehleTrefferImText(k.id, *jetzt);
                neu.insert(k.id, int(suchkopien_.value(k.id).treffer.size()));
            }
            for (const Textblatt& b : blaetter_)
                if (!neu.contains(b.id)) {
                    const QString text = aktuellerText(b);
                    suchkopien_.insert(b.id, Suchkopie{text, stellenIn(text)});
                    neu.insert(b.id, int(suchkopien_.value(b.id).treffer.size()));
                }
            setzeTreffer(neu);
            bereinigeAuswahl();
            faerbeTreffer();
        });
}

QString Schreibtisch::aktuellerText(const Textblatt& b) const {
    if (Feldzugang* f = steuerung_->vorhandenes(b.id)) return f->letzterText();
    if (const auto o = offen_.constFind(b.id); o != offen_.constEnd()) return o->text;
    return QString::fromStdString(Rechenkern::liesBelege(b.markdown.toStdString()).text);
}

void Schreibtisch::zaehleTrefferIm(const QString& blatt) {
    const auto o = offen_.constFind(blatt);
    if (o == offen_.constEnd()) return;
    zaehleTrefferImText(blatt, o->text);
}

void Schreibtisch::zaehleTrefferImText(const QString& blatt, const QString& text) {
    if (!suchwort_ || ersetztGerade_) return;
    const QString& wort = *suchwort_;
    auto it = suchkopien_.find(blatt);
    std::vector<Treffer> neu;
    if (it != suchkopien_.end() && it->text == text) return;
    if (it != suchkopien_.end() && !wort.contains(QLatin1Char('\n')) && !wort.contains(QLatin1Char('\r')))
        neu = nachgezaehlt(it->text, it->treffer, text, wort, suchoptionen_.gross, suchoptionen_.ganzesWort);
    else
        neu = stellenIn(text);
    const int zahl = int(neu.size());
    suchkopien_.insert(blatt, Suchkopie{text, neu});
    if (treffer_.value(blatt, -1) != zahl) {
        treffer_.insert(blatt, zahl);
        emit trefferGeaendert();
    }
    if (Feldzugang* f = steuerung_->vorhandenes(blatt); f && f == steuerung_->gezeigt()) {
        if (feldstellen_.value(blatt) != neu) {
            feldstellen_.insert(blatt, neu);
            emit suchGeaendert();
        }
    }
}

void Schreibtisch::faerbeTreffer() {
    bool anders = false;
    QSet<QString> da;
    for (Feldzugang* f : steuerung_->alle()) {
        const QString blatt = f->blatt();
        da.insert(blatt);
        std::vector<Treffer> stellen;
        const bool gezeigt = f == steuerung_->gezeigt();
        if (gezeigt && suchwort_) stellen = trefferVon(blatt, f->letzterText());
        if (feldstellen_.value(blatt) != stellen) {
            if (stellen.empty())
                feldstellen_.remove(blatt);
            else
                feldstellen_.insert(blatt, stellen);
            anders = true;
        }
        const double raum = gezeigt && suchleisteOffen_ ? 112.0 : 0.0;
        if (kopfraeume_.value(blatt, 0.0) != raum) {
            kopfraeume_.insert(blatt, raum);
            anders = true;
        }
    }
    for (auto it = feldstellen_.begin(); it != feldstellen_.end();) {
        if (da.contains(it.key())) {
            ++it;
        } else {
            it = feldstellen_.erase(it);
            anders = true;
        }
    }
    if (anders) emit suchGeaendert();
}

std::vector<const Textblatt*> Schreibtisch::trefferblaetter() const {
    std::vector<const Textblatt*> liste;
    for (const Textblatt& b : listenreihe(blaetter_))
        if (treffer_.value(b.id, 0) >= 1 && !ungeladen_.contains(b.id))
            if (const Textblatt* x = finde(b.id)) liste.push_back(x);
    return liste;
}

Schreibtisch::Trefferstand Schreibtisch::trefferstand() const {
    Trefferstand s;
    const std::vector<const Textblatt*> liste = trefferblaetter();
    s.blaetter = int(liste.size());
    for (const Textblatt* b : liste) s.alle += treffer_.value(b->id, 0);
    const std::optional<Textblatt> gezeigt = gezeigtesBlatt();
    if (!gezeigt) return s;
    Feldzugang* f = steuerung_->vorhandenes(gezeigt->id);
    if (!f) return s;
    int vorher = 0;
    for (const Textblatt* b : liste) {
        if (b->id != gezeigt->id) {
            vorher += treffer_.value(b->id, 0);
            continue;
        }
        s.hier = treffer_.value(b->id, 0);
        const auto [von, laenge] = f->auswahl();
        const std::vector<Treffer> stellen = feldstellen_.value(b->id);
        for (std::size_t k = 0; k < stellen.size(); ++k)
            if (stellen[k].von == von && stellen[k].bis - stellen[k].von == laenge) s.nummer = vorher + int(k) + 1;
        return s;
    }
    return s;
}

std::optional<int> Schreibtisch::trefferzahl(const QString& id) const {
    if (!suchwort_) return std::nullopt;
    return treffer_.value(id, 0);
}

std::optional<Treffer> Schreibtisch::suchtreffer(const QString& blatt) const {
    const auto it = suchtreffer_.constFind(blatt);
    if (it == suchtreffer_.constEnd()) return std::nullopt;
    return *it;
}

void Schreibtisch::naechsterTreffer(bool zurueck) {
    const std::vector<const Textblatt*> liste = trefferblaetter();
    const int n = int(liste.size());
    if (n == 0) return;
    gemachteFelder_ = 0;
    auto stellenVon = [this](Feldzugang* f) { return trefferVon(f->blatt(), f->letzterText()); };
    auto feldVon = [this](const Textblatt& b) {
        if (!steuerung_->vorhandenes(b.id)) ++gemachteFelder_;
        return feld(b);
    };
    std::optional<std::pair<QString, Treffer>> ziel;
    int start = zurueck ? n - 1 : 0;
    int versucht = 0;
    const std::optional<Textblatt> gezeigt = gezeigtesBlatt();
    int i = -1;
    if (gezeigt)
        for (int k = 0; k < n; ++k)
            if (liste[std::size_t(k)]->id == gezeigt->id) i = k;
    if (i >= 0) {
        if (Feldzugang* f = feldVon(*liste[std::size_t(i)])) {
            const auto [s, l] = f->auswahl();
            const std::vector<Treffer> stellen = stellenVon(f);
            if (!zurueck) {
                for (const Treffer& t : stellen)
                    if (t.von >= s + l) {
                        ziel = std::make_pair(gezeigt->id, t);
                        break;
                    }
            } else {
                for (auto it = stellen.rbegin(); it != stellen.rend(); ++it)
                    if (it->bis <= s) {
                        ziel = std::make_pair(gezeigt->id, *it);
                        break;
                    }
            }
        }
        versucht = 1;
        start = zurueck ? (i - 1 + n) % n : (i + 1) % n;
    }
    for (int k = start; !ziel && versucht < n; k = zurueck ? (k - 1 + n) % n : (k + 1) % n, ++versucht) {
        const Textblatt& b = *liste[std::size_t(k)];
        Feldzugang* f = feldVon(b);
        if (!f) continue;
        const std::vector<Treffer> stellen = stellenVon(f);
        if (stellen.empty()) continue;
        ziel = std::make_pair(b.id, zurueck ? stellen.back() : stellen.front());
    }
    // the sheet on screen may hold its hits before the caret only: the
    // search comes round to it last
    if (!ziel && i >= 0) {
        if (Feldzugang* f = steuerung_->vorhandenes(liste[std::size_t(i)]->id)) {
            const std::vector<Treffer> stellen = stellenVon(f);
            if (!stellen.empty()) ziel = std::make_pair(liste[std::size_t(i)]->id, zurueck ? stellen.back() : stellen.front());
        }
    }
    if (!ziel) return;
    const QString blatt = ziel->first;
    if (gewaehlt_ != blatt || zeigtVerzeichnis_) {
        setzeVerzeichnis(false, false);
        setzeGewaehlt(blatt);
    }
    setzeMarke(blatt, int(ziel->second.von), int(ziel->second.bis - ziel->second.von), true);
    faerbeTreffer();
    const auto alt = suchtreffer_.constFind(blatt);
    if (alt == suchtreffer_.constEnd() || !(*alt == ziel->second)) {
        suchtreffer_.insert(blatt, ziel->second);
        emit suchGeaendert();
    }
}

void Schreibtisch::oeffneSuchleiste() {
    std::optional<QString> vorschlag;
    if (Feldzugang* f = steuerung_->gezeigt()) {
        const auto [von, laenge] = f->auswahl();
        if (laenge >= 1 && laenge <= 80) {
            const QString text = f->letzterText().mid(von, laenge);
            if (!text.contains(QLatin1Char('\n')) && !text.contains(QChar(0xFFFC))) vorschlag = text;
        }
    }
    suchvorschlag_ = vorschlag;
    setzeSuchleisteOffen(true);
    ++suchleisteGerufen_;
    emit suchGeaendert();
}

void Schreibtisch::oeffneErstenTreffer() {
    if (!suchwort_) return;
    const std::vector<const Textblatt*> liste = trefferblaetter();
    if (liste.empty()) return;
    const Textblatt b = *liste.front();
    setzeVerzeichnis(false, false);
    setzeGewaehlt(b.id);
    Feldzugang* f = feld(b);
    if (!f) return;
    faerbeTreffer();
    const std::vector<Treffer> stellen = trefferVon(b.id, f->letzterText());
    if (stellen.empty())
        setzeMarke(b.id, 0, 0, false);
    else
        setzeMarke(b.id, int(stellen.front().von), int(stellen.front().bis - stellen.front().von), false);
}

// ---- Replace

void Schreibtisch::ersetzeTreffer(const QString& ersatz) {
    const std::optional<Textblatt> b = nurLesen_ ? std::nullopt : gezeigtesBlatt();
    if (b) {
        if (Feldzugang* f = feld(*b)) {
            const auto [von, laenge] = f->auswahl();
            for (const Treffer& t : trefferVon(b->id, f->letzterText())) {
                if (t.von != von || t.bis - t.von != laenge) continue;
                f->beginneSchritt(QStringLiteral("Ersetzen"));
                f->ersetzeText(int(t.von), int(t.bis), ersatz);
                f->schliesseSchritt();
                zaehleTrefferImText(b->id, f->letzterText());
                break;
            }
        }
    }
    naechsterTreffer(false);
}

void Schreibtisch::ersetzeAlle(const QString& ersatz, bool ueberall) {
    if (nurLesen_ || !suchwort_) return;
    if (ladenGescheitert_) {
        lade();
        return;
    }
    struct Ersetzt {
        QPointer<QObject> objekt;
        Feldzugang* feld = nullptr;
        QString blatt;
        QString titel;
        QString danach;
    };
    std::vector<Ersetzt> ersetzt;
    gemachteFelder_ = 0;
    ersetztGerade_ = true;
    int gesamt = 0;
    int zu = 0;
    const std::optional<Textblatt> gezeigt = gezeigtesBlatt();
    std::vector<Textblatt> liste;
    for (const Textblatt* b : trefferblaetter()) liste.push_back(*b);
    for (const Textblatt& b : liste) {
        if (!ueberall && (!gezeigt || gezeigt->id != b.id)) continue;
        bool geschlossen = false;
        for (const Bereich& x : bereiche_)
            if (b.bereichId && x.id == *b.bereichId) geschlossen = x.abgeschlossen;
        if (geschlossen) {
            ++zu;
            continue;
        }
        if (!steuerung_->vorhandenes(b.id)) ++gemachteFelder_;
        Feldzugang* f = feld(b);
        if (!f) continue;
        const std::vector<Treffer> stellen = trefferVon(b.id, f->letzterText());
        if (stellen.empty()) continue;
        f->beginneSchritt(QStringLiteral("Alle ersetzen"));
        int n = 0;
        for (auto it = stellen.rbegin(); it != stellen.rend(); ++it)
            if (f->ersetzeText(int(it->von), int(it->bis), ersatz)) ++n;
        f->schliesseSchritt();
        if (n == 0) continue;
        gesamt += n;
        ersetzt.push_back({QPointer<QObject>(f->qobjekt()), f, b.id, titel(b.id), f->letzterText()});
    }
    ersetztGerade_ = false;
    zaehleTreffer();
    const QString notiz =
        zu == 0 ? QString()
        : zu == 1
            ? QStringLiteral(" Ein Blatt in einem abgeschlossenen Bereich blieb, wie es ist.")
            : QLatin1Char(' ') + QString::number(zu) + QStringLiteral(" Blätter in abgeschlossenen Bereichen blieben, wie sie sind.");
    const std::optional<QString> projekt = projekt_ ? std::optional<QString>(projekt_->id) : std::nullopt;
    if (gesamt == 0) {
        zeigeHinweis(Schreibhinweis{QStringLiteral("Nichts ersetzt.") + notiz, {}, {}, projekt, {}});
        return;
    }
    const QString text = QString::number(gesamt) + (gesamt == 1 ? QStringLiteral(" Stelle") : QStringLiteral(" Stellen")) +
                         (ersetzt.size() > 1 ? QStringLiteral(" in ") + QString::number(ersetzt.size()) +
                                                   QStringLiteral(" Blättern")
                                             : QString()) +
                         QStringLiteral(" ersetzt.") + notiz;
    QPointer<Schreibtisch> selbst(this);
    Schreibhinweis h;
    h.text = text;
    h.knopf = QStringLiteral("Widerrufen");
    h.projekt = projekt;
    h.aktion = QStringLiteral("Alle ersetzen");
    h.tun = [selbst, ersetzt] {
        // named as they read now
        if (selbst) selbst->ziehNach();
        QStringList geaendert;
        for (const Ersetzt& e : ersetzt) {
            // a field the controller dropped since is no longer the text
            // that was replaced: it counts as changed
            const bool da = e.objekt && selbst && selbst->steuerung_->vorhandenes(e.blatt) == e.feld;
            if (da && e.feld->letzterText() == e.danach && e.feld->kannRueckgaengig())
                e.feld->rueckgaengig();
            else
                geaendert << (selbst ? selbst->titel(e.blatt) : e.titel);
        }
        if (!selbst) return;
        selbst->zaehleTreffer();
        if (geaendert.isEmpty()) return;
        QStringList namen;
        for (const QString& t : std::as_const(geaendert)) namen << sucheInZeichen(t);
        QString satz;
        if (namen.size() == 1) {
            satz = namen.front() + QStringLiteral(" hat sich seitdem geändert. Es bleibt, wie es ist.");
        } else {
            const QString letzter = namen.takeLast();
            satz = namen.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter +
                   QStringLiteral(" haben sich seitdem geändert. Sie bleiben, wie sie sind.");
        }
        selbst->zeigeHinweis(
            Schreibhinweis{satz, {}, {}, selbst->projekt_ ? std::optional<QString>(selbst->projekt_->id) : std::nullopt, {}});
    };
    zeigeHinweis(std::move(h));
}

// ---- Table of contents

Schreibtisch::Inhalt Schreibtisch::inhaltsverzeichnis() const {
    Inhalt inhalt;
    const Bereich* arbeit = nullptr;
    for (const Bereich& b : bereiche_)
        if (b.arbeit) {
            arbeit = &b;
            break;
        }
    if (!arbeit) return inhalt;
    QHash<QString, Lage> lagen;
    for (const Textblatt& b : blaetter_)
        if (b.bereichId == arbeit->id && !b.material && !lagen.contains(b.id)) lagen.insert(b.id, b.lage);
    auto nimm = [&](Lage l, std::vector<Rechenkern::Wegeintrag>& in) {
        for (const auto& e : gliederung_) {
            const QString id = QString::fromStdString(e.blatt);
            const auto it = lagen.constFind(id);
            if (it == lagen.constEnd() || *it != l) continue;
            if (e.erste) {
                const auto k = koepfe_.constFind(id);
                if (k == koepfe_.constEnd() || k->kopf.stufe == 0 || k->kopf.ueberschriften.empty()) continue;
            }
            in.push_back(e);
        }
    };
    nimm(Lage::vorn, inhalt.vorn);
    nimm(Lage::haupt, inhalt.vorn);
    nimm(Lage::anhang, inhalt.anhang);
    return inhalt;
}

void Schreibtisch::zeigeEintrag(const Rechenkern::Wegeintrag& eintrag) {
    const QString id = QString::fromStdString(eintrag.blatt);
    if (ungeladen_.contains(id)) return;
    const Textblatt* b = finde(id);
    if (!b) return;
    const Textblatt blatt = *b;
    setzeVerzeichnis(false, false);
    setzeGewaehlt(id);
    if (!feld(blatt)) return;
    setzeMarke(id, eintrag.erste ? 0 : int(eintrag.von), 0, false);
}
