#include "LesewerftKern/Pruefen/Textzeilen.hpp"

namespace LesewerftKern::Textzeilen {

namespace {

std::vector<Textbereich> schneide(const QString& text, bool auchZeilen) {
    std::vector<Textbereich> teile;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        qsizetype ende = -1;
        if (c == u'\r') ende = (i + 1 < n && text.at(i + 1) == u'\n') ? i + 2 : i + 1;
        else if (c == u'\n' || c == 0x2029) ende = i + 1;
        else if (auchZeilen && (c == 0x2028 || c == 0x0085)) ende = i + 1;
        if (ende < 0) continue;
        teile.push_back({anfang, ende - anfang});
        anfang = ende;
        i = ende - 1;
    }
    if (anfang < n) teile.push_back({anfang, n - anfang});
    return teile;
}

}  // namespace

bool istZeilenende(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029 || u == 0x0085;
}

bool istLeerzeichen(char32_t c) { return c == u'\t' || QChar::category(c) == QChar::Separator_Space; }

QString ohneLeerzeichen(const QString& s) {
    qsizetype a = 0, e = s.size();
    while (a < e && istLeerzeichen(s.at(a).unicode())) ++a;
    while (e > a && istLeerzeichen(s.at(e - 1).unicode())) --e;
    return s.mid(a, e - a);
}

std::vector<Textbereich> zeilen(const QString& text) { return schneide(text, true); }
std::vector<Textbereich> absaetze(const QString& text) { return schneide(text, false); }

Ausschluss ausgeschlossen(const QString& text) {
    std::vector<int> summe(static_cast<std::size_t>(text.size()) + 1, 0);
    bool code = false;
    for (const Textbereich& z : zeilen(text)) {
        const QString getrimmt = ohneLeerzeichen(text.mid(z.von, z.laenge));
        bool weg = false;
        if (getrimmt.startsWith(u"```")) {
            code = !code;
            weg = true;
        } else if (code || getrimmt.startsWith(u'>')) {
            weg = true;
        }
        for (qsizetype i = z.von; i < z.bis(); ++i) summe[i + 1] = summe[i] + (weg ? 1 : 0);
    }
    return Ausschluss(std::move(summe));
}

}  // namespace LesewerftKern::Textzeilen
