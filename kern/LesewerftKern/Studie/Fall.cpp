#include "LesewerftKern/Studie/Fall.hpp"

namespace LesewerftKern {

Fallmerkmal Fallmerkmal::ausZeile(const Anweisung& z) {
    return {z.textFeld("id"), z.textFeld("projekt_id"), z.textFeld("name"), z.ganzzahlFeld("rang"),
            z.zeitFeld("erstellt")};
}

size_t qHash(const Auswertungsort& ort, size_t seed) {
    return qHashMulti(seed, ort.interview.has_value(), ort.interview.value_or(QString()), ort.kategorie.has_value(),
                      ort.kategorie.value_or(QString()));
}

}  // namespace LesewerftKern
