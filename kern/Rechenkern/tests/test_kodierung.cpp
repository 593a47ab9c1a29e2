// The byte encoding on both sides, checked against fixed byte sequences.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "hilfen.hpp"

using namespace grenze;
namespace RK = Rechenkern;
namespace rk = rechenkern;

namespace {

struct Fall {
    const char* was;
    std::function<std::vector<std::uint8_t>()> bindung;
    std::function<std::vector<std::uint8_t>()> kern;
    std::function<bool(const std::vector<std::uint8_t>&)> liestZurueck;
    std::string erwartet;
};

template <class B, class K>
Fall fall(const char* was, B b, K k, std::string erwartet) {
    return Fall{was, [b] { return bindungSchreibt(b); }, [k] { return kernSchreibt(k); },
                [b](const std::vector<std::uint8_t>& bytes) { return bindungLiest<B>(bytes) == b; },
                std::move(erwartet)};
}

std::string nullen(int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += i ? " 00" : "00";
    return t;
}

}  // namespace

TEST(Kodierung, BeideSeitenSchreibenDieseBytes) {
    RK::Eingrenzung grenzeB;
    grenzeB.vonJahr = 2024;
    rk::Eingrenzung grenzeK;
    grenzeK.von_jahr = 2024;

    const std::vector<Fall> faelle = {
        fall("text abc", std::string("abc"), std::string("abc"), "00 00 00 03 61 62 63"),
        fall("empty text", std::string(), std::string(), "00 00 00 00"),
        fall("absent optional", std::optional<std::string>(), std::optional<std::string>(), "00"),
        fall("optional x", std::optional<std::string>("x"), std::optional<std::string>("x"), "01 00 00 00 01 78"),
        fall("optional ab", std::optional<std::string>("ab"), std::optional<std::string>("ab"), "01 00 00 00 02 61 62"),
        fall("true", true, true, "01"),
        fall("list a b", std::vector<std::string>{"a", "b"}, std::vector<std::string>{"a", "b"},
             "00 00 00 02 00 00 00 01 61 00 00 00 01 62"),
        fall("empty list", std::vector<std::string>{}, std::vector<std::string>{}, "00 00 00 00"),
        fall("f64 1.5", 1.5, 1.5, "3F F8 00 00 00 00 00 00"),
        fall("f64 -0", -0.0, -0.0, "80 00 00 00 00 00 00 00"),
        fall("bytes 01 02", std::vector<std::uint8_t>{1, 2}, std::vector<std::uint8_t>{1, 2}, "00 00 00 02 01 02"),
        fall("Tonstueck", RK::Tonstueck{1500, 2750, "ja"}, rk::Tonstueck{1500, 2750, "ja"},
             "00 00 00 00 00 00 05 DC 00 00 00 00 00 00 0A BE 00 00 00 02 6A 61"),
        fall("list of one Tonstueck", std::vector<RK::Tonstueck>{{1500, 2750, "ja"}},
             std::vector<rk::Tonstueck>{{1500, 2750, "ja"}},
             "00 00 00 01 00 00 00 00 00 00 05 DC 00 00 00 00 00 00 0A BE 00 00 00 02 6A 61"),
        fall("Abgleich 3/none", RK::Abgleich{3, std::nullopt}, rk::Abgleich{3, std::nullopt}, "01 00 00 00 03 00"),
        fall("Abgleich 0/none", RK::Abgleich{0, std::nullopt}, rk::Abgleich{0, std::nullopt}, "01 00 00 00 00 00"),
        fall("Abgleich none/none", RK::Abgleich{}, rk::Abgleich{}, "00 00"),
        fall("Abgleich none/5", RK::Abgleich{std::nullopt, 5}, rk::Abgleich{std::nullopt, 5}, "00 01 00 00 00 05"),
        fall("Kennung pmid 123", RK::Kennung{RK::Kennung::pmid{"123"}}, rk::Kennung{rk::Kennung::Pmid{"123"}},
             "00 00 00 02 00 00 00 03 31 32 33"),
        fall("Person corporate", RK::Person{"WHO", ""}, rk::Person{"WHO", ""}, "00 00 00 03 57 48 4F 00 00 00 00"),
        fall("KiFehler NichtAngenommen", RK::KiFehler{RK::KiFehler::NichtAngenommen{"x", 404}},
             rk::KiFehler{rk::KiFehler::NichtAngenommen{"x", 404}}, "00 00 00 21 00 00 00 01 78 01 94"),
        fall("Rechenauftrag unterschied", RK::Rechenauftrag{RK::Rechenauftrag::unterschied{2, 5}},
             rk::Rechenauftrag{rk::Rechenauftrag::Unterschied{2, 5}}, "00 00 00 02 00 00 00 02 00 00 00 05"),
        fall("Absatzart first case", RK::Absatzart::absatz, rk::Absatzart::Absatz, "00 00 00 01"),
        fall("Diktatstand empty", RK::Diktatstand{}, rk::Diktatstand{}, nullen(8)),
        fall("DiktatFehler Modell", RK::DiktatFehler{RK::DiktatFehler::Modell{"x"}},
             rk::DiktatFehler{rk::DiktatFehler::Modell{"x"}}, "00 00 00 01 00 00 00 01 78"),
        fall("Angaben empty", RK::Angaben{}, rk::Angaben{}, nullen(130)),
        fall("Eingrenzung vonJahr 2024", grenzeB, grenzeK, "01 07 E8 00 00 00 " + nullen(5 * 4 + 2 + 3 * 4)),
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(hex(f.bindung()), f.erwartet);
        EXPECT_EQ(hex(f.kern()), f.erwartet);
        EXPECT_TRUE(f.liestZurueck(bytes(f.erwartet)));
    }
}

TEST(Kodierung, AngabenFlagsStehenZwischenAbschlussUndStudienart) {
    RK::Angaben a;
    a.veroeffentlicht = true;
    a.graueLiteratur = true;
    const auto b = bindungSchreibt(a);
    ASSERT_EQ(b.size(), 130u);
    EXPECT_EQ(b[124], 1);
    EXPECT_EQ(b[125], 1);
}

TEST(Kodierung, NaNUndNegativeNullBleibenBitGenau) {
    const double nan = std::nan("0x7ff");
    std::uint64_t bits;
    std::memcpy(&bits, &nan, 8);
    const double zurueck = bindungLiest<double>(kernSchreibt(kernLiest<double>(bindungSchreibt(nan))));
    std::uint64_t bitsZurueck;
    std::memcpy(&bitsZurueck, &zurueck, 8);
    EXPECT_EQ(bits, bitsZurueck);
    EXPECT_TRUE(std::signbit(bindungLiest<double>(bytes("80 00 00 00 00 00 00 00"))));
}

TEST(Kodierung, BindungLiestNachsichtig) {
    EXPECT_TRUE(bindungLiest<bool>(bytes("02")));
    EXPECT_EQ(bindungLiest<std::string>(bytes("00 00 00 02 FF 41")), "\xEF\xBF\xBD" "A");
    EXPECT_EQ(bindungLiest<std::string>(bytes("00 00 00 04 EF BB BF 61")), "\xEF\xBB\xBF" "a");
    // A cut-off three-byte sequence is one replacement character.
    EXPECT_EQ(bindungLiest<std::string>(bytes("00 00 00 03 E2 82 41")), "\xEF\xBF\xBD" "A");
}

TEST(Kodierung, BindungMeldetKaputtePuffer) {
    using E = RK::KernelBoundaryError;
    struct Z {
        const char* was;
        std::function<void()> lies;
        int fall;
    };
    const std::vector<Z> faelle = {
        {"optional tag 2", [] { bindungLiest<std::optional<std::string>>(bytes("02")); }, E::unexpectedOptionalTag},
        {"enum index 0", [] { bindungLiest<RK::Absatzart>(bytes("00 00 00 00")); }, E::unexpectedEnumCase},
        {"enum index 6", [] { bindungLiest<RK::Absatzart>(bytes("00 00 00 06")); }, E::unexpectedEnumCase},
        {"KiFehler 35", [] { bindungLiest<RK::KiFehler>(bytes("00 00 00 23")); }, E::unexpectedEnumCase},
        {"Kennung 4", [] { bindungLiest<RK::Kennung>(bytes("00 00 00 04 00 00 00 00")); }, E::unexpectedEnumCase},
        {"Abgleich tag 2", [] { bindungLiest<RK::Abgleich>(bytes("02 00")); }, E::unexpectedOptionalTag},
        {"text cut off", [] { bindungLiest<std::string>(bytes("00 00 00 03 61")); }, E::bufferOverflow},
        {"optional ends after tag", [] { bindungLiest<std::optional<std::string>>(bytes("01")); }, E::bufferOverflow},
        {"list promises more", [] { bindungLiest<std::vector<std::string>>(bytes("00 00 00 05 00 00 00 00")); },
         E::bufferOverflow},
        {"record ends in last field", [] { bindungLiest<RK::Tonstueck>(bytes("00 00 00 00 00 00 05 DC 00 00 00 00 00 00 0A BE 00 00 00 02 6A")); },
         E::bufferOverflow},
        {"byte left over", [] { bindungLiest<bool>(bytes("01 00")); }, E::incompleteData},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(grenzfehler(f.lies), f.fall);
    }
    EXPECT_TRUE((bindungLiest<RK::KiFehler>(bytes("00 00 00 22 00 00 00 01 78 00")) ==
                 RK::KiFehler{RK::KiFehler::Anbieter{"x", std::nullopt}}));
}

TEST(Kodierung, KernLiestStreng) {
    struct Z {
        const char* was;
        std::function<void()> lies;
    };
    const std::vector<Z> faelle = {
        {"flag byte 2", [] { kernLiest<bool>(bytes("02")); }},
        {"optional tag 2", [] { kernLiest<std::optional<std::string>>(bytes("02")); }},
        {"ill-formed UTF-8", [] { kernLiest<std::string>(bytes("00 00 00 02 FF 41")); }},
        {"surrogate in UTF-8", [] { kernLiest<std::string>(bytes("00 00 00 03 ED A0 80")); }},
        {"overlong UTF-8", [] { kernLiest<std::string>(bytes("00 00 00 02 C0 AF")); }},
        {"cut-off UTF-8", [] { kernLiest<std::string>(bytes("00 00 00 02 E2 82")); }},
        {"negative length", [] { kernLiest<std::string>(bytes("FF FF FF FF")); }},
        {"huge count, few bytes", [] { kernLiest<std::vector<std::string>>(bytes("7F FF FF FF 00")); }},
        {"enum index 0", [] { kernLiest<rk::Absatzart>(bytes("00 00 00 00")); }},
        {"byte left over", [] { kernLiest<bool>(bytes("01 00")); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_THROW(f.lies(), rk::draht::Unlesbar);
    }
    EXPECT_EQ(kernLiest<std::string>(bytes("00 00 00 04 F0 9F 98 80")), "\xF0\x9F\x98\x80");
}
