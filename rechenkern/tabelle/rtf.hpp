// Hand-over of tables to word processors and spreadsheets: a text cleaned
// into one line, a text escaped for RTF, and a bordered RTF table of rows and
// cells. The search protocol and the evidence table write through these.
#pragma once

#include "kern_typen.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::tabelle {

// The head of every RTF document the kernel hands on: RTF 1, ANSI with code
// page 1252, one roman font (Times New Roman) selected at 12 pt. A document
// writer puts a line feed after it and closes its opening brace at the end.
inline constexpr std::string_view KOPF =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs24";

// Each line break (CR LF as one, CR, LF, vertical tab, U+2028, U+2029)
// replaced by `zeilenwechsel`, each tabulator by `tabulator`; every other
// control character below U+0020 and U+007F dropped; all else copied.
std::string normiert(std::string_view text, std::string_view zeilenwechsel, std::string_view tabulator);

// The text as RTF: line breaks as "\line ", tabulators as "\tab ", other
// control characters dropped, "\", "{" and "}" escaped, and every character
// from U+0080 on as "\uN?" per UTF-16 code unit (N signed 16-bit, so a
// character above U+FFFF gives two negative numbers). The "?" ends the
// control word and is the one stand-in character that a document under the
// default "\uc1" skips. The result is pure ASCII. This is the application's
// only RTF escaping: the core's clipboard RTF calls it too.
std::string maske(std::string_view text);

// A table whose columns end at `kanten` (twips from the left margin): a bold
// header row that repeats on every page, its headings escaped by `maske`,
// then one row per entry of `zeilen`, whose cells are finished RTF and are
// written unchanged. Every cell has a single 10-twip border on all sides.
std::string rtf_tabelle(const std::vector<std::uint32_t>& kanten, const std::vector<std::string>& koepfe,
                        const std::vector<std::vector<std::string>>& zeilen);

// The texts of formatted pieces joined, their formatting dropped.
std::string klartext(const std::vector<Textstueck>& stuecke);

// The pieces as RTF: a plain piece is its escaped text, an italic or bold one
// a group "{\\i t}", "{\\b t}" or "{\\i\\b t}".
std::string rtf_stuecke(const std::vector<Textstueck>& stuecke);

}  // namespace rechenkern::tabelle
