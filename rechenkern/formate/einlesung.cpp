#include "formate/einlesung.hpp"
#include "text/teile.hpp"

namespace rechenkern::formate {

std::string datensatz_satz(std::uint64_t nummer, std::string_view rest) {
    return "Datensatz " + std::to_string(nummer) + ": " + std::string(rest);
}

void sammle(std::vector<std::string>& eintraege, std::vector<std::string>& fehler, std::uint64_t nummer,
            const eintrag::Json& eintrag) {
    const eintrag::Json* titel = eintrag::member(eintrag, "title");
    if (titel && titel->is_string() && !text::leer(titel->get_ref<const std::string&>())) {
        eintraege.push_back(eintrag::schreibe(eintrag));
    } else {
        fehler.push_back(datensatz_satz(nummer, "ohne Titel"));
    }
}

void sammle(std::vector<std::string>& eintraege, std::vector<std::string>& fehler, std::uint64_t nummer,
            eintrag::Flacheintrag& eintrag) {
    const std::string* titel = eintrag.text_von("title");
    if (titel && !text::leer(*titel)) {
        eintraege.push_back(eintrag.geschrieben());
    } else {
        fehler.push_back(datensatz_satz(nummer, "ohne Titel"));
    }
}

}  // namespace rechenkern::formate
