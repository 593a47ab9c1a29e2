// The journal submission of the selected project: its record, changed
// through the library on the worker, and the continuation of a thesis as a
// journal article.
#include "Arbeitsplatz/Arbeitsplatz.hpp"

#include "Arbeitsplatz/Schreibtisch.hpp"

using namespace LesewerftKern;

const QString Arbeitsplatz::fachartikelHinweis = QStringLiteral(
    "Als Fachartikel angelegt, mit denselben Quellen. Deine Arbeit liegt in „Schreiben“ unter „Aus der Arbeit“.");

void Arbeitsplatz::setzeEinreichung(std::optional<Einreichung> neu) {
    if (neu == einreichung_) return;
    einreichung_ = std::move(neu);
    emit einreichungGeaendert();
}

void Arbeitsplatz::aendereEinreichung(std::function<void(Einreichung&)> aenderung, std::function<void()> dann) {
    if (!gewaehltesProjekt_ || !darfAendern()) return;
    const QString id = *gewaehltesProjekt_;
    auto bib = bibliothek_;
    imHintergrund(
        [bib, id, aenderung] {
            bib->aendereEinreichung(id, aenderung);
            return bib->einreichung(id);
        },
        [this, id, dann](std::variant<Einreichung, std::exception_ptr> e) {
            if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                meldeFehler(*f);  // the record keeps its value
                return;
            }
            if (gewaehltesProjekt_ == id) setzeEinreichung(std::get<Einreichung>(std::move(e)));
            if (dann) dann();
        });
}

void Arbeitsplatz::alsFachartikelWeiterfuehren(std::function<void()> dann) {
    if (!gewaehltesProjekt_) return;
    const QString alt = *gewaehltesProjekt_;
    // The desk's unsaved text goes into the copy; a failed save is in the
    // error line already, and the continuation takes what is stored.
    schreibtisch()->sichereAlles([this, alt, dann](bool) {
        auto bib = bibliothek_;
        const QDateTime jetzt = QDateTime::currentDateTimeUtc();
        imHintergrund([bib, alt, jetzt] { return bib->fuehreAlsFachartikelWeiter(alt, jetzt); },
                      [this, dann](std::variant<Projekt, std::exception_ptr> e) {
                          if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                              meldeFehler(*f);
                              return;
                          }
                          const Projekt neu = std::get<Projekt>(std::move(e));
                          std::vector<Projekt> liste = projekte_;
                          liste.insert(liste.begin(), neu);
                          setzeProjekte(std::move(liste));
                          setzeGewaehltesProjekt(neu.id);
                          Hinweis h;
                          h.text = fachartikelHinweis;
                          h.projekt = neu.id;
                          zeige(std::move(h), false);
                          if (dann) dann();
                      });
    });
}

void Arbeitsplatz::alsFachartikelWeiterfuehrenIm(QObject* stand) {
    const std::optional<QString> vorher = gewaehltesProjekt_;
    QPointer<QObject> fenster(stand);
    alsFachartikelWeiterfuehren([this, vorher, fenster] {
        if (!fenster) return;
        const auto p = projekt();
        if (!p || vorher == p->id) return;
        QMetaObject::invokeMethod(fenster.data(), "wechsle");
        fenster->setProperty("werkstatt", QStringLiteral("uebersicht"));
    });
}
