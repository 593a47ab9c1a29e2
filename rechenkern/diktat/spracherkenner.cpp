#include "diktat/spracherkenner.hpp"

#include <mutex>
#include <utility>

namespace rechenkern::diktat {

namespace {

// This build carries no speech-recognition library, so the built-in engine
// can load no model. The reason is a whole sentence: the application shows
// it as it stands wherever dictation would be offered.
std::unique_ptr<Spracherkenner> eingebaute_fabrik(const std::string&) {
    throw Ladefehler("Spracherkennung ist in dieser Fassung von Lesewerft nicht verfügbar.");
}

std::mutex fabrik_sperre;
Spracherkennerfabrik installierte_fabrik;

}  // namespace

std::unique_ptr<Spracherkenner> lade_spracherkenner(const std::string& modellpfad) {
    Spracherkennerfabrik fabrik;
    {
        std::lock_guard<std::mutex> sperre(fabrik_sperre);
        fabrik = installierte_fabrik;
    }
    if (!fabrik) return eingebaute_fabrik(modellpfad);
    auto erkenner = fabrik(modellpfad);
    if (!erkenner) throw Ladefehler("das Sprachmodell wurde nicht geladen");
    return erkenner;
}

Spracherkennerfabrik setze_spracherkennerfabrik(Spracherkennerfabrik fabrik) {
    std::lock_guard<std::mutex> sperre(fabrik_sperre);
    return std::exchange(installierte_fabrik, std::move(fabrik));
}

}  // namespace rechenkern::diktat
