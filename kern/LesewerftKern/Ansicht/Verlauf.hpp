// A back-and-forward history of places: the places oldest first, the index
// of the current one (-1 while empty) and the most places kept. The window
// keeps its places in one with a limit of 100.
#pragma once

#include <QList>

namespace LesewerftKern {

template <typename Ort>
struct Verlauf {
    QList<Ort> orte;
    int stelle = -1;
    int grenze = 100;

    explicit Verlauf(int grenze_ = 100) : grenze(grenze_) {}

    bool kannZurueck() const { return stelle > 0; }
    bool kannVor() const { return stelle + 1 < orte.size(); }
    const Ort* aktuell() const { return stelle >= 0 && stelle < orte.size() ? &orte[stelle] : nullptr; }

    // With `schritt` false, or when the current place equals the new one, the
    // current entry is rewritten; otherwise everything after it is dropped,
    // the place appended and the oldest places forgotten beyond the capacity.
    void merke(const Ort& ort, bool schritt) {
        if (stelle >= 0 && stelle < orte.size() && (!schritt || orte[stelle] == ort)) {
            orte[stelle] = ort;
            return;
        }
        if (stelle + 1 < orte.size()) orte.erase(orte.begin() + (stelle + 1), orte.end());
        orte.append(ort);
        while (orte.size() > grenze && grenze > 0) orte.removeFirst();
        stelle = int(orte.size()) - 1;
    }

    // The nearest earlier place that meets the condition becomes current;
    // places passed over stay.
    template <typename Bedingung>
    const Ort* zurueck(Bedingung wo) {
        if (stelle < 1) return nullptr;
        for (int i = stelle - 1; i >= 0; --i)
            if (wo(orte[i])) {
                stelle = i;
                return &orte[i];
            }
        return nullptr;
    }
    template <typename Bedingung>
    const Ort* vor(Bedingung wo) {
        if (stelle + 1 >= orte.size()) return nullptr;
        for (int i = stelle + 1; i < orte.size(); ++i)
            if (wo(orte[i])) {
                stelle = i;
                return &orte[i];
            }
        return nullptr;
    }
};

}  // namespace LesewerftKern
