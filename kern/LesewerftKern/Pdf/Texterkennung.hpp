// Text recognition of one picture with Tesseract (German and English), with
// a time limit that stops the recognition itself, and the general "wait at
// most so long" helper.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace LesewerftKern {

// A recognised word or line: its text and its box in pixels of the picture
// (origin top left).
struct ErkanntesWort {
    QString text;
    QRectF box;
    bool operator==(const ErkanntesWort&) const = default;
};
struct ErkannteZeile {
    QString text;
    QRectF box;
    std::vector<ErkanntesWort> woerter;
    bool operator==(const ErkannteZeile&) const = default;
};

// The lines of the picture; none when the recognition ran out of time, was
// cancelled or failed twice. A failure is tried once more with the same
// limit, a time-out is not. `dpi`: the picture's resolution.
// Throws `Lesefehler` when the language data are missing.
std::optional<std::vector<ErkannteZeile>> texterkennung(const QImage& bild, double frist, int dpi = 180,
                                                        const std::atomic<bool>* abbruch = nullptr);

// Call first thing in main(): Tesseract's OpenMP team of four threads spins
// while it waits, and on a busy machine a page then takes minutes instead of
// seconds; the team's size can only be capped from the environment before
// the OpenMP runtime loads. Without OMP_THREAD_LIMIT set this sets it to 1
// and starts the program again in place; with it set, it does nothing.
void begrenzeOpenMp(char** argv);

enum class Fristausgang { erfolg, fehler, abgelaufen };
// Runs `arbeit` on a thread of its own and waits at most `sekunden`; on
// time-out the work keeps running to its end and its result is dropped.
Fristausgang mitFrist(std::function<bool()> arbeit, double sekunden);

}  // namespace LesewerftKern
