#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Blaetter/Fassungen.hpp"
#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"
#include <QTextBoundaryFinder>
#include <vector>

namespace LesewerftKern {

std::vector<Blattfassung> Bibliothek::fassungen(const QString& blatt) {
    return lies([&](Verbindung& v) {
        std::vector<Blattfassung> liste;
        auto a = v.anweisung("SELECT * FROM textblatt_fassung WHERE textblatt_id = ? ORDER BY erstellt DESC, rowid DESC");
        a.mit(blatt);
        while (a.schritt()) liste.push_back(Blattfassung::ausZeile(a));
        return liste;
    });
}

Blattfassung Bibliothek::sichereFassung(const QString& blatt, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) {
        const Textblatt t = lebendig(v, blatt);
        const Blattfassung f{neueKennung(), t.id, t.markdown, jetzt, false};
        f.fuegeEin(v);
        return f;
    });
}

}  // namespace LesewerftKern
