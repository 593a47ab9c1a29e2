#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Bibliothek/Studienlesen.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

namespace LesewerftKern {

std::map<Plandokument, Textblatt> Bibliothek::plandokumente(const QString& projekt) {
    return lies([&](Verbindung& v) {
        std::vector<Textblatt> blaetter;
        auto a = v.anweisung("SELECT * FROM textblatt WHERE bereich_id = ?");
        a.mit(Plandokumente::bereich(projekt));
        while (a.schritt()) blaetter.push_back(Textblatt::ausZeile(a));
        return LesewerftKern::plandokumente(blaetter, projekt);
    });
}

Textblatt Bibliothek::legeAn(Plandokument art, const Projekt& projekt, const QDateTime& jetzt) {
    return inEinemZug([&] {
        const auto vorhanden = plandokumente(projekt.id);
        if (const auto it = vorhanden.find(art); it != vorhanden.end()) return it->second;
        const QString bereich = sonderbereich(projekt.id, Plandokumente::bereich(projekt.id),
                                              QStringLiteral("Studienplan"), QStringLiteral("Plan der Studie"), jetzt);
        return legeBlattAn(projekt.id, std::nullopt, bereich, Lage::haupt, false,
                           Plandokumente::vorlage(art, projekt.titel, projekt.frage), jetzt);
    });
}

Arbeitsausgabe Bibliothek::planausgabe(const Textblatt& blatt, const QString& stilCsl) {
    Textblatt kopie = blatt;
    kopie.ohneNummer = true;
    const auto p = lies([&](Verbindung& v) { return studienlesen::projekt(v, blatt.projektId); });
    return studienlesen::studienausgabe(QString(), {kopie}, stilCsl, p, false);
}

Arbeitsausgabe Bibliothek::planausgabe(const QString& markdown, const QString& projekt, const QString& stilCsl,
                                       const QDateTime& jetzt) {
    return planausgabe(studienlesen::studienblatt(neueKennung(), projekt, 0, markdown, true, jetzt), stilCsl);
}

}  // namespace LesewerftKern
