// Text work around dictation: cleaning what the recogniser returns, the
// context that recognition is given, joining new text to the text before
// the caret, and the language rule. Stateless; none of these can fail.
#pragma once

#include <string>

namespace rechenkern::diktat {

// Drops inventions on silence, removes bracketed noises and turns spoken
// commands for a new paragraph or line into line feeds.
std::string bereinige(const std::string& text);

// Removes noises written in square brackets.
std::string ohne_geraeusche(const std::string& text);

// The end of a text that serves as context: at most its last 300 characters,
// starting at a word boundary where one can be found.
std::string ende(const std::string& text);

// The new piece as it is inserted after `davor`, with a space in front where
// the text before the caret needs one.
std::string anschliessen(const std::string& davor, const std::string& neu);

// Whether the lowercase form of a text holds one of the phrases that speech
// models invent on silence.
bool ist_erfunden(const std::string& text);

// The two-letter language of a code such as "de-DE" or "en_GB"; "de" for
// anything else.
std::string sprache_aus(const std::string& sprache);

// The text without any object replacement character (U+FFFC).
std::string ohne_objektzeichen(const std::string& text);

// The text split at Unicode white space and joined with single spaces.
std::string einfach_getrennt(const std::string& text);

}  // namespace rechenkern::diktat
