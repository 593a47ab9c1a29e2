// Which answer of the MeSH look-up is shown while a term is typed, and when
// its card is open. The look-up runs in the background and its answers come
// late and out of order; this value decides, by block and typed text, which
// of them still fit. It never looks inside an answer.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace LesewerftKern {

template <typename Ergebnis>
struct Nachschlagstand {
    // The block whose entry field is looked up; the smallest 64-bit number
    // stands for the excluded terms of the limits.
    std::int64_t block = 0;
    // The field's text exactly as typed.
    QString text;
    // The last answer taken.
    std::optional<Ergebnis> ergebnis;
    // Whether the card is shown.
    bool offen = false;
    // The key at which the user closed the card; none once typing goes on.
    std::optional<QString> zu;

    // One look-up: the block in decimal, "|", the text unchanged.
    QString schluessel() const { return QString::number(block) + QLatin1Char('|') + text; }

    // A change of the field's text. Another block or a blank text drops the
    // answer and closes the card; otherwise the card keeps the answer for
    // the previous text until the next one arrives.
    void tippe(const QString& neu, std::int64_t imBlock) {
        if (imBlock != block || neu.trimmed().isEmpty()) {
            ergebnis.reset();
            offen = false;
        }
        block = imBlock;
        text = neu;
        zu.reset();
    }

    // Takes an answer computed for `fuer` in `imBlock` when both are still
    // current (exact comparison) and opens the card, unless the user closed
    // it for exactly this key; false for a stale answer, which changes nothing.
    bool zeige(Ergebnis antwort, const QString& fuer, std::int64_t imBlock) {
        if (imBlock != block || fuer != text) return false;
        ergebnis = std::move(antwort);
        if (!(zu && *zu == schluessel())) offen = true;
        return true;
    }

    // Closes the card for the current key; the answer stays for `oeffne`.
    void schliesse() {
        offen = false;
        zu = schluessel();
    }

    // Opens the card again when there is an answer to show.
    bool oeffne() {
        if (!ergebnis) return false;
        offen = true;
        return true;
    }

    // Forgets text and answer; the block stays.
    void leere() {
        ergebnis.reset();
        text.clear();
        offen = false;
        zu.reset();
    }
};

// The row marked when an answer arrives: the first, or none under a trap note.
std::optional<std::int64_t> anfangsmarke(const std::optional<QString>& falle);

// What is told to assistive technologies about an answer: the trap note and
// the count sentence, joined by a blank; the sentence for no hits only when
// there are none; none when nothing is left.
std::optional<QString> meshAnsage(std::int64_t treffer, const std::optional<QString>& falle,
                                  const std::optional<QString>& ohneTreffer);

}  // namespace LesewerftKern
