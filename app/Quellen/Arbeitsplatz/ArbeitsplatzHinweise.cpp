// The notice, the error line and the undo offers behind "Widerrufen".
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Dienste/Spur.hpp"

#include "Dienste/Ansage.hpp"
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"

using namespace LesewerftKern;

const QString Arbeitsplatz::betreutAnfang = QStringLiteral("Du betreust dieses Projekt.");

namespace {
const QString kWiderrufen = QStringLiteral("Widerrufen");

// The last error shown and the last steps, for feedback.
QString gLetzterFehler;
}  // namespace

bool Arbeitsplatz::Hinweis::widerrufbar() const { return handlung && handlung->titel == kWiderrufen; }

void Arbeitsplatz::setzeFehler(const std::optional<QString>& satz) {
    const std::optional<QString> alt = fehler_;
    if (satz != fehler_) {
        fehler_ = satz;
        emit fehlerGeaendert();
    }
    fehlerNachAenderung(alt);
}

void Arbeitsplatz::fehlerNachAenderung(const std::optional<QString>& alt) {
    if (!fehler_) return;
    if (!fehler_->contains(betreutAnfang)) {
        if (fehler_ != alt) {
            gLetzterFehler = *fehler_;
            ::Spur::fehlerGezeigt(*fehler_);
            ++gezeigteFehler_;
        }
        return;
    }
    // A change refused by the supervision lock is no error: the old line
    // comes back and the supervisor notice explains.
    fehler_ = alt;
    emit fehlerGeaendert();
    Hinweis h;
    h.text = QStringLiteral(
        "Du betreust dieses Projekt. Ändern können alle, die mitschreiben; du liest und schreibst Randnotizen.");
    h.projekt = gewaehltesProjekt_;
    zeige(std::move(h), false);
}

bool Arbeitsplatz::darfAendern() {
    if (!schreibtisch()->nurLesen()) return true;
    Hinweis h;
    h.text = QStringLiteral(
        "Du betreust dieses Projekt. Ändern können alle, die mitschreiben; du liest und schreibst Randnotizen.");
    h.projekt = gewaehltesProjekt_;
    zeige(std::move(h), false);
    return false;
}

void Arbeitsplatz::zeige(std::optional<Hinweis> neu, bool hintanstellen) {
    if (hintanstellen && hinweis_ && hinweis_->widerrufbar()) {
        wartenderHinweis_ = std::move(neu);
        return;
    }
    if (neu) {
        hinweis_ = aufDenStapel(std::move(*neu));
    } else {
        hinweis_ = std::move(wartenderHinweis_);
        wartenderHinweis_.reset();
    }
    emit hinweisGeaendert();
    if (hinweis_) Ansage::gemeinsam().sage(hinweis_->text);
}

Arbeitsplatz::Hinweis Arbeitsplatz::aufDenStapel(Hinweis neu) {
    if (!neu.widerrufbar()) return neu;
    auto [widerruf, knopf] = legeAufStapel(neu.aktion.value_or(QString()), neu.projekt, neu.handlung->tun);
    neu.handlung = Hinweis::Handlung{kWiderrufen, std::move(knopf)};
    neu.widerruf = std::move(widerruf);
    return neu;
}

std::pair<std::shared_ptr<Arbeitsplatz::Widerruf>, std::function<void()>> Arbeitsplatz::legeAufStapel(
    const QString& aktion, const std::optional<QString>& projekt, std::function<void()> tun) {
    auto w = std::make_shared<Widerruf>();
    w->tun_ = std::move(tun);
    w->projekt_ = projekt;
    std::erase_if(offeneWiderrufe_, [](const auto& e) { return e->verbraucht(); });
    offeneWiderrufe_.push_back(w);
    if (fensterstand_) {
        menue_.push_back({w, aktion});
        emit widerrufGeaendert();
    }
    QPointer<Arbeitsplatz> selbst(this);
    // The button holds its undo strongly and the workspace weakly.
    auto knopf = [selbst, w] {
        if (!selbst) return;
        selbst->entferneAusMenue(w.get());
        if (w->verbraucht()) return;
        auto tun = std::move(w->tun_);
        w->tun_ = nullptr;
        tun();
    };
    return {w, knopf};
}

void Arbeitsplatz::entferneAusMenue(const Widerruf* ziel) {
    const auto vorher = menue_.size();
    std::erase_if(menue_, [ziel](const Menueeintrag& e) {
        auto w = e.ziel.lock();
        return !w || w.get() == ziel;
    });
    if (menue_.size() != vorher) emit widerrufGeaendert();
}

void Arbeitsplatz::widerrufe() {
    while (!menue_.empty()) {
        Menueeintrag e = menue_.back();
        menue_.pop_back();
        emit widerrufGeaendert();
        auto w = e.ziel.lock();
        if (!w) continue;
        if (hinweis_ && hinweis_->widerruf == w) zeige(std::nullopt, false);
        if (w->verbraucht()) return;
        auto tun = std::move(w->tun_);
        w->tun_ = nullptr;
        tun();
        return;
    }
}

void Arbeitsplatz::fuehreHinweisAus() {
    if (!hinweis_ || !hinweis_->handlung) return;
    auto tun = hinweis_->handlung->tun;
    zeige(std::nullopt, false);
    if (tun) tun();
}

void Arbeitsplatz::vergissWiderrufe(const std::function<bool(const Widerruf&)>& wo) {
    for (const auto& w : offeneWiderrufe_) {
        if (w->verbraucht() || !wo(*w)) continue;
        entferneAusMenue(w.get());
        w->tun_ = nullptr;
    }
    std::erase_if(offeneWiderrufe_, [](const auto& e) { return e->verbraucht(); });
}

void Arbeitsplatz::vergissWiderrufen() {
    if (!hinweis_ || !hinweis_->widerrufbar()) return;
    const Widerruf* ziel = hinweis_->widerruf.get();
    vergissWiderrufe([ziel](const Widerruf& w) { return &w == ziel; });
    zeige(std::nullopt, false);
}

std::size_t Arbeitsplatz::offeneWiderrufe() const {
    return std::size_t(std::count_if(offeneWiderrufe_.begin(), offeneWiderrufe_.end(),
                                     [](const auto& w) { return !w->verbraucht(); }));
}

bool Arbeitsplatz::kannWiderrufen() const {
    for (const auto& e : menue_)
        if (auto w = e.ziel.lock(); w && !w->verbraucht()) return true;
    return false;
}

QString Arbeitsplatz::widerrufAktion() const {
    for (auto it = menue_.rbegin(); it != menue_.rend(); ++it)
        if (auto w = it->ziel.lock(); w && !w->verbraucht()) return it->aktion;
    return QString();
}

void Arbeitsplatz::setzeFensterstand(QObject* stand) {
    if (stand == fensterstand_) return;
    fensterstand_ = stand;
    // The undo menu belongs to the window: a new window starts without one.
    if (!menue_.empty()) {
        menue_.clear();
        emit widerrufGeaendert();
    }
    emit fensterstandGeaendert();
}

QVariantMap Arbeitsplatz::hinweisFuerAnsicht() const {
    if (!hinweis_) return {};
    return {{QStringLiteral("text"), hinweis_->text},
            {QStringLiteral("knopf"), hinweis_->handlung ? hinweis_->handlung->titel : QString()},
            {QStringLiteral("hilfe"), hinweis_->hilfe.value_or(QString())},
            {QStringLiteral("projekt"), hinweis_->projekt.value_or(QString())},
            {QStringLiteral("aktion"), hinweis_->aktion.value_or(QString())},
            {QStringLiteral("widerrufbar"), hinweis_->widerrufbar()}};
}

QString Arbeitsplatz::letzterFehler() { return gLetzterFehler; }
