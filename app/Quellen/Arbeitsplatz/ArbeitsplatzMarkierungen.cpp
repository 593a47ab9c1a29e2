// Highlights, attached PDFs and text recognition: the library keeps them,
// the workspace orders the steps, keeps what the views show and reports.
#include "Arbeitsplatz/Arbeitsplatz.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"

#include <QFileInfo>
#include <QPointer>

using namespace LesewerftKern;

void Arbeitsplatz::setzeZitatRueckfrage(std::optional<LesewerftKern::Markierung> m) {
    if (m == zitatRueckfrage_) return;
    zitatRueckfrage_ = std::move(m);
    emit zitatRueckfrageGeaendert();
}

void Arbeitsplatz::setzePdfRueckfrage(std::optional<PdfRueckfrage> r) {
    if (r == pdfRueckfrage_) return;
    pdfRueckfrage_ = std::move(r);
    emit pdfRueckfrageGeaendert();
}

void Arbeitsplatz::ladeMarkierungen(const QString& quelle, std::function<void()> dann) {
    auto bib = bibliothek_;
    imHintergrund([bib, quelle] { return bib->markierungen(quelle); },
                  [this, quelle, dann](std::variant<std::vector<LesewerftKern::Markierung>, std::exception_ptr> r) {
                      if (auto* f = std::get_if<std::exception_ptr>(&r)) {
                          meldeFehler(*f);
                          return;
                      }
                      auto& liste = std::get<0>(r);
                      if (!markierungen_.contains(quelle) || markierungen_.value(quelle) != liste) {
                          markierungen_.insert(quelle, std::move(liste));
                          emit markierungenGeaendert();
                      }
                      if (dann) dann();
                  });
}

void Arbeitsplatz::merke(const LesewerftKern::Markierung& markierung, std::function<void(bool)> fertig) {
    auto bib = bibliothek_;
    imHintergrund(
        [bib, markierung] {
            bib->merke(markierung);
            return bib->markierungen(markierung.quelleId);
        },
        [this, quelle = markierung.quelleId,
         fertig](std::variant<std::vector<LesewerftKern::Markierung>, std::exception_ptr> r) {
            if (auto* f = std::get_if<std::exception_ptr>(&r)) {
                meldeFehler(*f);
                if (fertig) fertig(false);
                return;
            }
            markierungen_.insert(quelle, std::move(std::get<0>(r)));
            emit markierungenGeaendert();
            rechneLage(quelle);
            if (fertig) fertig(true);
        });
}

void Arbeitsplatz::faerbe(const LesewerftKern::Markierung& markierung, Schlagwortfarbe farbe) {
    auto bib = bibliothek_;
    imHintergrund(
        [bib, markierung, farbe] {
            bib->faerbe(markierung.id, farbe);
            return bib->markierungen(markierung.quelleId);
        },
        [this, quelle = markierung.quelleId](std::variant<std::vector<LesewerftKern::Markierung>, std::exception_ptr> r) {
            if (auto* f = std::get_if<std::exception_ptr>(&r)) {
                meldeFehler(*f);
                return;
            }
            markierungen_.insert(quelle, std::move(std::get<0>(r)));
            emit markierungenGeaendert();
        });
}

void Arbeitsplatz::loesche(const LesewerftKern::Markierung& markierung) {
    auto bib = bibliothek_;
    imHintergrund([bib, id = markierung.id] { bib->loescheMarkierung(id); },
                  [this, markierung](std::exception_ptr fehler) {
                      if (fehler) {
                          meldeFehler(fehler);
                          return;
                      }
                      auto it = markierungen_.find(markierung.quelleId);
                      if (it != markierungen_.end()) {
                          std::erase_if(*it, [&](const LesewerftKern::Markierung& m) { return m.id == markierung.id; });
                          emit markierungenGeaendert();
                      }
                      rechneLage(markierung.quelleId);
                  });
}

void Arbeitsplatz::haengePdfAn(const QUrl& datei, const QString& an, bool ersetzen) {
    auto bib = bibliothek_;
    imHintergrund([bib, datei, an, ersetzen] { bib->haengePdfAn(datei, an, ersetzen); },
                  [this, datei, an](std::exception_ptr fehler) {
                      if (fehler) {
                          try {
                              std::rethrow_exception(fehler);
                          } catch (const PdfSchonDa& e) {
                              setzePdfRueckfrage(PdfRueckfrage{an, datei, e.markierungen});
                          } catch (const KeinPdf&) {
                              if (datei.isLocalFile())
                                  setzeFehler(QStringLiteral("„") + QFileInfo(datei.toLocalFile()).fileName() +
                                              QStringLiteral("“ ist kein PDF."));
                              else
                                  setzeFehler(QStringLiteral(
                                      "Das ist ein Link, keine Datei. Lade das PDF und zieh die Datei auf die Quelle."));
                          } catch (...) {
                              meldeFehler(fehler);
                          }
                      } else {
                          // The highlights are detached now: read them anew.
                          if (markierungen_.contains(an)) ladeMarkierungen(an);
                          liesAngehaengtes(an);
                      }
                      neuLaden();
                  });
}

void Arbeitsplatz::erkenneText(const QString& quelle) {
    if (texterkennung_) return;
    texterkennung_ = Texterkennung{quelle, 0, 0};
    emit texterkennungGeaendert();
    QPointer<Arbeitsplatz> selbst(this);
    auto bib = bibliothek_;
    auto abbruch = erkennungAbbruch_;
    const auto projekt = gewaehltesProjekt_;
    erkennen_.start([selbst, bib, abbruch, quelle, projekt] {
        std::optional<QString> fehler;
        try {
            bib->legeTextebeneAn(
                quelle,
                [selbst, quelle](int seite, int von) {
                    QMetaObject::invokeMethod(
                        selbst,
                        [selbst, quelle, seite, von] {
                            if (!selbst || !selbst->texterkennung_ || selbst->texterkennung_->quelle != quelle) return;
                            const Texterkennung neu{quelle, seite, von};
                            if (selbst->texterkennung_ == neu) return;
                            selbst->texterkennung_ = neu;
                            emit selbst->texterkennungGeaendert();
                        },
                        Qt::QueuedConnection);
                },
                abbruch.get());
        } catch (const std::exception& e) {
            fehler = meldung(e);
        } catch (...) {
            fehler = meldung(std::current_exception());
        }
        if (abbruch->load()) return;
        QMetaObject::invokeMethod(
            selbst,
            [selbst, fehler, projekt] {
                if (!selbst) return;
                selbst->texterkennung_.reset();
                emit selbst->texterkennungGeaendert();
                if (fehler) {
                    selbst->setzeFehler(*fehler);
                    return;
                }
                selbst->neuLaden();
                Hinweis h;
                h.text = QStringLiteral("Text erkannt. Du kannst jetzt im PDF suchen und Stellen markieren.");
                h.projekt = projekt;
                selbst->zeige(h);
            },
            Qt::QueuedConnection);
    });
}
