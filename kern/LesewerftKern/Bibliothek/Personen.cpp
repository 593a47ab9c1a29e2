#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Personen/Personen.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

namespace LesewerftKern {

std::vector<Teammitglied> Bibliothek::personen() {
    return lies([](Verbindung& v) {
        std::vector<Teammitglied> alle;
        auto a = v.anweisung("SELECT * FROM person ORDER BY ich DESC, name COLLATE NOCASE");
        while (a.schritt()) alle.push_back(Teammitglied::ausZeile(a));
        return alle;
    });
}

std::optional<Teammitglied> Bibliothek::ich() {
    return lies([](Verbindung& v) -> std::optional<Teammitglied> {
        auto a = v.anweisung("SELECT * FROM person WHERE ich = 1");
        if (!a.schritt()) return std::nullopt;
        return Teammitglied::ausZeile(a);
    });
}

Teammitglied Bibliothek::setzeIch(const QString& name) {
    const QString sauber = name.trimmed();
    if (sauber.isEmpty()) throw LeererName();
    return schreibe([&](Verbindung& v) {
        std::optional<Teammitglied> bisher;
        {
            auto a = v.anweisung("SELECT * FROM person WHERE ich = 1");
            if (a.schritt()) bisher = Teammitglied::ausZeile(a);
        }
        if (!bisher) return neuePerson(v, sauber, true);
        bisher->name = sauber;
        bisher->aktualisiere(v);
        return *bisher;
    });
}

std::optional<Teammitglied> Bibliothek::person(Verbindung& v, const QString& namens) {
    const QString sauber = namens.trimmed();
    if (sauber.isEmpty()) return std::nullopt;
    {
        auto a = v.anweisung("SELECT * FROM person WHERE ich = 0 AND name = ? COLLATE NOCASE");
        a.mit(sauber);
        if (a.schritt()) return Teammitglied::ausZeile(a);
    }
    return neuePerson(v, sauber, false);
}

Teammitglied Bibliothek::person(const QString& namens) {
    if (namens.trimmed().isEmpty()) throw LeererName();
    return schreibe([&](Verbindung& v) { return *person(v, namens); });
}

}  // namespace LesewerftKern
