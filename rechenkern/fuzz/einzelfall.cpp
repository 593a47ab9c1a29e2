// libFuzzer target: any bytes as text the user wrote, through the
// patient-data check. It never fails; its composed and decomposed readings
// agree.
#include "einzelfall.hpp"
#include "text/normal.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    const auto fund = rechenkern::einzelfall::pruefe_einzelfall(text);
    if (fund != rechenkern::einzelfall::pruefe_einzelfall(rechenkern::text::nfd(text))) {
        std::fprintf(stderr, "Befund: NFC und NFD geben Verschiedenes\n");
        std::abort();
    }
    return 0;
}
