#include "suche/json.hpp"

#include "draht.hpp"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace rechenkern::suche::json {

namespace {

class Leser {
  public:
    explicit Leser(std::string_view text) : text_(text) {}

    std::optional<Wert> ganz() {
        leerraum();
        std::optional<Wert> wert = wert_lesen(0);
        if (!wert) return std::nullopt;
        leerraum();
        if (stelle_ != text_.size()) return std::nullopt;
        return wert;
    }

  private:
    std::string_view text_;
    std::size_t stelle_ = 0;

    bool am_ende() const { return stelle_ >= text_.size(); }
    char jetzt() const { return text_[stelle_]; }

    void leerraum() {
        while (!am_ende() && (jetzt() == ' ' || jetzt() == '\t' || jetzt() == '\n' || jetzt() == '\r')) ++stelle_;
    }

    bool wort(std::string_view w) {
        if (text_.substr(stelle_, w.size()) != w) return false;
        stelle_ += w.size();
        return true;
    }

    std::optional<Wert> wert_lesen(std::size_t tiefe) {
        if (am_ende()) return std::nullopt;
        switch (jetzt()) {
            case '{': return objekt_lesen(tiefe + 1);
            case '[': return liste_lesen(tiefe + 1);
            case '"': {
                auto s = text_lesen();
                if (!s) return std::nullopt;
                return Wert{std::move(*s)};
            }
            case 't': return wort("true") ? std::optional<Wert>(Wert{true}) : std::nullopt;
            case 'f': return wort("false") ? std::optional<Wert>(Wert{false}) : std::nullopt;
            case 'n': return wort("null") ? std::optional<Wert>(Wert{nullptr}) : std::nullopt;
            default: return zahl_lesen();
        }
    }

    std::optional<Wert> liste_lesen(std::size_t tiefe) {
        if (tiefe > tiefe_hoechstens) return std::nullopt;
        ++stelle_;  // '['
        Liste liste;
        leerraum();
        if (!am_ende() && jetzt() == ']') {
            ++stelle_;
            return Wert{std::move(liste)};
        }
        while (true) {
            leerraum();
            auto wert = wert_lesen(tiefe);
            if (!wert) return std::nullopt;
            liste.werte.push_back(std::move(*wert));
            leerraum();
            if (am_ende()) return std::nullopt;
            if (jetzt() == ']') {
                ++stelle_;
                return Wert{std::move(liste)};
            }
            if (jetzt() != ',') return std::nullopt;
            ++stelle_;
        }
    }

    std::optional<Wert> objekt_lesen(std::size_t tiefe) {
        if (tiefe > tiefe_hoechstens) return std::nullopt;
        ++stelle_;  // '{'
        Objekt objekt;
        leerraum();
        if (!am_ende() && jetzt() == '}') {
            ++stelle_;
            return Wert{std::move(objekt)};
        }
        while (true) {
            leerraum();
            if (am_ende() || jetzt() != '"') return std::nullopt;
            auto schluessel = text_lesen();
            if (!schluessel) return std::nullopt;
            leerraum();
            if (am_ende() || jetzt() != ':') return std::nullopt;
            ++stelle_;
            leerraum();
            auto wert = wert_lesen(tiefe);
            if (!wert) return std::nullopt;
            objekt.schluessel.push_back(std::move(*schluessel));
            objekt.werte.push_back(std::move(*wert));
            leerraum();
            if (am_ende()) return std::nullopt;
            if (jetzt() == '}') {
                ++stelle_;
                break;
            }
            if (jetzt() != ',') return std::nullopt;
            ++stelle_;
        }
        if (doppelt(objekt.schluessel)) return std::nullopt;
        return Wert{std::move(objekt)};
    }

    // Sorting keeps the check fast for objects with very many keys.
    static bool doppelt(const std::vector<std::string>& schluessel) {
        if (schluessel.size() < 2) return false;
        std::vector<const std::string*> sortiert;
        sortiert.reserve(schluessel.size());
        for (const std::string& s : schluessel) sortiert.push_back(&s);
        std::sort(sortiert.begin(), sortiert.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
        return std::adjacent_find(sortiert.begin(), sortiert.end(), [](const std::string* a, const std::string* b) {
                   return *a == *b;
               }) != sortiert.end();
    }

    std::optional<unsigned> vier_hex() {
        if (text_.size() - stelle_ < 4) return std::nullopt;
        unsigned wert = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[stelle_++];
            wert <<= 4;
            if (c >= '0' && c <= '9') wert |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') wert |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') wert |= static_cast<unsigned>(c - 'A' + 10);
            else return std::nullopt;
        }
        return wert;
    }

    static void utf8(std::string& ziel, char32_t c) {
        if (c < 0x80) {
            ziel += static_cast<char>(c);
        } else if (c < 0x800) {
            ziel += static_cast<char>(0xC0 | (c >> 6));
            ziel += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            ziel += static_cast<char>(0xE0 | (c >> 12));
            ziel += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            ziel += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            ziel += static_cast<char>(0xF0 | (c >> 18));
            ziel += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            ziel += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            ziel += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    std::optional<std::string> text_lesen() {
        ++stelle_;  // '"'
        std::string ergebnis;
        while (true) {
            if (am_ende()) return std::nullopt;
            const auto c = static_cast<unsigned char>(text_[stelle_]);
            if (c == '"') {
                ++stelle_;
                return ergebnis;
            }
            if (c < 0x20) return std::nullopt;
            if (c != '\\') {
                ergebnis += static_cast<char>(c);
                ++stelle_;
                continue;
            }
            ++stelle_;
            if (am_ende()) return std::nullopt;
            const char art = text_[stelle_++];
            switch (art) {
                case '"': ergebnis += '"'; break;
                case '\\': ergebnis += '\\'; break;
                case '/': ergebnis += '/'; break;
                case 'b': ergebnis += '\b'; break;
                case 'f': ergebnis += '\f'; break;
                case 'n': ergebnis += '\n'; break;
                case 'r': ergebnis += '\r'; break;
                case 't': ergebnis += '\t'; break;
                case 'u': {
                    auto erste = vier_hex();
                    if (!erste) return std::nullopt;
                    char32_t zeichen = *erste;
                    if (*erste >= 0xDC00 && *erste <= 0xDFFF) return std::nullopt;  // a low half alone
                    if (*erste >= 0xD800 && *erste <= 0xDBFF) {
                        if (!wort("\\u")) return std::nullopt;
                        auto zweite = vier_hex();
                        if (!zweite || *zweite < 0xDC00 || *zweite > 0xDFFF) return std::nullopt;
                        zeichen = 0x10000 + ((*erste - 0xD800) << 10) + (*zweite - 0xDC00);
                    }
                    utf8(ergebnis, zeichen);
                    break;
                }
                default: return std::nullopt;
            }
        }
    }

    std::optional<Wert> zahl_lesen() {
        const std::size_t anfang = stelle_;
        const auto ziffer = [this] { return !am_ende() && jetzt() >= '0' && jetzt() <= '9'; };
        if (!am_ende() && jetzt() == '-') ++stelle_;
        if (!ziffer()) return std::nullopt;
        if (jetzt() == '0') {
            ++stelle_;
        } else {
            while (ziffer()) ++stelle_;
        }
        if (!am_ende() && jetzt() == '.') {
            ++stelle_;
            if (!ziffer()) return std::nullopt;
            while (ziffer()) ++stelle_;
        }
        if (!am_ende() && (jetzt() == 'e' || jetzt() == 'E')) {
            ++stelle_;
            if (!am_ende() && (jetzt() == '+' || jetzt() == '-')) ++stelle_;
            if (!ziffer()) return std::nullopt;
            while (ziffer()) ++stelle_;
        }
        return Wert{Zahl{std::string(text_.substr(anfang, stelle_ - anfang))}};
    }
};

}  // namespace

std::optional<Wert> lies(std::string_view text) {
    if (!draht::gueltiges_utf8(text.data(), text.size())) return std::nullopt;
    return Leser(text).ganz();
}

std::optional<unsigned long long> ganze_zahl(const Zahl& zahl, unsigned long long hoechstens) {
    std::string_view ziffern = zahl.text;
    const bool negativ = !ziffern.empty() && ziffern.front() == '-';
    if (negativ) ziffern.remove_prefix(1);
    if (ziffern.empty() || ziffern.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    unsigned long long wert = 0;
    for (const char c : ziffern) {
        const auto z = static_cast<unsigned long long>(c - '0');
        if (wert > (hoechstens - z) / 10) return std::nullopt;
        wert = wert * 10 + z;
    }
    if (negativ && wert != 0) return std::nullopt;
    return wert;
}

}  // namespace rechenkern::suche::json
