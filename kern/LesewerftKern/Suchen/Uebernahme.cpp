#include "LesewerftKern/Suchen/Uebernahme.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <thread>

namespace LesewerftKern {

std::optional<Trefferkennung> Trefferstand::dubletteVon() const {
    if (const auto* d = std::get_if<Dublette>(&fall)) return d->von;
    return std::nullopt;
}

bool Trefferbefund::waehlbar() const {
    return std::holds_alternative<Trefferstand::Neu>(stand.fall) ||
           std::holds_alternative<Trefferstand::WarImPapierkorb>(stand.fall);
}

bool Trefferbefund::vorgewaehlt() const { return waehlbar() && !zurueckgezogen; }

Trefferkennungen abgewaehlt(const Trefferbefunde& befunde, const Trefferkennungen& gewaehlt) {
    Trefferkennungen ohne;
    for (auto it = befunde.cbegin(); it != befunde.cend(); ++it)
        if (it.value().waehlbar() && !gewaehlt.contains(it.key())) ohne.insert(it.key());
    Trefferkennungen alle = ohne;
    for (auto it = befunde.cbegin(); it != befunde.cend(); ++it)
        if (auto von = it.value().stand.dubletteVon(); von && ohne.contains(*von)) alle.insert(it.key());
    return alle;
}

namespace {

bool zurueckgezogenMarke(const QString& eintrag) {
    const auto j = nlohmann::json::parse(eintrag.toStdString(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    const auto it = j.find("_zurueckgezogen");
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

Treffervorlage bereiteTrefferVor(const QString& eintrag, const Suchdienst& dienst,
                                 const QMap<QString, QString>& lizenzen) {
    Treffervorlage t;
    t.zurueckgezogen = zurueckgezogenMarke(eintrag);
    try {
        t.schluessel = Rechenkern::dublettenschluessel(eintrag.toStdString());
    } catch (...) {
        t.schluesselFehler = std::current_exception();
        return t;
    }
    // The licence: the list's text for the DOI; without a DOI only OpenAlex
    // brings one of its own.
    std::optional<QString> lizenz;
    if (t.schluessel.doi) {
        if (auto it = lizenzen.find(QString::fromStdString(*t.schluessel.doi)); it != lizenzen.end())
            lizenz = it.value();
    } else if (dienst == Suchdienst::openalex()) {
        lizenz = eigeneLizenz(eintrag);
    }
    QString mitLizenz;
    try {
        mitLizenz = QString::fromStdString(Rechenkern::mitOffenerLizenz(
            eintrag.toStdString(), lizenz ? std::optional<std::string>(lizenz->toStdString()) : std::nullopt));
    } catch (...) {
        t.lizenzFehler = std::current_exception();
        return t;
    }
    t.eintrag = bereiteEintragVor(mitLizenz, std::nullopt, std::nullopt);
    return t;
}

int stelleImKatalog(const Suchdienst& d) {
    const QList<Suchdienst>& alle = Suchdienst::allCases();
    const auto i = alle.indexOf(d);
    return i < 0 ? 0 : static_cast<int>(i);
}

}  // namespace

Uebernahmevorlage bereiteVor(const Trefferliste& liste) {
    Uebernahmevorlage v;
    v.suche = liste.suche;
    v.strategieJson = QString::fromStdString(Rechenkern::strategieAlsJson(liste.strategie));
    v.eingrenzung = QString::fromStdString(Rechenkern::eingrenzungText(liste.strategie.eingrenzung));

    std::vector<const Dienstergebnis*> vollstaendig;
    for (const Dienstergebnis& d : liste.dienste)
        if (d.vollstaendig()) vollstaendig.push_back(&d);
    std::stable_sort(vollstaendig.begin(), vollstaendig.end(), [](const Dienstergebnis* a, const Dienstergebnis* b) {
        return stelleImKatalog(a->dienst) < stelleImKatalog(b->dienst);
    });

    std::vector<std::pair<std::size_t, qsizetype>> arbeit;
    for (const Dienstergebnis* d : vollstaendig) {
        Dienstvorlage dv;
        dv.dienst = d->dienst;
        dv.gesendet = d->gesendet;
        dv.weggefallen = d->weggefallen.join(QLatin1Char('\n'));
        dv.treffer = *d->zahl;
        dv.ohneTitel = d->ohneTitel;
        dv.eintraege.resize(static_cast<std::size_t>(d->eintraege.size()));
        for (qsizetype i = 0; i < d->eintraege.size(); ++i) arbeit.emplace_back(v.dienste.size(), i);
        v.dienste.push_back(std::move(dv));
    }

    // The kernel keeps no state between calls: the hits are read side by
    // side, each into its own slot.
    std::atomic<std::size_t> naechste{0};
    auto arbeite = [&] {
        for (std::size_t n; (n = naechste.fetch_add(1)) < arbeit.size();) {
            const auto [d, i] = arbeit[n];
            v.dienste[d].eintraege[static_cast<std::size_t>(i)] =
                bereiteTrefferVor(vollstaendig[d]->eintraege[i], vollstaendig[d]->dienst, liste.lizenzen);
        }
    };
    const unsigned faeden = arbeit.size() < 256 ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::jthread> helfer;
    for (unsigned f = 1; f < faeden; ++f) helfer.emplace_back(arbeite);
    arbeite();
    helfer.clear();
    return v;
}

}  // namespace LesewerftKern
