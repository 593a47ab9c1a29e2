#include "GehalteneQuellen.hpp"

#include <optional>

namespace LesewerftKern {

namespace {

constexpr int kHoechstensIds = 11;

bool schluesselzeichen(char32_t c) { return c == U'_' || QChar::isLetter(c) || QChar::isDigit(c); }

bool innereInterpunktion(char32_t c) {
    static constexpr char32_t zeichen[] = U":.#$%&-+?<>~/";
    for (char32_t z : zeichen)
        if (z && z == c) return true;
    return false;
}

// The key grammar over code points: returns the key starting at `i`, which
// may be empty.
QString schluessel(const std::u32string& t, std::size_t i) {
    std::size_t ende = i;
    if (ende >= t.size() || !schluesselzeichen(t[ende])) return QString();
    ++ende;
    while (ende < t.size()) {
        if (schluesselzeichen(t[ende])) {
            ++ende;
        } else if (innereInterpunktion(t[ende]) && ende + 1 < t.size() && schluesselzeichen(t[ende + 1])) {
            ende += 2;
        } else {
            break;
        }
    }
    return QString::fromUcs4(t.data() + i, static_cast<qsizetype>(ende - i));
}

std::optional<QString> ziel(Verbindung& v, const QString& id) {
    auto a = v.anweisung("SELECT zusammengefuehrt_in FROM quelle WHERE id = ?");
    a.mit(id);
    if (!a.schritt() || a.istNull(0)) return std::nullopt;
    return a.text(0);
}

bool gibtEs(Verbindung& v, const QString& id) {
    return v.ganzzahl("SELECT count(*) FROM quelle WHERE id = ?", id).value_or(0) > 0;
}

}  // namespace

std::vector<QString> gehalteneKennungen(const QString& markdown) {
    const std::u32string t = markdown.toStdU32String();
    std::vector<QString> keys;
    auto nimm = [&](const QString& k) {
        if (k.isEmpty()) return;
        for (const QString& da : keys)
            if (da == k) return;
        keys.push_back(k);
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != U'@') continue;
        if (i + 1 < t.size() && t[i + 1] == U'{') {
            const std::size_t zu = t.find(U'}', i + 2);
            if (zu != std::u32string::npos) {
                nimm(QString::fromUcs4(t.data() + i + 2, static_cast<qsizetype>(zu - i - 2)));
                continue;
            }
        }
        nimm(schluessel(t, i + 1));
    }
    return keys;
}

std::set<QString> gehalteneKennungen(Verbindung& v) {
    std::set<QString> keys;
    auto a = v.anweisung("SELECT markdown FROM textblatt");
    while (a.schritt())
        for (QString& k : gehalteneKennungen(a.text(0))) keys.insert(std::move(k));
    return keys;
}

QHash<QString, std::set<QString>> behaltene(const std::set<QString>& kennungen, Verbindung& v) {
    QHash<QString, std::set<QString>> ergebnis;
    for (const QString& key : kennungen) {
        std::optional<QString> start;
        if (gibtEs(v, key)) {
            start = key;
        } else {
            auto a = v.anweisung("SELECT behalten_in FROM textquelle WHERE quelle_id = ?");
            a.mit(key);
            if (a.schritt() && !a.istNull(0) && gibtEs(v, a.text(0))) start = a.text(0);
        }
        if (!start) continue;
        std::set<QString> ids;
        std::optional<QString> jetzt = start;
        for (int n = 0; jetzt && n < kHoechstensIds; ++n) {
            ids.insert(*jetzt);
            std::optional<QString> weiter = ziel(v, *jetzt);
            jetzt = (weiter && gibtEs(v, *weiter)) ? weiter : std::nullopt;
        }
        ids.erase(key);
        if (!ids.empty()) ergebnis.insert(key, std::move(ids));
    }
    return ergebnis;
}

}  // namespace LesewerftKern
