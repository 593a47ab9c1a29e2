#include "LesewerftKern/Suchen/Bearbeitung.hpp"

#include <algorithm>

namespace LesewerftKern {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Equal as Unicode text: a composed and a decomposed accent are the same.
bool gleich(const QString& a, const QString& b) {
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool gleichOhneGross(const QString& a, const QString& b) {
    return a.normalized(QString::NormalizationForm_C).toCaseFolded() ==
           b.normalized(QString::NormalizationForm_C).toCaseFolded();
}

bool gueltigerBlock(const Rechenkern::Suchstrategie& s, std::int64_t block) {
    return block >= 0 && block < static_cast<std::int64_t>(s.bloecke.size());
}

// The term of the place, as a pointer into the strategy (const or not).
template <class S>
auto finde(S& s, const Begriffsort& ort) -> decltype(&s.bloecke.front().begriffe.front()) {
    if (!gueltigerBlock(s, ort.block)) return nullptr;
    auto& begriffe = s.bloecke[static_cast<std::size_t>(ort.block)].begriffe;
    if (ort.begriff < 0 || ort.begriff >= static_cast<std::int64_t>(begriffe.size())) return nullptr;
    auto& b = begriffe[static_cast<std::size_t>(ort.begriff)];
    return gleich(q(b.text), ort.text) ? &b : nullptr;
}

}  // namespace

Blockort::Blockort(const Rechenkern::Suchstrategie& s, std::int64_t b)
    : block(b), bloecke(static_cast<std::int64_t>(s.bloecke.size())), aufbau(q(s.aufbau)),
      titel(gueltigerBlock(s, b) ? q(s.bloecke[static_cast<std::size_t>(b)].titel) : QString()) {}

QString anzeigename(const Rechenkern::Suchbegriff& b) {
    if (b.art == Rechenkern::Begriffsart::mesh && !b.deutsch.empty()) return q(b.deutsch);
    return q(b.text);
}

std::optional<Rechenkern::Suchbegriff> begriff(const Rechenkern::Suchstrategie& s, const Begriffsort& ort) {
    const auto* b = finde(s, ort);
    if (!b) return std::nullopt;
    return *b;
}

bool steht(const Rechenkern::Suchstrategie& s, const Rechenkern::Suchbegriff& begriff, std::int64_t block) {
    const std::vector<Rechenkern::Suchbegriff>* liste = nullptr;
    if (block == ohneBlock) liste = &s.eingrenzung.ohne;
    else if (gueltigerBlock(s, block)) liste = &s.bloecke[static_cast<std::size_t>(block)].begriffe;
    if (!liste) return false;
    const QString text = q(begriff.text);
    for (const auto& b : *liste)
        if (b.art == begriff.art && gleichOhneGross(q(b.text), text)) return true;
    return false;
}

bool fuegeEin(Rechenkern::Suchstrategie& s, const Rechenkern::Suchbegriff& begriff, std::int64_t block,
              std::optional<std::int64_t> stelle) {
    if (block == ohneBlock) {
        if (steht(s, begriff, ohneBlock)) return false;
        s.eingrenzung.ohne.push_back(begriff);
        return true;
    }
    if (!gueltigerBlock(s, block) || steht(s, begriff, block)) return false;
    auto& begriffe = s.bloecke[static_cast<std::size_t>(block)].begriffe;
    const auto anzahl = static_cast<std::int64_t>(begriffe.size());
    const std::int64_t an = stelle ? std::clamp<std::int64_t>(*stelle, 0, anzahl) : anzahl;
    begriffe.insert(begriffe.begin() + an, begriff);
    return true;
}

bool fuegeEin(Rechenkern::Suchstrategie& s, const Rechenkern::Suchbegriff& begriff, const Blockort& ort,
              std::optional<std::int64_t> stelle) {
    return istNoch(s, ort) && fuegeEin(s, begriff, ort.block, stelle);
}

std::optional<Rechenkern::Suchbegriff> entferne(Rechenkern::Suchstrategie& s, const Begriffsort& ort) {
    if (!finde(s, ort)) return std::nullopt;
    auto& begriffe = s.bloecke[static_cast<std::size_t>(ort.block)].begriffe;
    const auto it = begriffe.begin() + ort.begriff;
    Rechenkern::Suchbegriff weg = std::move(*it);
    begriffe.erase(it);
    return weg;
}

void schalte(Rechenkern::Suchstrategie& s, const Begriffsort& ort, bool aktiv) {
    if (auto* b = finde(s, ort)) b->aktiv = aktiv;
}

bool istNoch(const Rechenkern::Suchstrategie& s, const Blockort& ort) {
    return static_cast<std::int64_t>(s.bloecke.size()) == ort.bloecke && gleich(q(s.aufbau), ort.aufbau) &&
           gueltigerBlock(s, ort.block) && gleich(q(s.bloecke[static_cast<std::size_t>(ort.block)].titel), ort.titel);
}

bool entferneBlock(Rechenkern::Suchstrategie& s, std::int64_t block) {
    if (s.bloecke.size() < 2 || !gueltigerBlock(s, block)) return false;
    if (!s.bloecke[static_cast<std::size_t>(block)].begriffe.empty()) return false;
    s.bloecke.erase(s.bloecke.begin() + block);
    return true;
}

void haengeBlockAn(Rechenkern::Suchstrategie& s) {
    s.bloecke.push_back(Rechenkern::Suchblock{"Block " + std::to_string(s.bloecke.size() + 1), {}});
}

}  // namespace LesewerftKern
