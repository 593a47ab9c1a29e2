#include "LesewerftKern/Quellen/Suchdienste.hpp"

namespace LesewerftKern::Fachgebiete {

const std::vector<Rechenkern::Fachgebiet>& alle() {
    static const std::vector<Rechenkern::Fachgebiet> faecher = []() -> std::vector<Rechenkern::Fachgebiet> {
        try {
            return Rechenkern::verbundFaecher();
        } catch (...) {
            return {};
        }
    }();
    return faecher;
}

}  // namespace LesewerftKern::Fachgebiete
