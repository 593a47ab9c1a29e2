// Transcript paragraphs from text and from speech recognition: pure functions
// that never fail and keep no state.
#pragma once

#include "LesewerftKern/Studie/Interview.hpp"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace LesewerftKern {

// A finished transcript's plain text read into paragraphs: a paragraph begins
// at a speaker mark ("I:", "B2:", a capitalised name of at most 16 letters
// and two digits) or at the first text line; the first time mark
// ("#00:01:23-4#") of a line gives its place in the recording, and every
// mark is removed from the text. Empty paragraphs are dropped. (Named apart
// from the text-range reader `absaetze` of the writing checks.)
std::vector<Absatzentwurf> absaetzeAusText(const QString& ausText);

// The edited text of one paragraph of speaker `sprecher`, broken into lines
// where another person speaks: one paragraph per non-empty line, an "I:" or
// "B:" mark at its start naming the speaker, otherwise the turns alternating
// between the interviewer and `sprecher`. No times.
std::vector<Absatzentwurf> absatzteile(const QString& text, const QString& sprecher);

// A recognised segment of a recording, times in ms from its start.
struct Tonabschnitt {
    std::int64_t vonMs = 0;
    std::int64_t bisMs = 0;
    QString text;
};

// A pause: [von, bis) in ms from the start of the recording.
using Pause = std::pair<std::int64_t, std::int64_t>;

// The pauses (at least one second of quiet, measured against the chunk's own
// quiet level) of one chunk of mono samples at `rate` Hz (at least 50) that
// starts at `versatzMs`, in ascending order.
std::vector<Pause> pausen(const std::vector<float>& samples, int rate, std::int64_t versatzMs);

// The segments of a whole recording joined into paragraphs: a new one after a
// gap of a second or more, at a pause near the boundary, or after a question;
// a paragraph ending with "?" is the interviewer's ("I"), any other "B".
std::vector<Absatzentwurf> absaetze(const std::vector<Tonabschnitt>& aus, const std::vector<Pause>& pausenListe);

// A time in the recording as "hh:mm:ss" (hours with at least two digits).
QString zeitmarke(std::int64_t ms);

}  // namespace LesewerftKern
