// Live PubMed counts while a search is built: one state per query string for
// the screens (`Suchzahlen`), and behind it the counter that asks PubMed,
// remembers every count it got for the rest of the process, and lets equal
// questions under way at the same time share one request.
//
// `zaehle` and `Zaehler::zahlen` block the calling (worker) thread; the
// store is safe to read from any thread and tells a change through its
// callback, on the thread that made the change.
#pragma once

#include "LesewerftKern/Netz/Netz.hpp"
#include "LesewerftKern/Netz/Zahlsaetze.hpp"

#include <QHash>
#include <QStringList>

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stop_token>
#include <variant>

namespace LesewerftKern {

// Whether the builder counts at all: only with PubMed among the services.
bool zaehlt(const QList<Suchdienst>& dienste);

// The outcome of one count: the number or the fetch error.
using Zaehlausgang = std::variant<std::int64_t, Abruffehler>;

class Zaehler {
  public:
    // The outcome per string; a string without an entry was not asked
    // because `halt` was requested. After a failure for lack of network the
    // remaining strings are marked keinNetz without requests.
    QHash<QString, Zaehlausgang> zahlen(const QStringList& suchstrings, const Netz& netz, std::stop_token halt = {});

  private:
    using Frage = std::shared_ptr<std::shared_future<Zaehlausgang>>;
    std::mutex schloss_;
    QHash<QString, std::int64_t> gemerkt_;
    QHash<QString, Frage> unterwegs_;
};

// The query strings of `stellen` still to count: each once, without those
// already counted.
QStringList offeneSuchstrings(const std::vector<Rechenkern::Zaehlstelle>& stellen, const QHash<QString, Zahlstand>& staende);

class Suchzahlen {
  public:
    explicit Suchzahlen(std::function<void()> beiAenderung = {}) : beiAenderung_(std::move(beiAenderung)) {}
    std::optional<Zahlstand> operator[](const QString& suchstring) const;
    QHash<QString, Zahlstand> staende() const;
    // One counting pass over the open strings; `netz` is called only when
    // there is something to count. Never fails.
    void zaehle(const std::vector<Rechenkern::Zaehlstelle>& stellen, const std::function<Netz()>& netz,
                std::stop_token halt = {});

  private:
    void setze(const std::function<void(QHash<QString, Zahlstand>&)>& aenderung);
    std::function<void()> beiAenderung_;
    mutable std::mutex schloss_;
    QHash<QString, Zahlstand> staende_;
    Zaehler zaehler_;
};

}  // namespace LesewerftKern
