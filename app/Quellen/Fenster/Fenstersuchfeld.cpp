// The window search field's text outside the PDF reader: in the literature
// list a text filters (a leading "#" asks for a keyword), in the writing
// workshop the same text goes to the writing desk. Typing is applied 0.1 s
// after the last keystroke; Return applies at once.
#include "Fenster/Fensterstand.hpp"

#include "LesewerftKern/Schlagwoerter/Schlagwoerter.hpp"

using LesewerftKern::Werkstatt;

bool Fensterstand::schreibt() const {
    return umfeld_ && werkstatt_ == Werkstatt::text && umfeld_->projekt().has_value();
}

QString Fensterstand::suchfeld() const {
    const auto wort = schreibt() ? umfeld_->blattSchlagwort() : schlagwortsuche_;
    if (wort) return QStringLiteral("#") + *wort;
    return filter_.suchtext;
}

void Fensterstand::tippeSuchfeld(const QString& text) {
    sucheingabe_ = text;
    emit sucheingabeChanged();
    suchtakt_.start();  // restarting cancels the pending application
}

void Fensterstand::setzeSuchfeld(const QString& text) {
    suchtakt_.stop();
    if (sucheingabe_) {
        sucheingabe_.reset();
        emit sucheingabeChanged();
    }
    const auto wort = LesewerftKern::schlagwortsuche(text);
    if (schreibt()) {
        umfeld_->setzeBlattSchlagwort(wort);
        umfeld_->setzeSuchwort(wort ? QString() : text);
    } else if (wort) {
        setzeSchlagwortsuche(wort);
        const QStringList alle = umfeld_ ? umfeld_->alleSchlagwoerter() : QStringList();
        const auto vorhanden = LesewerftKern::vorhandenesSchlagwort(*wort, alle);
        aendereFilter([&](Literaturfilter& f) { f.setzeSchlagwort(vorhanden); });
    } else if (schlagwortsuche_) {
        setzeSchlagwortsuche(std::nullopt);
        aendereFilter([](Literaturfilter& f) { f.setzeSchlagwort(std::nullopt); });
    }
    aendereFilter([&](Literaturfilter& f) { f.suchtext = wort ? QString() : text; });
}

bool Fensterstand::sucheAbschicken() {
    if (!schreibt()) return false;
    if (!umfeld_->blattSchlagwort()) umfeld_->oeffneErstenTreffer();
    return true;
}
