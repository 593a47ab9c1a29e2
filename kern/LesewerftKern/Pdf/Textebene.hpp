// An invisible text layer for scanned pages: each page without text is drawn
// to a picture, recognised, and given the recognised words as invisible
// text at their places. The page itself is never redrawn: its content and
// pictures stay byte for byte, the text comes as one more content stream.
#pragma once

#include "LesewerftKern/Pdf/Pdfdokument.hpp"
#include "LesewerftKern/Pdf/Texterkennung.hpp"

#include <QByteArray>

#include <atomic>
#include <functional>

namespace LesewerftKern {

using Fortschritt = std::function<void(int erledigt, int gesamt)>;

// The bytes of a copy of `dokument` with a text layer on every page that had
// no text; `frist` seconds per page for the recognition. Throws `Lesefehler`
// with the sentence for the user when no page could be given text.
QByteArray mitTextebene(const Pdfdokument& dokument, double frist, const Fortschritt& fortschritt,
                        const std::atomic<bool>* abbruch = nullptr);

// Lays recognised words over one page of the document held by `pdf` (qpdf's
// document, hidden behind a plain pointer): `zeilen` in pixels of a picture
// of the shown page with `skala` pixels per point. Used by `mitTextebene`.
struct Textebenenseite {
    int seite = 0;
    double skala = 1;
    std::vector<ErkannteZeile> zeilen;
};
// The document's bytes with the given pages' text laid over them.
QByteArray legeTextUeber(const Pdfdokument& dokument, const std::vector<Textebenenseite>& seiten);

}  // namespace LesewerftKern
