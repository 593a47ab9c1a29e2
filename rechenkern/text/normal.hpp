// Unicode normalisation and case mapping, through ICU. An ill-formed input
// is repaired first (each maximal ill-formed subpart becomes U+FFFD); should
// ICU fail, the text comes back unchanged.
#pragma once

#include <string>
#include <string_view>

namespace rechenkern::text {

std::string nfc(std::string_view text);  // Normalization Form C
std::string nfd(std::string_view text);  // Normalization Form D
// The same as `text = nfc(text)`, without a copy when the text is in NFC.
void zu_nfc(std::string& text);

// Full case mapping in the root locale.
std::string klein(std::string_view text);
std::string gross(std::string_view text);
// Full case folding (the default folding, for comparing without case).
std::string gefaltet(std::string_view text);

// ASCII letters only, for comparisons that rules define on ASCII.
std::string ascii_klein(std::string_view text);
std::string ascii_gross(std::string_view text);

}  // namespace rechenkern::text
