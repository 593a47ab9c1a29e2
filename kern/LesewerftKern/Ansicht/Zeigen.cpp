#include "LesewerftKern/Ansicht/Zeigen.hpp"

namespace LesewerftKern {

QString Zeigens::rawValue(Zeigen z) {
    switch (z) {
    case Zeigen::substantive: return QStringLiteral("substantive");
    case Zeigen::verben: return QStringLiteral("verben");
    case Zeigen::adjektive: return QStringLiteral("adjektive");
    case Zeigen::adverbien: return QStringLiteral("adverbien");
    case Zeigen::bindewoerter: return QStringLiteral("bindewoerter");
    case Zeigen::nominalstil: return QStringLiteral("nominalstil");
    case Zeigen::langeSaetze: return QStringLiteral("langeSaetze");
    }
    return {};
}

std::optional<Zeigen> Zeigens::ausRawValue(QStringView text) {
    for (Zeigen z : allCases)
        if (rawValue(z) == text) return z;
    return std::nullopt;
}

namespace {

const QStringList& endungen(bool englisch) {
    static const QStringList deutsch = {"ung", "ungen", "heit", "heiten", "keit", "keiten", "ion", "ionen", "ität",
                                        "itäten"};
    static const QStringList english = {"tion", "tions", "sion", "sions", "ment", "ments", "ance",
                                        "ances", "ence", "ences", "ness", "ity", "ities"};
    return englisch ? english : deutsch;
}

bool istZeilenende(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029) ||
           c == QChar(0x0085);
}

}  // namespace

std::map<Zeigen, std::vector<Zeigbereich>> zeigbar(const QString& text) {
    return zeigbar(text, Wortarten::geteilt());
}

std::map<Zeigen, std::vector<Zeigbereich>> zeigbar(const QString& text, const Wortarten& wortarten) {
    std::map<Zeigen, std::vector<Zeigbereich>> marken;
    for (Zeigen z : Zeigens::allCases) marken[z];
    if (text.isEmpty()) return marken;

    const Textsprache sprache = wortarten.sprache(text);
    const QStringList& suffixe = endungen(sprache == Textsprache::englisch);
    const auto woerter = wortarten.woerter(text, sprache);
    std::vector<qsizetype> anfaenge;
    anfaenge.reserve(woerter.size());
    for (const Wortstelle& w : woerter) {
        anfaenge.push_back(w.stelle);
        const Zeigbereich b{w.stelle, w.laenge};
        switch (w.art) {
        case Wortart::substantiv: {
            marken[Zeigen::substantive].push_back(b);
            const QString klein = text.mid(w.stelle, w.laenge).toLower();
            for (const QString& s : suffixe)
                if (klein.endsWith(s)) {
                    if (!klein.endsWith(QStringLiteral("station")) && !klein.endsWith(QStringLiteral("stationen")))
                        marken[Zeigen::nominalstil].push_back(b);
                    break;
                }
            break;
        }
        case Wortart::verb: marken[Zeigen::verben].push_back(b); break;
        case Wortart::adjektiv: marken[Zeigen::adjektive].push_back(b); break;
        case Wortart::adverb: marken[Zeigen::adverbien].push_back(b); break;
        case Wortart::bindewort: marken[Zeigen::bindewoerter].push_back(b); break;
        case Wortart::andere: break;
        }
    }

    // Paragraph by paragraph, sentence by sentence; one forward walk over the
    // word starts counts the words of each sentence.
    std::size_t zeiger = 0;
    qsizetype absatz = 0;
    while (absatz <= text.size()) {
        qsizetype ende = absatz;
        while (ende < text.size() && !istZeilenende(text[ende])) ++ende;
        for (const Satzstelle& s : Wortarten::saetze(text, absatz, ende)) {
            qsizetype bis = s.stelle + s.laenge;
            while (bis > s.stelle && !text[bis - 1].isSurrogate() &&
                   (text[bis - 1].isSpace() || istZeilenende(text[bis - 1])))
                --bis;
            while (zeiger < anfaenge.size() && anfaenge[zeiger] < s.stelle) ++zeiger;
            std::size_t zahl = 0;
            while (zeiger < anfaenge.size() && anfaenge[zeiger] < bis) {
                ++zahl;
                ++zeiger;
            }
            if (zahl >= 31) marken[Zeigen::langeSaetze].push_back({s.stelle, bis - s.stelle});
        }
        absatz = ende + 1;
    }
    return marken;
}

}  // namespace LesewerftKern
