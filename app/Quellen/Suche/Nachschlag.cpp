#include "Suche/Nachschlag.hpp"

#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Arbeitsplatz/Suchtisch.hpp"
#include "Dienste/Ansage.hpp"
#include "Dienste/Probehaken.hpp"

#include "LesewerftKern/Suchen/Bearbeitung.hpp"

using namespace LesewerftKern;

namespace {
QString nachQ(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

Nachschlag::Nachschlag(QObject* eltern) : QObject(eltern) {
    pause_.setSingleShot(true);
    pause_.setInterval(150);
    connect(&pause_, &QTimer::timeout, this, &Nachschlag::schlageNach);
}

Nachschlag::~Nachschlag() = default;

QObject* Nachschlag::tischObjekt() const { return tisch_; }

void Nachschlag::setzeTisch(QObject* t) {
    auto* neu = qobject_cast<Suchtisch*>(t);
    if (neu == tisch_) return;
    tisch_ = neu;
    emit quelleGeaendert();
}

qint64 Nachschlag::ohneBlock() { return LesewerftKern::ohneBlock; }

void Nachschlag::setzeMarkiert(int zeile) {
    const std::optional<std::int64_t> neu = zeile >= 0 ? std::optional<std::int64_t>(zeile) : std::nullopt;
    if (neu == markiert_) return;
    markiert_ = neu;
    emit markiertGeaendert();
}

void Nachschlag::setzeSatz(std::optional<QString> s) {
    if (s == satz_) return;
    satz_ = std::move(s);
    emit satzGeaendert();
}

void Nachschlag::tippe(const QString& text, qint64 imBlock) {
    const QString vorher = stand_.schluessel();
    stand_.tippe(text, imBlock);
    setzeSatz(std::nullopt);
    emit standGeaendert();
    // Each change of the key restarts the wait; a look-up already under way
    // finishes, but its answer no longer fits.
    if (stand_.schluessel() != vorher || !pause_.isActive()) pause_.start();
}

void Nachschlag::schlageNach() {
    const std::int64_t block = stand_.block;
    const QString text = stand_.text;
    if (text.trimmed().isEmpty()) return;
    ++nachschlaege_;
    QFuture<Nachschlagergebnis> zukunft;
    if (nachschlagen_) {
        zukunft = nachschlagen_(text);
    } else {
        zukunft = schlageNachImHintergrund(text, Arbeitsplatz::meshOrdner().value_or(QString()));
    }
    auto* beobachter = new QFutureWatcher<Nachschlagergebnis>(this);
    const QString schluessel = stand_.schluessel();
    connect(beobachter, &QFutureWatcherBase::finished, this, [this, beobachter, text, block, schluessel] {
        beobachter->deleteLater();
        if (stand_.schluessel() != schluessel) return;
        if (beobachter->future().resultCount() < 1) return;
        zeige(beobachter->future().result(), text, block);
    });
    beobachter->setFuture(zukunft);
    laufend_ = beobachter;
}

void Nachschlag::zeige(Nachschlagergebnis antwort, const QString& fuer, std::int64_t imBlock) {
    const auto falle = antwort.falle;
    const auto ohne = antwort.ohneTreffer();
    const std::int64_t n = antwort.treffer.size();
    if (!stand_.zeige(std::move(antwort), fuer, imBlock)) return;
    const auto marke = anfangsmarke(falle);
    if (marke != markiert_) {
        markiert_ = marke;
        emit markiertGeaendert();
    }
    emit standGeaendert();
    if (stand_.offen) {
        if (const auto ansage = meshAnsage(n, falle, ohne)) Ansage::gemeinsam().sage(*ansage);
    }
}

void Nachschlag::schliesse() {
    const bool war = stand_.offen;
    stand_.schliesse();
    if (war) emit standGeaendert();
}

void Nachschlag::leere() {
    pause_.stop();
    stand_.leere();
    emit standGeaendert();
    setzeMarkiert(-1);
    setzeSatz(std::nullopt);
}

bool Nachschlag::bewege(int schritt) {
    if (!stand_.ergebnis) return false;
    const bool war = stand_.offen;
    stand_.oeffne();
    if (!war) emit standGeaendert();
    const std::int64_t n = stand_.ergebnis->treffer.size();
    std::int64_t neu = markiert_.value_or(-1) + schritt;
    if (neu < 0) neu = 0;
    if (neu > n) neu = n;
    setzeMarkiert(int(neu));
    return true;
}

std::optional<Rechenkern::Suchbegriff> Nachschlag::begriffInZeile(std::int64_t zeile) const {
    if (!stand_.ergebnis) return std::nullopt;
    const auto& e = *stand_.ergebnis;
    const std::int64_t n = e.treffer.size();
    Rechenkern::Suchbegriff b;
    b.aktiv = true;
    if (zeile >= 0 && zeile < n) {
        const auto& t = e.treffer[zeile];
        b.text = t.englisch;
        b.art = Rechenkern::Begriffsart::mesh;
        b.kennung = t.kennung;
        b.deutsch = t.deutsch;
        return b;
    }
    if (!e.wort) return std::nullopt;
    b.text = e.wort->toStdString();
    b.art = Rechenkern::Begriffsart::wort;
    return b;
}

void Nachschlag::nimmMarkierte() {
    if (!stand_.offen || !stand_.ergebnis || stand_.ergebnis->fuer != stand_.text || !markiert_) return;
    if (const auto b = begriffInZeile(*markiert_)) nimm(*b);
}

QString Nachschlag::nimmStarttext() {
    static bool genommen = false;
    if (genommen) return {};
    genommen = true;
    return Probehaken::startnachschlagen().value_or(QString());
}

void Nachschlag::nimmZeile(int zeile) {
    if (!stand_.ergebnis) return;
    if (const auto b = begriffInZeile(zeile)) nimm(*b);
}

void Nachschlag::nimm(const Rechenkern::Suchbegriff& begriff) {
    if (!tisch_) return;
    const Suche* s = tisch_->suche(suche_);
    if (!s) return;
    const std::int64_t block = stand_.block;
    if (steht(s->strategie, begriff, block)) {
        const QString satz = QStringLiteral("Steht schon in diesem Block.");
        setzeSatz(satz);
        Ansage::gemeinsam().sage(satz);
        return;
    }
    if (tisch_->aendere(suche_, [&](Suche& k) { fuegeEin(k.strategie, begriff, block, std::nullopt); })) leere();
}

QVariantMap Nachschlag::ergebnisFuerAnsicht() const {
    if (!stand_.ergebnis) return {};
    const auto& e = *stand_.ergebnis;
    QVariantList treffer;
    for (const auto& t : e.treffer) {
        const QString englisch = nachQ(t.englisch);
        const QString als = nachQ(t.gefundenAls);
        const QString name = als == englisch ? englisch + QStringLiteral(" als MeSH hinzufügen")
                                             : als + QStringLiteral(" → ") + englisch + QStringLiteral(" als MeSH hinzufügen");
        treffer.append(QVariantMap{{QStringLiteral("englisch"), englisch},
                                   {QStringLiteral("gefundenAls"), als},
                                   {QStringLiteral("name"), name}});
    }
    const QString wort = e.wort.value_or(e.fuer.trimmed());
    return {{QStringLiteral("fuer"), e.fuer},
            {QStringLiteral("treffer"), treffer},
            {QStringLiteral("falle"), e.falle.value_or(QString())},
            {QStringLiteral("ohneTreffer"), e.ohneTreffer().value_or(QString())},
            {QStringLiteral("wortAn"), e.wort.has_value()},
            {QStringLiteral("wortZeile"), QStringLiteral("„") + wort + QStringLiteral("“ als Wort in Titel und Abstract")},
            {QStringLiteral("wortName"),
             QStringLiteral("„") + wort + QStringLiteral("“ als Wort in Titel und Abstract hinzufügen")},
            {QStringLiteral("wortSatz"), e.wortSatz.value_or(QString())}};
}
