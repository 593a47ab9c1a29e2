#include "hilfen/text.hpp"

namespace rechenkern {

std::string ersetzt(std::string_view t, std::string_view alt, std::string_view neu) {
    std::string aus;
    std::size_t anfang = 0;
    for (std::size_t i = t.find(alt); i != std::string_view::npos; i = t.find(alt, anfang)) {
        aus.append(t.substr(anfang, i - anfang)).append(neu);
        anfang = i + alt.size();
    }
    return aus.append(t.substr(anfang));
}

}  // namespace rechenkern
