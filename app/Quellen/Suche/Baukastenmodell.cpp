#include "Suche/Baukastenmodell.hpp"

#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Dienste/Ansage.hpp"
#include "Dienste/Netzumfeld.hpp"
#include "Dienste/Vorgaben.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Suchen/Eingrenzung.hpp"

#include <QSet>

#include <limits>

using namespace LesewerftKern;

namespace {

QString bauQ(const std::string& s) { return QString::fromStdString(s); }

std::uint32_t bauStelle(std::int64_t i) {
    if (i < 0) return 0;
    if (i > std::int64_t(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
    return std::uint32_t(i);
}

Eingrenzungen::Wahlliste bauWahlliste(const QString& name) {
    if (name == QLatin1String("sprachen")) return &Rechenkern::Eingrenzung::sprachen;
    if (name == QLatin1String("studientypen")) return &Rechenkern::Eingrenzung::studientypen;
    if (name == QLatin1String("laender")) return &Rechenkern::Eingrenzung::laender;
    if (name == QLatin1String("alter")) return &Rechenkern::Eingrenzung::alter;
    return nullptr;
}

const std::vector<Rechenkern::Wahlpunkt>* bauKatalog(const QString& name) {
    static const Rechenkern::Eingrenzungswahlen w = Rechenkern::eingrenzungswahlen();
    if (name == QLatin1String("sprachen")) return &w.sprachen;
    if (name == QLatin1String("studientypen")) return &w.studientypen;
    if (name == QLatin1String("laender")) return &w.laender;
    if (name == QLatin1String("alter")) return &w.alter;
    return nullptr;
}

std::string* bauFreifeld(Rechenkern::Eingrenzung& e, const QString& name) {
    if (name == QLatin1String("weitereLaender")) return &e.weitereLaender;
    if (name == QLatin1String("autoren")) return &e.autoren;
    if (name == QLatin1String("zeitschriften")) return &e.zeitschriften;
    return nullptr;
}

bool* bauSchalter(Rechenkern::Eingrenzung& e, const QString& name) {
    if (name == QLatin1String("nurMitAbstract")) return &e.nurMitAbstract;
    if (name == QLatin1String("nurFrei")) return &e.nurFrei;
    return nullptr;
}

QVariantMap bauBegriffKarte(const Rechenkern::Suchbegriff& b) {
    const bool mesh = b.art == Rechenkern::Begriffsart::mesh;
    return {{QStringLiteral("text"), bauQ(b.text)},
            {QStringLiteral("anzeigename"), anzeigename(b)},
            {QStringLiteral("mesh"), mesh},
            {QStringLiteral("aktiv"), b.aktiv},
            {QStringLiteral("kennung"), b.kennung ? bauQ(*b.kennung) : QString()},
            {QStringLiteral("deutsch"), bauQ(b.deutsch)},
            {QStringLiteral("artwort"), mesh ? QStringLiteral("MeSH") : QStringLiteral("Wort")},
            {QStringLiteral("hilfe"), mesh ? QStringLiteral("MeSH, mit Unterbegriffen")
                                           : QStringLiteral("Wort in Titel und Abstract")}};
}

bool bauGleicherBegriff(const Rechenkern::Suchbegriff& b, const QVariantMap& m) {
    return bauQ(b.text) == m.value(QStringLiteral("text")).toString() &&
           (b.art == Rechenkern::Begriffsart::mesh) == m.value(QStringLiteral("mesh")).toBool() &&
           b.aktiv == m.value(QStringLiteral("aktiv")).toBool() &&
           (b.kennung ? bauQ(*b.kennung) : QString()) == m.value(QStringLiteral("kennung")).toString() &&
           bauQ(b.deutsch) == m.value(QStringLiteral("deutsch")).toString();
}

const QString kBauGenauerOffenSchluessel = QStringLiteral("genauerEingrenzenOffen");

QStringList bauOffenListe() {
    QStringList l = Vorgaben::text(kBauGenauerOffenSchluessel, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return l;
}

}  // namespace

size_t qHash(const Zahlort& o, size_t seed) noexcept {
    return qHashMulti(seed, o.block.has_value(), o.block.value_or(0), o.begriff.has_value(), o.begriff.value_or(0));
}

std::vector<Bauzeile> bauzeilen(const Rechenkern::Suchstrategie& s) {
    std::vector<Bauzeile> z;
    for (std::int64_t b = 0; b < std::int64_t(s.bloecke.size()); ++b) {
        if (b >= 1) z.push_back({Bauzeile::Art::und, b, 0});
        for (std::int64_t i = 0; i < std::int64_t(s.bloecke[std::size_t(b)].begriffe.size()); ++i)
            z.push_back({Bauzeile::Art::begriff, b, i});
        z.push_back({Bauzeile::Art::hinzufuegen, b, 0});
    }
    return z;
}

QVariant Bauzeilenliste::data(const QModelIndex& i, int rolle) const {
    if (rolle != Qt::UserRole || !i.isValid() || i.row() >= zeilen_.size()) return {};
    return zeilen_.at(i.row());
}

void Bauzeilenliste::setze(const QVariantList& neu) {
    const auto schluessel = [](const QVariant& z) { return z.toMap().value(QStringLiteral("schluessel")).toString(); };
    QSet<QString> neueSchluessel;
    for (const auto& z : neu) neueSchluessel.insert(schluessel(z));
    // Rows that are gone, from the back.
    for (int i = int(zeilen_.size()) - 1; i >= 0; --i) {
        if (neueSchluessel.contains(schluessel(zeilen_.at(i)))) continue;
        beginRemoveRows({}, i, i);
        zeilen_.removeAt(i);
        endRemoveRows();
        ++entfernt;
    }
    // New rows at their places; the rows kept stay in their order.
    for (int i = 0; i < neu.size(); ++i) {
        if (i < zeilen_.size() && schluessel(zeilen_.at(i)) == schluessel(neu.at(i))) {
            if (zeilen_.at(i) != neu.at(i)) {
                zeilen_[i] = neu.at(i);
                emit dataChanged(index(i), index(i));
            }
            continue;
        }
        beginInsertRows({}, i, i);
        zeilen_.insert(i, neu.at(i));
        endInsertRows();
        ++eingefuegt;
    }
    if (zeilen_.size() > neu.size()) {
        beginRemoveRows({}, int(neu.size()), int(zeilen_.size()) - 1);
        entfernt += int(zeilen_.size() - neu.size());
        zeilen_.resize(neu.size());
        endRemoveRows();
    }
}

Baukastenmodell::Baukastenmodell(QObject* eltern) : QObject(eltern) {
    pause_.setSingleShot(true);
    pause_.setInterval(1000);
    connect(&pause_, &QTimer::timeout, this, &Baukastenmodell::zaehleNachPause);
}

Baukastenmodell::~Baukastenmodell() {
    if (halt_) halt_->request_stop();
}

QObject* Baukastenmodell::arbeitsplatzObjekt() const { return ap_; }

void Baukastenmodell::setzeArbeitsplatz(QObject* ap) {
    auto* a = qobject_cast<Arbeitsplatz*>(ap);
    if (a == ap_) return;
    ap_ = a;
    verbinde();
    emit quelleGeaendert();
}

void Baukastenmodell::setzeSuche(const QString& id) {
    if (id == sucheId_) return;
    sucheId_ = id;
    anlass_.reset();
    zeilenFuer_.reset();
    stellen_.clear();
    vorige_.clear();
    verbinde();
    emit quelleGeaendert();
}

void Baukastenmodell::verbinde() {
    for (const auto& v : verbindungen_) disconnect(v);
    verbindungen_.clear();
    tisch_ = ap_ ? ap_->suchtisch() : nullptr;
    if (tisch_) {
        verbindungen_ << connect(tisch_, &Suchtisch::suchenGeaendert, this, &Baukastenmodell::beiAenderung);
        verbindungen_ << connect(tisch_, &Suchtisch::suchenGeaendert, this, &Baukastenmodell::staendeGeaendert);
        verbindungen_ << connect(tisch_, &Suchtisch::zahlenGeaendert, this, &Baukastenmodell::zahlenGeaendert);
    }
    beiAenderung();
    emit staendeGeaendert();
}

const Suche* Baukastenmodell::suche() const { return tisch_ ? tisch_->suche(sucheId_) : nullptr; }

QString Baukastenmodell::titel() const {
    const Suche* s = suche();
    return s ? s->titel : QString();
}

QString Baukastenmodell::aufbau() const {
    const Suche* s = suche();
    return s ? bauQ(s->strategie.aufbau) : QString();
}

QVariantList Baukastenmodell::aufbauten() {
    static const QVariantList l = [] {
        QVariantList l;
        for (const auto& a : Rechenkern::aufbauten())
            l.append(QVariantMap{{QStringLiteral("wert"), bauQ(a.kennung)}, {QStringLiteral("titel"), bauQ(a.titel)}});
        return l;
    }();
    return l;
}

int Baukastenmodell::bloecke() const {
    const Suche* s = suche();
    return s ? int(s->strategie.bloecke.size()) : 0;
}

QString Baukastenmodell::statuszeile() const { return tisch_ ? tisch_->stand(sucheId_).zeile : Suchstand::neu().zeile; }
QString Baukastenmodell::statushilfe() const { return tisch_ ? tisch_->stand(sucheId_).hilfe : QString(); }

bool Baukastenmodell::uebernommen() const {
    const Suche* s = suche();
    return s && s->zuletztUebernommen.has_value();
}

QString Baukastenmodell::zeichenschluessel() const {
    const Suche* s = suche();
    if (!s) return {};
    return QString::number(s->strategie.bloecke.size()) + QLatin1Char('|') + bauQ(s->strategie.aufbau);
}

QString Baukastenmodell::name(std::int64_t block) const {
    const Suche* s = suche();
    if (!s || block < 0 || block >= std::int64_t(s->strategie.bloecke.size())) return {};
    QStringList titel;
    for (const auto& b : s->strategie.bloecke) titel << bauQ(b.titel);
    const QString aufbau = bauQ(s->strategie.aufbau);
    // Computed again only when the structure or a block title changed.
    if (!namenFuer_ || namenFuer_->first != aufbau || namenFuer_->second != titel) {
        namen_.clear();
        for (std::size_t i = 0; i < s->strategie.bloecke.size(); ++i)
            namen_ << bauQ(Rechenkern::bausteinName(s->strategie.aufbau, bauStelle(std::int64_t(i)),
                                                    s->strategie.bloecke[i].titel));
        namenFuer_ = std::make_pair(aufbau, titel);
    }
    return block < namen_.size() ? namen_[block] : titel.value(block);
}

QString Baukastenmodell::gezeichnet(std::int64_t block) const {
    const Suche* s = suche();
    if (!s) return {};
    return QString::number(block) + QLatin1Char('|') + QString::number(s->strategie.bloecke.size()) + QLatin1Char('|') +
           bauQ(s->strategie.aufbau);
}

QVariantList Baukastenmodell::zeilen() const {
    const Suche* s = suche();
    if (!s) return {};
    const auto& st = s->strategie;
    QVariantList l;
    const auto rows = bauzeilen(st);
    const std::int64_t n = std::int64_t(st.bloecke.size());
    for (const auto& z : rows) {
        QVariantMap m;
        m.insert(QStringLiteral("block"), qint64(z.block));
        const auto& block = st.bloecke[std::size_t(z.block)];
        const bool leer = block.begriffe.empty();
        if (z.art == Bauzeile::Art::und) {
            m.insert(QStringLiteral("art"), QStringLiteral("und"));
            m.insert(QStringLiteral("schluessel"), QStringLiteral("und|%1").arg(z.block));
        } else if (z.art == Bauzeile::Art::begriff) {
            m = bauBegriffKarte(block.begriffe[std::size_t(z.begriff)]);
            m.insert(QStringLiteral("block"), qint64(z.block));
            m.insert(QStringLiteral("art"), QStringLiteral("begriff"));
            m.insert(QStringLiteral("begriff"), qint64(z.begriff));
            m.insert(QStringLiteral("schluessel"), QStringLiteral("b|%1|%2").arg(z.block).arg(z.begriff));
            m.insert(QStringLiteral("etikett"), z.begriff == 0 ? QStringLiteral("name") : QStringLiteral("oder"));
        } else {
            m.insert(QStringLiteral("art"), QStringLiteral("hinzufuegen"));
            m.insert(QStringLiteral("schluessel"), QStringLiteral("h|%1").arg(z.block));
            m.insert(QStringLiteral("etikett"), leer ? QStringLiteral("name") : QString());
            m.insert(QStringLiteral("leer"), leer);
            m.insert(QStringLiteral("loeschbar"), leer && n >= 2);
            m.insert(QStringLiteral("letzter"), z.block == n - 1);
        }
        m.insert(QStringLiteral("name"), name(z.block));
        m.insert(QStringLiteral("gezeichnet"), gezeichnet(z.block));
        l.append(m);
    }
    return l;
}

// ---- Edits

bool Baukastenmodell::aendere(const std::function<void(Suche&)>& a) {
    return tisch_ && tisch_->aendere(sucheId_, a);
}

void Baukastenmodell::setzeTitel(const QString& text) {
    aendere([&](Suche& s) { s.titel = text; });
}

void Baukastenmodell::waehleAufbau(const QString& kennung, QObject* stand) {
    const Suche* s = suche();
    if (!s || bauQ(s->strategie.aufbau) == kennung) return;
    if (stand) stand->setProperty("begriffsauswahl", QVariant());
    aendere([&](Suche& k) { k.strategie = Rechenkern::mitAufbau(k.strategie, kennung.toStdString()); });
}

void Baukastenmodell::haengeBlockAn() {
    aendere([](Suche& k) { LesewerftKern::haengeBlockAn(k.strategie); });
}

void Baukastenmodell::schalteBegriff(int block, int begriff, const QString& text, bool an) {
    aendere([&](Suche& k) { LesewerftKern::schalte(k.strategie, Begriffsort{block, begriff, text}, an); });
}

void Baukastenmodell::benenneBlock(int block, int bloeckeBeimZeichnen, const QString& aufbauBeimZeichnen,
                                   const QString& text) {
    if (text == name(block)) return;
    aendere([&](Suche& k) {
        auto& st = k.strategie;
        if (std::int64_t(st.bloecke.size()) != bloeckeBeimZeichnen || bauQ(st.aufbau) != aufbauBeimZeichnen) return;
        if (block < 0 || block >= bloeckeBeimZeichnen) return;
        st.bloecke[std::size_t(block)].titel = text.toStdString();
    });
}

void Baukastenmodell::entferneBlock(int block, int bloeckeBeimZeichnen, const QString& aufbauBeimZeichnen) {
    aendere([&](Suche& k) {
        auto& st = k.strategie;
        if (std::int64_t(st.bloecke.size()) != bloeckeBeimZeichnen || bauQ(st.aufbau) != aufbauBeimZeichnen) return;
        LesewerftKern::entferneBlock(st, block);
    });
}

void Baukastenmodell::entferneBegriff(int block, int begriff, const QString& text, QObject* stand) {
    if (!tisch_) return;
    if (stand) stand->setProperty("begriffsauswahl", QVariant());
    QPointer<QObject> fenster(stand);
    tisch_->entferne(Begriffsort{block, begriff, text}, sucheId_, [fenster] {
        if (fenster) fenster->setProperty("begriffsauswahl", QVariant());
    });
}

// ---- Counts

bool Baukastenmodell::effektivZaehlt(const Suche& s) const {
    const auto nie = Suchdienst::gewaehlt(Vorgaben::text(Netz::nieSchluessel(), QString()));
    QList<Suchdienst> dienste;
    for (const auto& d : s.dienste)
        if (!nie.contains(d)) dienste << d;
    return zaehlt(dienste);
}

void Baukastenmodell::beiAenderung() {
    const Suche* s = suche();
    // The rows follow the strategy only: a title key leaves them alone.
    if (!s || !zeilenFuer_ || !(*zeilenFuer_ == s->strategie)) {
        zeilenliste_.setze(zeilen());
        if (s) zeilenFuer_ = s->strategie;
        else zeilenFuer_.reset();
    }
    emit sucheGeaendert();
    if (!s) {
        pause_.stop();
        return;
    }
    const bool an = effektivZaehlt(*s);
    if (anlass_ && anlass_->first == s->strategie && anlass_->second == an) return;
    anlass_ = std::make_pair(s->strategie, an);
    if (halt_) halt_->request_stop();
    halt_.reset();
    // Steps that take effect at once: the places and their strings.
    std::vector<Rechenkern::Zaehlstelle> liste;
    try {
        (void)Rechenkern::pubmedSuchstring(s->strategie);
        satz_.reset();
        liste = Rechenkern::zaehlstellen(s->strategie);
    } catch (const std::exception& f) {
        satz_ = meldung(f);
    }
    const auto staende = Suchtisch::suchzahlen().staende();
    for (auto it = stellen_.constBegin(); it != stellen_.constEnd(); ++it) {
        const auto st = staende.constFind(it.value());
        if (st != staende.constEnd() && std::holds_alternative<Zahlstand::Zahl>(st->fall)) vorige_.insert(it.key(), it.value());
    }
    stellen_.clear();
    for (const auto& z : liste) {
        Zahlort ort{z.block ? std::optional<std::int64_t>(*z.block) : std::nullopt,
                    z.begriff ? std::optional<std::int64_t>(*z.begriff) : std::nullopt};
        if (!stellen_.contains(ort)) stellen_.insert(ort, bauQ(z.suchstring));
    }
    liste_ = std::move(liste);
    zaehlt_ = an;
    emit zahlenGeaendert();
    pause_.start();
}

void Baukastenmodell::zaehleNachPause() {
    if (liste_.empty() || !zaehlt_) return;
    halt_ = std::make_shared<std::stop_source>();
    const std::stop_token halt = halt_->get_token();
    const auto liste = liste_;
    if (zaehlen_) {
        zaehlen_(liste, halt);
        return;
    }
    if (!tisch_) return;
    const Netz netz = Netzumfeld::netz();
    Suchtisch::netzfaden().start([liste, netz, halt] {
        Suchtisch::suchzahlen().zaehle(liste, [netz] { return netz; }, halt);
    });
}

Zahlanzeige Baukastenmodell::anzeige(const Zahlort& ort) const {
    std::optional<Zahlstand> stand;
    std::optional<std::int64_t> alt;
    const auto it = stellen_.constFind(ort);
    if (zaehlt_ && it != stellen_.constEnd()) {
        stand = Suchtisch::suchzahlen()[*it];
        const auto v = vorige_.constFind(ort);
        if (v != vorige_.constEnd()) {
            const auto vs = Suchtisch::suchzahlen()[*v];
            if (vs) {
                if (const auto* z = std::get_if<Zahlstand::Zahl>(&vs->fall)) alt = z->n;
            }
        }
    }
    return zahlanzeige(stand, alt);
}

QVariantMap Baukastenmodell::zahl(int block, int begriff, const QString& name) const {
    Zahlort ort{block >= 0 ? std::optional<std::int64_t>(block) : std::nullopt,
                begriff >= 0 ? std::optional<std::int64_t>(begriff) : std::nullopt};
    const Zahlanzeige a = anzeige(ort);
    return {{QStringLiteral("text"), a.text},
            {QStringLiteral("hatZahl"), a.zahl.has_value()},
            {QStringLiteral("blass"), a.blass},
            {QStringLiteral("fehler"), a.fehler.value_or(QString())},
            {QStringLiteral("ansage"), a.ansage(name).value_or(QString())}};
}

QString Baukastenmodell::pfadsatz() const {
    std::optional<Zahlstand> gesamt;
    const auto it = stellen_.constFind(Zahlort{});
    if (it != stellen_.constEnd()) gesamt = Suchtisch::suchzahlen()[*it];
    return LesewerftKern::pfadsatz(gesamt, stellen_.isEmpty(), zaehlt_);
}

// ---- Limits

bool Baukastenmodell::eingrenze(const std::function<void(Rechenkern::Eingrenzung&)>& a) {
    return aendere([&](Suche& k) { a(k.strategie.eingrenzung); });
}

QString Baukastenmodell::eingrenzungKurz() const {
    const Suche* s = suche();
    return s ? bauQ(Rechenkern::eingrenzungKurz(s->strategie.eingrenzung)) : QString();
}

QString Baukastenmodell::eingrenzungText() const {
    const Suche* s = suche();
    return s ? bauQ(Rechenkern::eingrenzungText(s->strategie.eingrenzung)) : QString();
}

QVariantMap Baukastenmodell::wahlen() {
    static const QVariantMap m = [] {
        QVariantMap m;
        for (const char* n : {"sprachen", "studientypen", "laender", "alter"}) {
            QVariantList l;
            for (const auto& w : *bauKatalog(QString::fromLatin1(n)))
                l.append(QVariantMap{{QStringLiteral("kennung"), bauQ(w.kennung)},
                                     {QStringLiteral("name"), bauQ(w.name)},
                                     {QStringLiteral("hilfe"), bauQ(w.hilfe)}});
            m.insert(QString::fromLatin1(n), l);
        }
        return m;
    }();
    return m;
}

QVariantList Baukastenmodell::ohne() const {
    const Suche* s = suche();
    QVariantList l;
    if (!s) return l;
    for (const auto& b : s->strategie.eingrenzung.ohne) l.append(bauBegriffKarte(b));
    return l;
}

QString Baukastenmodell::grenzanzeige(bool von) const {
    const Suche* s = suche();
    return s ? Eingrenzungen::anzeige(s->strategie.eingrenzung, von) : QString();
}

bool Baukastenmodell::setzeGrenze(bool von, const QString& text) {
    const Suche* s = suche();
    if (!s) return false;
    Rechenkern::Eingrenzung probe = s->strategie.eingrenzung;
    if (!Eingrenzungen::setze(probe, von, text)) return false;
    eingrenze([&](Rechenkern::Eingrenzung& e) { Eingrenzungen::setze(e, von, text); });
    return true;
}

void Baukastenmodell::schalteJahre(int jahre, bool an) {
    const QDateTime heute = heute_ ? heute_() : QDateTime::currentDateTime();
    eingrenze([&](Rechenkern::Eingrenzung& e) {
        if (an) Eingrenzungen::letzteJahre(e, jahre, heute);
        else Eingrenzungen::setze(e, true, QString());
    });
    if (an) Ansage::gemeinsam().sage(QStringLiteral("ab ") + grenzanzeige(true) + QLatin1Char('.'));
    else Ansage::gemeinsam().sage(QStringLiteral("Zeitraum offen."));
}

bool Baukastenmodell::jahreAn(int jahre) const {
    const Suche* s = suche();
    if (!s) return false;
    const QDateTime heute = heute_ ? heute_() : QDateTime::currentDateTime();
    return Eingrenzungen::letzteJahre(s->strategie.eingrenzung, heute) == std::optional<int>(jahre);
}

void Baukastenmodell::schalteWahl(const QString& liste, const QString& kennung, bool an) {
    const auto feld = bauWahlliste(liste);
    const auto* katalog = bauKatalog(liste);
    if (!feld || !katalog) return;
    QStringList reihe;
    for (const auto& w : *katalog) reihe << bauQ(w.kennung);
    eingrenze([&](Rechenkern::Eingrenzung& e) { Eingrenzungen::schalte(e, feld, kennung, an, reihe); });
}

bool Baukastenmodell::wahlAn(const QString& liste, const QString& kennung) const {
    const Suche* s = suche();
    const auto feld = bauWahlliste(liste);
    if (!s || !feld) return false;
    const auto& l = s->strategie.eingrenzung.*feld;
    return std::find(l.begin(), l.end(), kennung.toStdString()) != l.end();
}

bool Baukastenmodell::schalter(const QString& name) const {
    const Suche* s = suche();
    if (!s) return false;
    Rechenkern::Eingrenzung e = s->strategie.eingrenzung;
    const bool* b = bauSchalter(e, name);
    return b && *b;
}

void Baukastenmodell::setzeSchalter(const QString& name, bool an) {
    eingrenze([&](Rechenkern::Eingrenzung& e) {
        if (bool* b = bauSchalter(e, name)) *b = an;
    });
}

QString Baukastenmodell::freitext(const QString& name) const {
    const Suche* s = suche();
    if (!s) return {};
    Rechenkern::Eingrenzung e = s->strategie.eingrenzung;
    const std::string* t = bauFreifeld(e, name);
    return t ? bauQ(*t) : QString();
}

void Baukastenmodell::setzeFreitext(const QString& name, const QString& text) {
    if (text == freitext(name)) return;
    eingrenze([&](Rechenkern::Eingrenzung& e) {
        if (std::string* t = bauFreifeld(e, name)) *t = text.toStdString();
    });
}

void Baukastenmodell::schalteOhne(int stelle, const QVariantMap& wie, bool an) {
    eingrenze([&](Rechenkern::Eingrenzung& e) {
        if (stelle < 0 || stelle >= int(e.ohne.size()) || !bauGleicherBegriff(e.ohne[std::size_t(stelle)], wie)) return;
        e.ohne[std::size_t(stelle)].aktiv = an;
    });
}

void Baukastenmodell::entferneOhne(int stelle, const QVariantMap& wie) {
    std::optional<QString> weg;
    eingrenze([&](Rechenkern::Eingrenzung& e) {
        if (stelle < 0 || stelle >= int(e.ohne.size()) || !bauGleicherBegriff(e.ohne[std::size_t(stelle)], wie)) return;
        weg = anzeigename(e.ohne[std::size_t(stelle)]);
        e.ohne.erase(e.ohne.begin() + stelle);
    });
    if (weg) Ansage::gemeinsam().sage(QStringLiteral("„") + *weg + QStringLiteral("“ entfernt."));
}

void Baukastenmodell::zuruecksetzen() {
    eingrenze([](Rechenkern::Eingrenzung& e) { e = Rechenkern::Eingrenzung{}; });
    Ansage::gemeinsam().sage(QStringLiteral("Eingrenzung zurückgesetzt."));
}

bool Baukastenmodell::genauerOffen() const { return bauOffenListe().contains(sucheId_); }

void Baukastenmodell::schalteGenauer() {
    QStringList l = bauOffenListe();
    const bool warOffen = l.contains(sucheId_);
    l.removeAll(sucheId_);
    if (!warOffen) l << sucheId_;
    Vorgaben::setze(kBauGenauerOffenSchluessel, l.join(QLatin1Char(',')));
    Ansage::gemeinsam().sage(warOffen ? QStringLiteral("Genauer eingrenzen ist zu.")
                                      : QStringLiteral("Genauer eingrenzen ist offen."));
    emit genauerGeaendert();
}

void Baukastenmodell::suchstringAnsehen(QObject* stand) {
    if (stand) {
        if (stand->property("suchreiter").toString() != QLatin1String("suchstring"))
            stand->setProperty("suchreiter", QStringLiteral("suchstring"));
        if (!stand->property("nurBlatt").toBool()) stand->setProperty("beiblattOffen", true);
    }
    Ansage::gemeinsam().sage(QStringLiteral("Der Suchstring steht im Beiblatt."));
}
