// 100,000 single-character edits applied to a sheet's shared text state and
// encoded once, as one process: paired with bench/yjs_einzelzeichen.js, which
// does the same with the Yjs library in node.
#include <cstdio>

#include "einzelzeichen.hpp"
#include "urheber/dokument.hpp"

int main() {
    rechenkern::urheber::Dokument d(7);
    const std::int32_t text = d.wurzel("text");
    for (std::uint64_t i = 0; i < einzelzeichen::anzahl; ++i)
        d.fuegeEin(text, einzelzeichen::stelle(i, i), std::u16string(1, einzelzeichen::zeichen(i)));
    const auto bytes = d.sichere();
    std::printf("%zu\n", bytes.size());
}
