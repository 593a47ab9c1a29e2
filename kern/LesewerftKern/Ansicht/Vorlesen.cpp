#include "LesewerftKern/Ansicht/Vorlesen.hpp"

#include <algorithm>
#include <limits>

namespace LesewerftKern {

std::optional<Textspanne> Vorlesetext::stelle(const Textspanne& g) const {
    // The platform's "not found" location is the largest signed integer.
    if (g.stelle < 0 || g.stelle == std::numeric_limits<std::int64_t>::max() || g.laenge <= 0) return std::nullopt;
    if (g.laenge > std::int64_t(herkunft.size()) || g.stelle > std::int64_t(herkunft.size()) - g.laenge)
        return std::nullopt;
    const std::int64_t von = herkunft[std::size_t(g.stelle)];
    const std::int64_t bis = herkunft[std::size_t(g.stelle + g.laenge - 1)];
    return Textspanne{von, bis - von + 1};
}

Vorlesetext vorlesetext(const QString& text, const Rechenkern::Blattbaum& baum, const Textspanne& bereich,
                        const Markenwort& marke) {
    const std::int64_t laenge = text.size();
    const std::int64_t von = std::clamp<std::int64_t>(bereich.stelle, 0, laenge);
    const std::int64_t bis = std::clamp<std::int64_t>(bereich.stelle + std::max<std::int64_t>(bereich.laenge, 0), von,
                                                      laenge);
    std::vector<bool> auslassen(std::size_t(bis - von), false);
    for (const Rechenkern::Bereich& b : baum.bereiche) {
        if (b.art != Rechenkern::Bereichsart::zeichen && b.art != Rechenkern::Bereichsart::kommentar) continue;
        const std::int64_t a = std::max<std::int64_t>(b.von, von);
        const std::int64_t e = std::min<std::int64_t>(b.bis, bis);
        for (std::int64_t i = a; i < e; ++i) auslassen[std::size_t(i - von)] = true;
    }
    std::vector<char16_t> einheiten;
    Vorlesetext v;
    for (std::int64_t i = von; i < bis; ++i) {
        if (auslassen[std::size_t(i - von)]) continue;
        const char16_t c = text.at(qsizetype(i)).unicode();
        if (c == 0xFFFC) {
            const auto wort = marke ? marke(i) : std::nullopt;
            if (!wort) continue;
            for (QChar e : *wort) {
                einheiten.push_back(e.unicode());
                v.herkunft.push_back(i);
            }
            continue;
        }
        einheiten.push_back(c);
        v.herkunft.push_back(i);
    }
    // Decoding as UTF-16 replaces a broken surrogate by U+FFFD, one unit for
    // one unit, so `herkunft` still matches `text`.
    v.text = QString(reinterpret_cast<const QChar*>(einheiten.data()), qsizetype(einheiten.size()));
    for (qsizetype i = 0; i < v.text.size(); ++i) {
        const QChar c = v.text[i];
        if (c.isHighSurrogate() && i + 1 < v.text.size() && v.text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) v.text[i] = QChar(QChar::ReplacementCharacter);
    }
    return v;
}

}  // namespace LesewerftKern
