#include "LesewerftKern/Gesetz/Gesetzabruf.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

namespace LesewerftKern {

std::vector<Gesetzeintrag> holeGesetzverzeichnis(const Abrufer& abrufer) {
    std::vector<Gesetzeintrag> liste = gesetzverzeichnis(abrufer.gesetzverzeichnisRoh());
    if (liste.empty()) throw Abruffehler(Abruffehler::Unlesbar{});
    return liste;
}

Gesetzestext holeGesetz(const Abrufer& abrufer, const Gesetzeintrag& eintrag) {
    const QByteArray zip = abrufer.gesetzRoh(eintrag.adresse.toString());
    Gesetzestext text;
    try {
        text = gesetzestext(zip);
    } catch (const Abruffehler&) {
        throw;
    } catch (const Kernfehler&) {
        throw Abruffehler(Abruffehler::Unlesbar{});
    }
    if (text.normen.empty()) throw Abruffehler(Abruffehler::Unlesbar{});
    return text;
}

}  // namespace LesewerftKern
