#include "LesewerftKern/Netz/Zaehlen.hpp"

#include <limits>

namespace LesewerftKern {

namespace {

// One question to PubMed; its outcome, never an exception.
Zaehlausgang zaehlfrage(const QString& suchstring, const Netz& netz) {
    QString adresse;
    try {
        std::optional<std::string> schluessel;
        if (netz.pubmedSchluessel) schluessel = netz.pubmedSchluessel->toStdString();
        adresse = QString::fromStdString(Rechenkern::pubmedIdsAdresse(suchstring.toStdString(), 0, schluessel));
    } catch (...) {
        return Abruffehler(Abruffehler::Unlesbar{});
    }
    QString antwort;
    try {
        antwort = pubmedText(adresse, netz);
    } catch (const Abruffehler& f) {
        return f;
    } catch (...) {
        return Abruffehler(Abruffehler::KeinNetz{});
    }
    try {
        const std::uint64_t zahl = Rechenkern::liesEsearch(antwort.toStdString()).zahl;
        const auto groesste = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return static_cast<std::int64_t>(std::min(zahl, groesste));
    } catch (...) {
        return Abruffehler(Abruffehler::Unlesbar{});
    }
}

bool istKeinNetz(const Zaehlausgang& a) {
    const auto* f = std::get_if<Abruffehler>(&a);
    return f && std::holds_alternative<Abruffehler::KeinNetz>(f->fall);
}

}  // namespace

bool zaehlt(const QList<Suchdienst>& dienste) { return dienste.contains(Suchdienst::pubmed()); }

QHash<QString, Zaehlausgang> Zaehler::zahlen(const QStringList& suchstrings, const Netz& netz, std::stop_token halt) {
    QHash<QString, Zaehlausgang> ergebnis;
    bool ohneNetz = false;
    for (const QString& s : suchstrings) {
        if (ergebnis.contains(s)) continue;
        Frage f;
        {
            std::lock_guard<std::mutex> g(schloss_);
            if (auto it = gemerkt_.constFind(s); it != gemerkt_.constEnd()) {
                ergebnis.insert(s, *it);
                continue;
            }
            if (halt.stop_requested()) return ergebnis;
            if (ohneNetz) {
                ergebnis.insert(s, Abruffehler(Abruffehler::KeinNetz{}));
                continue;
            }
            f = unterwegs_.value(s);
            if (!f) {
                // A question of its own: a cancelled pass still waits for it,
                // and any other pass needing the same string shares it.
                f = std::make_shared<std::shared_future<Zaehlausgang>>(
                    std::async(std::launch::async, [s, netz] { return zaehlfrage(s, netz); }).share());
                unterwegs_.insert(s, f);
            }
        }
        const Zaehlausgang ausgang = f->get();
        {
            std::lock_guard<std::mutex> g(schloss_);
            if (unterwegs_.value(s) == f) unterwegs_.remove(s);
            if (const auto* n = std::get_if<std::int64_t>(&ausgang)) gemerkt_.insert(s, *n);
        }
        ergebnis.insert(s, ausgang);
        ohneNetz = istKeinNetz(ausgang);
    }
    return ergebnis;
}

QStringList offeneSuchstrings(const std::vector<Rechenkern::Zaehlstelle>& stellen, const QHash<QString, Zahlstand>& staende) {
    QStringList offen;
    for (const auto& stelle : stellen) {
        const QString s = QString::fromStdString(stelle.suchstring);
        if (offen.contains(s)) continue;
        if (auto it = staende.constFind(s); it != staende.constEnd() && std::holds_alternative<Zahlstand::Zahl>(it->fall))
            continue;
        offen.append(s);
    }
    return offen;
}

std::optional<Zahlstand> Suchzahlen::operator[](const QString& suchstring) const {
    std::lock_guard<std::mutex> g(schloss_);
    if (auto it = staende_.constFind(suchstring); it != staende_.constEnd()) return *it;
    return std::nullopt;
}

QHash<QString, Zahlstand> Suchzahlen::staende() const {
    std::lock_guard<std::mutex> g(schloss_);
    return staende_;
}

void Suchzahlen::setze(const std::function<void(QHash<QString, Zahlstand>&)>& aenderung) {
    bool geaendert = false;
    {
        std::lock_guard<std::mutex> g(schloss_);
        QHash<QString, Zahlstand> neu = staende_;
        aenderung(neu);
        if (neu != staende_) {
            staende_ = std::move(neu);
            geaendert = true;
        }
    }
    if (geaendert && beiAenderung_) beiAenderung_();
}

void Suchzahlen::zaehle(const std::vector<Rechenkern::Zaehlstelle>& stellen, const std::function<Netz()>& netz,
                        std::stop_token halt) {
    const QStringList offen = offeneSuchstrings(stellen, staende());
    if (offen.isEmpty()) return;
    for (const QString& s : offen) setze([&](auto& st) { st.insert(s, Zahlstand::zaehlt()); });
    const QHash<QString, Zaehlausgang> ergebnis = zaehler_.zahlen(offen, netz(), halt);
    setze([&](QHash<QString, Zahlstand>& st) {
        for (const QString& s : offen) {
            if (auto it = ergebnis.constFind(s); it != ergebnis.constEnd()) {
                if (const auto* n = std::get_if<std::int64_t>(&*it))
                    st.insert(s, Zahlstand::zahl(*n));
                else
                    st.insert(s, Zahlstand::fehler(std::get<Abruffehler>(*it).meldung()));
            } else if (auto alt = st.constFind(s); alt != st.constEnd() && std::holds_alternative<Zahlstand::Zaehlt>(alt->fall)) {
                st.remove(s);
            }
        }
    });
}

}  // namespace LesewerftKern
