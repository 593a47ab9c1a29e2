// Citation markers in sheet Markdown: the reader that turns Markdown into
// the edit surface (one U+FFFC per citation) and the writer that turns the
// surface back, with the protection that makes the reader find every
// citation again where it was written. Byte offsets throughout.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "auszeichnung/lesung.hpp"
#include "kern_typen.hpp"

namespace rechenkern::belege {

using Bytebereich = auszeichnung::Spanne;

struct Gelesen {
    Belegtext belegtext;                // surface text and citations in order
    std::vector<Bytebereich> bereiche;  // each citation's range in the Markdown
};

struct Geschrieben {
    std::string markdown;
    std::vector<Bytebereich> bereiche;  // range of each citation taken by a U+FFFC
    std::vector<std::size_t> stellen;   // Markdown offset for every surface byte offset
};

Gelesen lies(std::string_view markdown);

// `schutz` holds one flag per citation, or is empty for no protection.
Geschrieben schreibe(std::string_view text, const std::vector<Beleg>& belege, const std::vector<bool>& schutz,
                     const std::string& sprache);

// Which citations must be written in their protected form.
std::vector<bool> schutz(std::string_view text, const std::vector<Beleg>& belege, const std::string& sprache);

std::string grundform(const Beleg& beleg, const std::string& sprache);

// The locator without a leading page word.
std::string ohne_seitenwort(std::string_view fundstelle);

// Length in bytes of the key at `stelle`; 0 when there is none.
std::size_t schluessel(std::string_view text, std::size_t stelle);

struct KennungImSatz {
    std::string kennung;
    std::size_t verbraucht = 0;  // bytes after "@"
};

// The key after an "@" at `stelle - 1`: braced (any characters) or by the key grammar.
KennungImSatz kennung_im_satz(std::string_view text, std::size_t stelle);
// The same, for a caller that already knows where the first "}" after
// `stelle` stands (npos when there is none).
KennungImSatz kennung_im_satz(std::string_view text, std::size_t stelle, std::size_t erstes_zu);

bool uuid_foermig(std::string_view kennung);

// A byte preceded by an odd number of backslashes is escaped.
bool geschuetzt(std::string_view text, std::size_t stelle);

// A key that names a figure, table or chapter rather than a source.
bool querverweis(std::string_view kennung);

}  // namespace rechenkern::belege
