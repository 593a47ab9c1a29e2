#include "LesewerftKern/Bewertung/Bewertung.hpp"

#include <QSet>

namespace LesewerftKern {

void Bewertung::setzeInhalt(Rechenkern::Bewertungsinhalt neu) { setzeInhalt(std::move(neu), zumRechnen(bogen)); }

void Bewertung::setzeInhalt(Rechenkern::Bewertungsinhalt neu, const Rechenkern::Bogen& rechenbogen) {
    inhalt = std::move(neu);
    auszaehlung = Rechenkern::zaehleAus(rechenbogen, inhalt);
    kurz.clear();
    for (const std::string& zeile : Rechenkern::bewertungKurz(rechenbogen, inhalt))
        kurz.append(QString::fromStdString(zeile));
}

Rechenkern::Bogen Bewertung::zumRechnen(const Rechenkern::Bogen& bogen) {
    Rechenkern::Bogen r;
    r.kennung = bogen.kennung;
    r.name = bogen.name;
    r.fassung = bogen.fassung;
    r.design = bogen.design;
    r.antworten = bogen.antworten;
    r.gesamturteil = bogen.gesamturteil;
    r.antwortbogen = bogen.antwortbogen;
    r.fragen = bogen.fragen;
    for (const Rechenkern::Bogenabschnitt& a : bogen.abschnitte) {
        Rechenkern::Bogenabschnitt k{a.titel, {}};
        for (const Rechenkern::Bogenfrage& f : a.fragen) k.fragen.push_back(Rechenkern::Bogenfrage{f.nummer, {}, {}, {}});
        r.abschnitte.push_back(std::move(k));
    }
    return r;
}

std::vector<Rechenkern::Bogen> angebotene(const std::vector<Rechenkern::Bogen>& boegen,
                                          const std::vector<Bewertung>& vorhandene) {
    std::vector<Rechenkern::Bogen> liste = boegen;
    QSet<QString> da;
    for (const Rechenkern::Bogen& b : boegen) da.insert(QString::fromStdString(b.kennung));
    for (const Bewertung& b : vorhandene) {
        const QString kennung = QString::fromStdString(b.bogen.kennung);
        if (da.contains(kennung)) continue;
        da.insert(kennung);
        liste.push_back(b.bogen);
    }
    return liste;
}

std::optional<Rechenkern::Studienart> vorbelegteStudienart(const QString& design,
                                                           const std::vector<Rechenkern::Studienart>& arten) {
    const QString text = design.trimmed();
    const Rechenkern::Studienart* beste = nullptr;
    qsizetype laenge = -1;
    for (const Rechenkern::Studienart& art : arten) {
        const QString kurz = QString::fromStdString(art.kurz);
        if (!text.startsWith(kurz, Qt::CaseInsensitive)) continue;
        if (kurz.size() > laenge) {
            beste = &art;
            laenge = kurz.size();
        }
    }
    if (!beste) return std::nullopt;
    return *beste;
}

QStringList bewertungstexte(const Quelle& quelle, const std::optional<Bewertung>& bewertung) {
    QStringList texte;
    for (const QString* t : {&quelle.studieDesign, &quelle.studieSetting, &quelle.studieTeilnehmende,
                             &quelle.studieMassnahme, &quelle.studieErgebnis})
        if (!t->isEmpty()) texte.append(*t);
    if (bewertung) {
        for (const Rechenkern::Antwort& a : bewertung->inhalt.antworten)
            if (!a.begruendung.empty()) texte.append(QString::fromStdString(a.begruendung));
        if (!bewertung->inhalt.gesamtBegruendung.empty())
            texte.append(QString::fromStdString(bewertung->inhalt.gesamtBegruendung));
    }
    return texte;
}

Evidenzstand evidenzstand(const std::vector<Eintragung>& eintraege, const QHash<QString, Bewertung>& bewertungen) {
    Evidenzstand stand;
    for (const Quelle& q : eingeschlossene(eintraege)) {
        if (q.istRecht()) continue;
        ++stand.eingeschlossen;
        const auto b = bewertungen.constFind(q.id);
        if (b != bewertungen.constEnd() && b->auszaehlung.fertig) ++stand.bewertet;
    }
    return stand;
}

}  // namespace LesewerftKern
