// The desk's derived figures: outline and path, figures and tables with
// their labels and margin numbers, groups and move targets, word and page
// sums; and placing a mark in a sheet.
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "LesewerftKern/Belege/Abbildungszeilen.hpp"
#include "LesewerftKern/Belege/Verweise.hpp"
#include "LesewerftKern/Blaetter/Kalender.hpp"
#include "LesewerftKern/Blaetter/Ziele.hpp"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

using namespace LesewerftKern;

namespace {

QString gliederungText(const std::string& t) { return QString::fromStdString(t); }

const QChar objektzeichen(0xFFFC);

}  // namespace

std::vector<Rechenkern::Blattkopf> Schreibtisch::kopfliste() const {
    std::vector<Rechenkern::Blattkopf> k;
    k.reserve(blaetter_.size());
    for (const Textblatt& b : blaetter_) {
        const auto it = koepfe_.constFind(b.id);
        if (it != koepfe_.constEnd()) k.push_back(it->kopf);
    }
    return k;
}

// ---- Outline and path

bool Schreibtisch::gleicheGliederung(const Rechenkern::Blattkopf& alt, const Rechenkern::Blattkopf& neu) {
    if (alt.stufe != neu.stufe) return false;
    if ((alt.stufe == 0 || alt.ueberschriften.empty()) && alt.anfang != neu.anfang) return false;
    if (alt.ueberschriften.size() != neu.ueberschriften.size()) return false;
    for (std::size_t i = 0; i < alt.ueberschriften.size(); ++i) {
        const auto& a = alt.ueberschriften[i];
        const auto& n = neu.ueberschriften[i];
        if (a.stufe != n.stufe || a.titel != n.titel || a.kennung != n.kennung) return false;
    }
    return true;
}

QString Schreibtisch::name(const Rechenkern::Wegeintrag& zeile) {
    if (zeile.nummer.empty()) return gliederungText(zeile.titel);
    return gliederungText(zeile.nummer) + QLatin1Char(' ') + gliederungText(zeile.titel);
}

void Schreibtisch::rechneGliederung() {
    std::vector<Rechenkern::Wegeintrag> neu = Rechenkern::gliederung(kopfliste());
    for (auto& z : neu) {
        z.woerter = 0;
        z.ausschnitt.clear();
    }
    const bool anders = neu != gliederung_;
    if (anders) gliederung_ = neu;
    rechneEinschuebe();
    std::vector<Rechenkern::Wegeintrag> erste;
    for (const auto& z : neu)
        if (z.erste) erste.push_back(z);
    const bool zeilenAnders = erste != zeilen_;
    if (zeilenAnders) {
        zeilen_ = std::move(erste);
        emit zeilenGeaendert();
    }
    if (anders || zeilenAnders) {
        emit gliederungGeaendert();
        emit pfadGeaendert();
    }
    for (auto it = koepfe_.cbegin(); it != koepfe_.cend(); ++it) setzeStand(it.key(), it->kopf);
}

Schreibtisch::Pfad Schreibtisch::pfad() const {
    Pfad p;
    if (zeigtVerzeichnis_) {
        p.glieder << (zeigtInhalt_ ? QStringLiteral("Inhaltsverzeichnis") : QStringLiteral("Literatur"));
        return p;
    }
    if (!gewaehlt_) return p;
    const Textblatt* b = finde(*gewaehlt_);
    if (!b) return p;
    if (b->lage == Lage::ablage) {
        p.glieder << QStringLiteral("Material");
    } else {
        QString bereich;
        for (const Bereich& x : bereiche_)
            if (b->bereichId && x.id == *b->bereichId) bereich = x.name;
        p.glieder << bereich;
    }
    const auto k = koepfe_.constFind(b->id);
    const bool ersteIstUeberschrift = k != koepfe_.constEnd() && k->kopf.stufe != 0 && !k->kopf.ueberschriften.empty();
    for (const auto& z : gliederung_) {
        if (gliederungText(z.blatt) != b->id) continue;
        p.glieder << name(z);
        if (!z.erste || ersteIstUeberschrift) p.ueberschriften << name(z);
    }
    return p;
}

bool Schreibtisch::pfadlinie() const { return gezeigtesBlatt() && steuerung_->gerollt(); }

// ---- Figures, tables, labels

void Schreibtisch::rechneEinschuebe() {
    const Bereich* arbeit = nullptr;
    for (const Bereich& b : bereiche_)
        if (b.arbeit) {
            arbeit = &b;
            break;
        }
    std::vector<const Textblatt*> werk;
    if (arbeit)
        for (const Textblatt& b : blaetter_)
            if (b.bereichId == arbeit->id && b.lage != Lage::ablage) werk.push_back(&b);
    std::vector<const Textblatt*> lesefolge;
    for (Lage l : {Lage::vorn, Lage::haupt, Lage::anhang})
        for (const Textblatt* b : werk)
            if (b->lage == l) lesefolge.push_back(b);
    std::vector<Blatttext> texte;
    std::vector<std::pair<QString, QString>> randtexte;
    for (const Textblatt* b : lesefolge) {
        const auto k = koepfe_.constFind(b->id);
        if (k == koepfe_.constEnd()) continue;
        if (!k->aus.contains(QLatin1String("![")) && !k->aus.contains(QLatin1Char('|'))) continue;
        QString text = k->aus;
        if (!text.contains(objektzeichen)) text = QString::fromStdString(Rechenkern::liesBelege(text.toStdString()).text);
        texte.push_back(Blatttext{b->id, text});
        randtexte.emplace_back(b->id, text);
    }
    std::vector<Einschubzeile> zeilen = LesewerftKern::einschuebe(texte);
    const std::vector<Einschubzeile> abbildungen = zeilen;
    QSet<QString> werkIds;
    for (const Textblatt* b : werk) werkIds.insert(b->id);
    for (Einschubzeile& z : kapitelziele(gliederung_, werkIds)) zeilen.push_back(std::move(z));
    bool anders = false;
    if (zeilen != einschuebe_) {
        einschuebe_ = zeilen;
        anders = true;
    }
    QStringList verweise;
    for (const Textblatt* b : werk)
        for (const auto& beleg : folge_.value(b->id))
            if (const auto z = verweisziel(beleg)) verweise << *z;
    QStringList luecken;
    if (!abbildungen.empty() || !verweise.isEmpty()) {
        QStringList aus;
        for (const Textblatt* b : werk)
            if (const auto k = koepfe_.constFind(b->id); k != koepfe_.constEnd()) aus << k->aus;
        luecken = LesewerftKern::verweisluecken(zeilen, aus, verweise);
    }
    if (luecken != verweisluecken_) {
        verweisluecken_ = luecken;
        anders = true;
    }
    if (anders) emit einschuebeGeaendert();
    QStringList stand;
    for (const Einschubzeile& z : zeilen) {
        QString f = z.kennung.value_or(QString());
        if (z.kapitel) {
            f += QLatin1Char('K') + *z.kapitel;
            if (z.kapitel->isEmpty()) f += z.beschriftung;
        } else {
            f += z.tabelle ? QLatin1Char('T') : QLatin1Char('A');
        }
        f += QString::number(z.nummer);
        stand << f;
    }
    if (stand != verweisstand_) {
        verweisstand_ = stand;
        if (gelaufen_) setzeBelegeNeu();
    }
    rechneRandnummern(randtexte, abbildungen);
}

void Randnummern::setze(const QString& nummer, const QString& zeile, qsizetype stelle) {
    nachStelle.insert(stelle, nummer);
    if (doppelt.contains(zeile)) return;
    if (nachText.contains(zeile)) {
        doppelt.insert(zeile);
        nachText.remove(zeile);
        return;
    }
    nachText.insert(zeile, nummer);
}

std::optional<QString> Randnummern::nummer(const QString& zeile, qsizetype stelle) const {
    if (const auto it = nachText.constFind(zeile); it != nachText.constEnd()) return *it;
    if (const auto it = nachStelle.constFind(stelle); it != nachStelle.constEnd()) return *it;
    return std::nullopt;
}

void Schreibtisch::rechneRandnummern(const std::vector<std::pair<QString, QString>>& texte,
                                     const std::vector<Einschubzeile>& zeilen) {
    QHash<QString, QString> nachBlatt;
    for (const auto& [id, text] : texte)
        if (!nachBlatt.contains(id)) nachBlatt.insert(id, text);
    QHash<QString, Randnummern> neu;
    std::vector<std::optional<QString>> dateien;
    for (const Einschubzeile& z : zeilen) {
        const auto it = nachBlatt.constFind(z.blatt);
        const qsizetype lage = z.kennzeile.value_or(z.von);
        std::optional<QString> datei;
        if (it != nachBlatt.constEnd() && lage >= 0 && lage < it->size()) {
            const QString& text = *it;
            const qsizetype anfang = lage == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), lage - 1) + 1;
            qsizetype ende = text.indexOf(QLatin1Char('\n'), lage);
            if (ende < 0) ende = text.size();
            const QString zeile = text.mid(anfang, ende - anfang);
            const QString nummer = (z.tabelle ? QStringLiteral("Tab. ") : QStringLiteral("Abb. ")) + QString::number(z.nummer);
            neu[z.blatt].setze(nummer, zeile, anfang);
            if (!z.tabelle)
                if (const auto a = abbildungszeile(zeile)) datei = a->datei;
        }
        dateien.push_back(datei);
    }
    bilddateien_ = std::move(dateien);
    if (neu == randnummern_) return;
    QSet<QString> ids;
    for (auto it = neu.cbegin(); it != neu.cend(); ++it) ids.insert(it.key());
    for (auto it = randnummern_.cbegin(); it != randnummern_.cend(); ++it) ids.insert(it.key());
    const QHash<QString, Randnummern> alt = randnummern_;
    randnummern_ = std::move(neu);
    for (const QString& id : ids) {
        const auto a = alt.constFind(id);
        const auto n = randnummern_.constFind(id);
        const bool gleich = a != alt.constEnd() && n != randnummern_.constEnd() && *a == *n;
        if (!gleich)
            if (Feldzugang* f = steuerung_->vorhandenes(id)) f->zeichneRandNeu();
    }
}

std::optional<QString> Schreibtisch::bilddatei(const Einschubzeile& zeile) const {
    if (zeile.kapitel) return std::nullopt;
    for (std::size_t i = 0; i < einschuebe_.size(); ++i)
        if (einschuebe_[i] == zeile) return i < bilddateien_.size() ? bilddateien_[i] : std::nullopt;
    return std::nullopt;
}

std::optional<QString> Schreibtisch::eigenesKennwort(const Einschubzeile& zeile) const {
    if (!zeile.kennung) return std::nullopt;
    for (const Einschubzeile& z : einschuebe_)
        if (z.kennung == zeile.kennung) return z == zeile ? zeile.kennung : std::nullopt;
    return std::nullopt;
}

std::optional<std::pair<Feldzugang*, Einschubzeile>> Schreibtisch::jetzt(const Einschubzeile& e) {
    if (ungeladen_.contains(e.blatt)) return std::nullopt;
    const Textblatt* b = finde(e.blatt);
    if (!b) return std::nullopt;
    Feldzugang* f = feld(*b);
    if (!f) return std::nullopt;
    const QString text = f->letzterText();
    std::vector<Einschubzeile> kandidaten;
    if (e.kapitel) {
        for (const auto& u : f->baum().ueberschriften) {
            Einschubzeile k = e;
            k.von = u.von;
            k.kennzeile = u.von;
            k.kennung = u.kennung.empty() ? std::nullopt : std::optional<QString>(QString::fromStdString(u.kennung));
            kandidaten.push_back(std::move(k));
        }
    } else {
        for (Einschubzeile& z : LesewerftKern::einschuebe({Blatttext{e.blatt, text}}))
            if (z.tabelle == e.tabelle) kandidaten.push_back(std::move(z));
    }
    if (const auto eigen = eigenesKennwort(e))
        for (const Einschubzeile& k : kandidaten)
            if (k.kennung == eigen) return std::make_pair(f, k);
    std::size_t stelle = 0;
    for (const Einschubzeile& z : einschuebe_) {
        if (z.blatt != e.blatt) continue;
        if (e.kapitel ? (z.kapitel && z.von < e.von) : (!z.kapitel && z.tabelle == e.tabelle && z.nummer < e.nummer)) ++stelle;
    }
    if (stelle < kandidaten.size()) return std::make_pair(f, kandidaten[stelle]);
    return std::nullopt;
}

std::optional<Schreibtisch::Kennwort> Schreibtisch::kennwort(const Einschubzeile& ziel) {
    if (const auto eigen = eigenesKennwort(ziel)) return Kennwort{*eigen, {}};
    if (nurLesen_) return std::nullopt;
    const auto j = jetzt(ziel);
    if (!j) return std::nullopt;
    QSet<QString> vergeben;
    for (const Einschubzeile& z : einschuebe_)
        if (z.kennung) vergeben.insert(*z.kennung);
    const QString neu = neueKennung(j->second, vergeben);
    QPointer<Schreibtisch> selbst(this);
    return Kennwort{neu, [selbst, neu, ziel] {
                        if (selbst) selbst->haenge(neu, ziel);
                    }};
}

void Schreibtisch::haenge(const QString& kennung, const Einschubzeile& ziel) {
    const auto j = jetzt(ziel);
    if (!j) return;
    Feldzugang* f = j->first;
    const Einschubzeile& e = j->second;
    const QString text = f->letzterText();
    const auto [auswahlVon, auswahlLaenge] = f->auswahl();
    int von = 0, bis = 0;
    QString neu;
    if (!e.kennzeile) {
        von = bis = int(e.von);
        const bool deutsch = !projekt_ || projekt_->sprache.toLower().startsWith(QLatin1String("de"));
        neu = (deutsch ? QStringLiteral("Tabelle") : QStringLiteral("Table")) + QStringLiteral(": {#") + kennung +
              QStringLiteral("}\n");
    } else {
        const qsizetype stelle = std::clamp<qsizetype>(*e.kennzeile, 0, text.size());
        von = stelle == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), stelle - 1) + 1);
        qsizetype ende = text.indexOf(QLatin1Char('\n'), stelle);
        bis = int(ende < 0 ? text.size() : ende);
        const auto mit = mitKennung(text.mid(von, bis - von), kennung);
        if (!mit) return;
        neu = *mit;
    }
    if (!f->ersetzeText(von, bis, neu)) return;
    const int verschiebung = int(neu.size()) - (bis - von);
    f->markiere(auswahlVon >= bis ? auswahlVon + verschiebung : auswahlVon, auswahlLaenge);
}

// ---- Groups and move targets

void Schreibtisch::rechneAufbau() {
    const std::vector<Rechenkern::Blattkopf> koepfe = kopfliste();
    QStringList signatur;
    for (const auto& k : koepfe)
        signatur << gliederungText(k.id) + QLatin1Char(' ') + gliederungText(k.bereich) + QLatin1Char(' ') +
                        gliederungText(k.lage) + QLatin1Char(' ') +
                        (k.material ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(' ') +
                        QString::number(k.stufe);
    if (signatur == aufbauAus_) return;
    aufbauAus_ = signatur;
    // every sheet's targets hand the kernel the whole list: on a long work
    // that is work for the kernel pool, not for the interface thread; the
    // answer counts only while the structure is still the one it was for
    auto neu = std::make_shared<QHash<QString, Ziel>>();
    imRechenfaden(
        [koepfe, neu] {
            for (std::size_t i = 0; i < koepfe.size(); ++i) {
                Ziel z;
                z.oben = Rechenkern::verschiebeziel(koepfe, std::uint32_t(i), Rechenkern::Richtung::oben);
                z.unten = Rechenkern::verschiebeziel(koepfe, std::uint32_t(i), Rechenkern::Richtung::unten);
                z.gruppe = int(Rechenkern::gruppe(koepfe, std::uint32_t(i)));
                neu->insert(QString::fromStdString(koepfe[i].id), z);
            }
        },
        [this, signatur, neu] {
            if (aufbauAus_ != signatur) return;
            ziele_ = std::move(*neu);
            rechneZiele(kopfliste());
        });
}

QStringList Schreibtisch::gruppe(const QString& blatt) const {
    const qsizetype i = blattIds_.indexOf(blatt);
    if (i < 0) return {};
    const int groesse = std::max(1, ziele_.contains(blatt) ? ziele_.value(blatt).gruppe : 1);
    return blattIds_.mid(i, groesse);
}

QStringList Schreibtisch::zaehltMit(const QString& blatt) const {
    const qsizetype i = blattIds_.indexOf(blatt);
    if (i < 0 || !ziele_.contains(blatt) || ziele_.value(blatt).gruppe <= 1) return {};
    QHash<QString, QString> namen;
    for (const auto& z : zeilen_) {
        const QString id = gliederungText(z.blatt);
        if (!namen.contains(id)) namen.insert(id, name(z));
    }
    QStringList mit;
    const qsizetype ende = std::min<qsizetype>(blaetter_.size(), i + ziele_.value(blatt).gruppe);
    for (qsizetype j = i + 1; j < ende; ++j) {
        const Textblatt& b = blaetter_[std::size_t(j)];
        if (b.istMaterial()) continue;
        if (namen.contains(b.id)) mit << namen.value(b.id);
    }
    return mit;
}

void Schreibtisch::zeigeAbschnitte(const QStringList& blaetter, const QSet<QString>& vorher) {
    QStringList betroffen;
    for (const QString& id : blaetter)
        if (vorher.contains(id) && finde(id)) betroffen << id;
    for (const QString& id : std::as_const(betroffen))
        if (const auto o = ort(id); o && zu_.remove(*o)) bereinigeAuswahl();
    QSet<QString> neu = auswahl_;
    for (const QString& id : std::as_const(betroffen)) {
        const auto o = ort(id);
        if (!o || zu_.contains(*o)) continue;
        const bool sichtbar = (!zeigtVerzeichnis_ && gewaehlt_ == id) || passtZumFilter(id);
        if (!sichtbar) continue;
        bool zu = false;
        for (const Bereich& b : bereiche_)
            if (b.id == *o && b.abgeschlossen) zu = true;
        if (!zu) neu.insert(id);
    }
    if (neu == auswahl_) return;
    auswahl_ = neu;
    emit auswahlGeaendert();
}

void Schreibtisch::erneuereTabelle() {
    if (tabelleLeer_) return;
    tabelleLeer_ = true;
    emit tabelleLeerGeaendert();
    QPointer<Schreibtisch> selbst(this);
    QTimer::singleShot(50, this, [selbst] {
        if (!selbst) return;
        selbst->tabelleLeer_ = false;
        emit selbst->tabelleLeerGeaendert();
    });
}

// ---- Sums

void Schreibtisch::rechneSummen() {
    QHash<QString, Rechenkern::Zaehlung> zahlen;
    for (auto it = koepfe_.cbegin(); it != koepfe_.cend(); ++it)
        zahlen.insert(it.key(), it->zahl + belegzahl_.value(it.key()));
    bool anders = false;
    if (zahlen != zaehlungen_) {
        zaehlungen_ = zahlen;
        anders = true;
    }
    const std::vector<Rechenkern::Blattkopf> koepfe = kopfliste();
    const bool heute = this->heute() == anfangTag_;
    QHash<QString, Bereichssumme> summen;
    for (const Bereich& b : bereiche_) {
        std::vector<Rechenkern::Blattkopf> eigene;
        for (const auto& k : koepfe)
            if (gliederungText(k.bereich) == b.id) eigene.push_back(k);
        Bereichssumme s;
        s.woerter = int(std::uint32_t(bereichswert(eigene, zaehlungen_, Rechenkern::Zielmass::woerter)));
        s.seiten = int(Rechenkern::seitenNachVorlage(std::uint32_t(s.woerter), 260));
        if (heute && anfang_.contains(b.id)) {
            const qint64 mehr = s.woerter - anfang_.value(b.id);
            if (mehr >= 1) s.heute = int(mehr);
        }
        summen.insert(b.id, s);
    }
    if (summen != summen_) {
        summen_ = summen;
        anders = true;
    }
    if (anders) emit summenGeaendert();
    rechneZiele(koepfe);
}

std::optional<int> Schreibtisch::woerterDerArbeit() const {
    if (blaetter_.empty()) return std::nullopt;
    for (const Bereich& b : bereiche_)
        if (b.arbeit) return summen_.value(b.id).woerter;
    return 0;
}

// ---- Marks and scrolling

void Schreibtisch::setzeMarke(const QString& blatt, int von, int laenge, bool mittig) {
    if (ungeladen_.contains(blatt)) return;
    const Textblatt* b = finde(blatt);
    if (!b) return;
    Feldzugang* f = feld(*b);
    if (!f) return;
    // a sheet still filling its document takes the rest first, so that a
    // place beyond what is in is there to select
    if (f->fuellt()) f->fuelleFertig();
    const int n = int(f->letzterText().size());
    const int anfang = std::clamp(von, 0, n);
    const int ende = std::clamp(von + std::max(0, laenge), anfang, n);
    f->markiere(anfang, ende - anfang);
    rolle(f, anfang, ende - anfang, mittig, 10, QPointer<QObject>(f->qobjekt()));
}

void Schreibtisch::rolle(Feldzugang* feld, int von, int laenge, bool mittig, int versuche, QPointer<QObject> halter) {
    QTimer::singleShot(0, QCoreApplication::instance(), [feld, von, laenge, mittig, versuche, halter] {
        if (!halter) return;
        if (!feld->imFenster() && versuche > 0) {
            rolle(feld, von, laenge, mittig, versuche - 1, halter);
            return;
        }
        feld->rolleZu(von, laenge, mittig);
    });
}
