#include "text/json_text.hpp"

namespace rechenkern::text {

void json_text_anhaengen(std::string_view text, std::string& aus) {
    static constexpr char HEX[] = "0123456789abcdef";
    aus += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs that need no escape go over in one piece.
        std::size_t k = i;
        while (k < text.size()) {
            const unsigned char c = static_cast<unsigned char>(text[k]);
            if (c < 0x20 || c == '"' || c == '\\') break;
            ++k;
        }
        aus.append(text, i, k - i);
        if (k == text.size()) break;
        const unsigned char c = static_cast<unsigned char>(text[k]);
        switch (c) {
        case '"': aus += "\\\""; break;
        case '\\': aus += "\\\\"; break;
        case '\b': aus += "\\b"; break;
        case '\t': aus += "\\t"; break;
        case '\n': aus += "\\n"; break;
        case '\f': aus += "\\f"; break;
        case '\r': aus += "\\r"; break;
        default:
            aus += "\\u00";
            aus += HEX[c >> 4];
            aus += HEX[c & 0xF];
        }
        i = k + 1;
    }
    aus += '"';
}

}  // namespace rechenkern::text
