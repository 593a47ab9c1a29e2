// Every record and enum crosses both ways: binding write, kernel strict read,
// kernel write, binding read, and arrives equal and byte for byte the same.
#include <gtest/gtest.h>

#include <algorithm>

#include "Rechenkern_muster.hpp"
#include "hilfen.hpp"

using namespace grenze;
namespace RK = Rechenkern;

TEST(Rundreise, JederTypKommtUnveraendertZurueck) {
    int typen = 0;
    RechenkernMuster::fuerJedenTyp([&]<class B, class K>(const char* name, int faelle) {
        ++typen;
        for (int saat = 0; saat < std::max(faelle, 3); ++saat) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(saat));
            const B wert = RechenkernMuster::Muster<B>::wert(saat);
            const auto geschrieben = bindungSchreibt(wert);
            const K imKern = kernLiest<K>(geschrieben);
            const auto zurueckgeschrieben = kernSchreibt(imKern);
            EXPECT_EQ(hex(zurueckgeschrieben), hex(geschrieben));
            EXPECT_TRUE(bindungLiest<B>(zurueckgeschrieben) == wert);
            EXPECT_EQ(std::hash<B>{}(bindungLiest<B>(zurueckgeschrieben)), std::hash<B>{}(wert));
            if (!geschrieben.empty()) {
                // A value cut short by one byte is an overflow, never a shorter value.
                const std::vector<std::uint8_t> kurz(geschrieben.begin(), geschrieben.end() - 1);
                EXPECT_EQ(grenzfehler([&] { bindungLiest<B>(kurz); }), RK::KernelBoundaryError::bufferOverflow);
                EXPECT_THROW(kernLiest<K>(kurz), rechenkern::draht::Unlesbar);
            }
        }
        if (faelle > 0) {
            for (std::int32_t index : {0, faelle + 1}) {
                SCOPED_TRACE(std::string(name) + " case index " + std::to_string(index));
                RK::Writer w;
                w.i32(index);
                EXPECT_EQ(grenzfehler([&] { bindungLiest<B>(w.bytes()); }), RK::KernelBoundaryError::unexpectedEnumCase);
                EXPECT_THROW(kernLiest<K>(w.bytes()), rechenkern::draht::Unlesbar);
            }
        }
    });
    EXPECT_EQ(typen, 156);
}
