// Appraisals, appraisal forms and the own columns of the evidence table: the
// library call runs on the workspace's worker; after it succeeded the copy
// here is patched on the interface thread (answers, verdicts, cells) or read
// anew (columns, forms, deleted appraisals). Hand-over texts are rendered off
// the interface thread and go to the clipboard through `Weitergabe`.
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Arbeitsplatz/ArbeitsplatzLaden.hpp"

#include "LesewerftKern/Belege/Weitergabe.hpp"
#include "LesewerftKern/Grund/Kernbytes.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

using namespace LesewerftKern;

namespace {

const QString bewertungWiderrufen = QStringLiteral("Widerrufen");

void legeBewertungAufDieAblage(const Weitergabe& w) {
    if (auto* ablage = QGuiApplication::clipboard()) ablage->setMimeData(w.mimeDaten().release());
}

}  // namespace

void ladeExtraktion(Bibliothek& b, const std::optional<QString>& projekt,
                    std::optional<std::vector<Extraktionsspalte>>& spalten, std::optional<Extraktionswerte>& werte,
                    QStringList& fehler) {
    if (!projekt) {
        spalten = std::vector<Extraktionsspalte>();
        werte = Extraktionswerte();
        return;
    }
    try {
        spalten = b.extraktionsspalten(*projekt);
        werte = b.extraktionswerte(*projekt);
    } catch (...) {
        fehler << meldung(std::current_exception());
    }
}

void Arbeitsplatz::uebernimmBewertungen(std::optional<QHash<QString, Bewertung>> gewaehlt,
                                        std::optional<QHash<QString, std::vector<Bewertung>>> geloescht) {
    if (gewaehlt && *gewaehlt != bewertungen_) {
        bewertungen_ = std::move(*gewaehlt);
        emit bewertungenGeaendert();
    }
    if (geloescht && *geloescht != geloeschteBewertungen_) {
        geloeschteBewertungen_ = std::move(*geloescht);
        emit geloeschteBewertungenGeaendert();
    }
}

void Arbeitsplatz::uebernimmExtraktion(std::optional<std::vector<Extraktionsspalte>> spalten,
                                       std::optional<Extraktionswerte> werte) {
    bool anders = false;
    if (spalten && *spalten != extraktionsspalten_) {
        extraktionsspalten_ = std::move(*spalten);
        anders = true;
    }
    if (werte && *werte != extraktionswerte_) {
        extraktionswerte_ = std::move(*werte);
        anders = true;
    }
    if (anders) emit extraktionGeaendert();
}

// ---- answers and verdicts

void Arbeitsplatz::beantworte(const Rechenkern::Antwort& antwort, const QString& quelle) {
    const auto it = bewertungen_.constFind(quelle);
    if (it == bewertungen_.constEnd()) return;
    const QString id = it->id;
    mitBibliothek([antwort, id](Bibliothek& b) { b.beantworte(antwort, id); },
                  [this, antwort, quelle, id] {
                      auto b = bewertungen_.find(quelle);
                      if (b == bewertungen_.end() || b->id != id) return;
                      Rechenkern::Bewertungsinhalt inhalt = b->inhalt;
                      auto gleich = std::find_if(inhalt.antworten.begin(), inhalt.antworten.end(),
                                                 [&](const Rechenkern::Antwort& a) { return a.nummer == antwort.nummer; });
                      if (gleich != inhalt.antworten.end())
                          *gleich = antwort;
                      else
                          inhalt.antworten.push_back(antwort);
                      b->setzeInhalt(std::move(inhalt));
                      emit bewertungenGeaendert();
                      rechneLage(quelle);
                  });
}

void Arbeitsplatz::urteile(const std::optional<QString>& urteil, const QString& begruendung, const QString& quelle) {
    const auto it = bewertungen_.constFind(quelle);
    if (it == bewertungen_.constEnd()) return;
    const QString id = it->id;
    mitBibliothek([urteil, begruendung, id](Bibliothek& b) { b.urteile(urteil, begruendung, id); },
                  [this, urteil, begruendung, quelle, id] {
                      auto b = bewertungen_.find(quelle);
                      if (b == bewertungen_.end() || b->id != id) return;
                      Rechenkern::Bewertungsinhalt inhalt = b->inhalt;
                      inhalt.gesamturteil =
                          urteil ? std::optional<std::string>(urteil->toStdString()) : std::nullopt;
                      inhalt.gesamtBegruendung = begruendung.toStdString();
                      b->setzeInhalt(std::move(inhalt));
                      emit bewertungenGeaendert();
                      rechneLage(quelle);
                  });
}

// ---- deleting with undo

void Arbeitsplatz::loescheBewertung(const QString& quelle) {
    struct Loeschung {
        std::optional<Bewertung> geloescht;
        std::optional<std::vector<Bewertung>> imKorb;
        std::exception_ptr korbfehler;
    };
    auto bib = bibliothek_;
    imHintergrund(
        [bib, quelle] {
            Loeschung l;
            l.geloescht = bib->loescheBewertung(quelle);
            try {
                l.imKorb = bib->geloeschteBewertungen(quelle);
            } catch (...) {
                l.korbfehler = std::current_exception();
            }
            return l;
        },
        [this, bib, quelle](std::variant<Loeschung, std::exception_ptr> e) {
            if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                meldeFehler(*f);
                return;
            }
            Loeschung l = std::get<Loeschung>(std::move(e));
            if (bewertungen_.remove(quelle) > 0) emit bewertungenGeaendert();
            if (l.korbfehler) {
                meldeFehler(l.korbfehler);
            } else {
                if (l.imKorb->empty())
                    geloeschteBewertungen_.remove(quelle);
                else
                    geloeschteBewertungen_.insert(quelle, std::move(*l.imKorb));
                emit geloeschteBewertungenGeaendert();
            }
            rechneLage(quelle);
            const auto anzeige = anzeigen_.constFind(quelle);
            const QString titel =
                anzeige != anzeigen_.constEnd() ? QString::fromStdString(anzeige->titel) : QStringLiteral("Quelle");
            Hinweis h;
            h.text = QStringLiteral("Bewertung von \u201E") + titel + QStringLiteral("\u201C gelöscht.");
            if (l.geloescht) {
                QPointer<Arbeitsplatz> selbst(this);
                const Bewertung wieder = *l.geloescht;
                h.handlung = Hinweis::Handlung{bewertungWiderrufen, [selbst, bib, wieder] {
                                                   if (!selbst) return;
                                                   selbst->imHintergrund([bib, wieder] { bib->stelleWiederHer(wieder); },
                                                                         [selbst](std::exception_ptr f) {
                                                                             if (!selbst) return;
                                                                             if (f) selbst->meldeFehler(f);
                                                                             selbst->neuLaden();
                                                                         });
                                               }};
                h.aktion = QStringLiteral("Bewertung löschen");
            }
            zeige(std::move(h), false);
        });
}

// ---- own columns and cells

void Arbeitsplatz::liesExtraktion() {
    auto bib = bibliothek_;
    const std::optional<QString> projekt = gewaehltesProjekt_;
    struct Gelesen {
        std::optional<std::vector<Extraktionsspalte>> spalten;
        std::optional<Extraktionswerte> werte;
        QStringList fehler;
    };
    imHintergrund(
        [bib, projekt] {
            Gelesen g;
            ladeExtraktion(*bib, projekt, g.spalten, g.werte, g.fehler);
            return g;
        },
        [this, projekt](std::variant<Gelesen, std::exception_ptr> e) {
            if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                meldeFehler(*f);
                return;
            }
            Gelesen g = std::get<Gelesen>(std::move(e));
            for (const QString& satz : g.fehler) setzeFehler(satz);
            // What was read for a project no longer selected is dropped.
            if (projekt != gewaehltesProjekt_) return;
            uebernimmExtraktion(std::move(g.spalten), std::move(g.werte));
        });
}

void Arbeitsplatz::legeSpalteAn(const QString& name) {
    if (!gewaehltesProjekt_) return;
    const QString projekt = *gewaehltesProjekt_;
    QString bereinigt = name.trimmed();
    if (bereinigt.isEmpty()) bereinigt = QStringLiteral("Neue Spalte");
    auto bib = bibliothek_;
    // The columns are read anew after a failure too.
    imHintergrund([bib, projekt, bereinigt] { bib->legeSpalteAn(projekt, bereinigt); },
                  [this](std::exception_ptr f) {
                      if (f) meldeFehler(f);
                      liesExtraktion();
                  });
}

void Arbeitsplatz::benenneSpalte(const QString& spalte, const QString& name) {
    const QString bereinigt = name.trimmed();
    if (bereinigt.isEmpty()) return;
    auto bib = bibliothek_;
    imHintergrund([bib, spalte, bereinigt] { bib->benenneSpalte(spalte, bereinigt); },
                  [this](std::exception_ptr f) {
                      if (f) meldeFehler(f);
                      liesExtraktion();
                  });
}

void Arbeitsplatz::setzeWert(const QString& wert, const QString& spalte, const QString& quelle) {
    mitBibliothek([wert, spalte, quelle](Bibliothek& b) { b.setzeWert(wert, spalte, quelle); },
                  [this, wert, spalte, quelle] {
                      if (!wert.trimmed().isEmpty()) {
                          extraktionswerte_[quelle][spalte] = wert;
                      } else {
                          auto zeile = extraktionswerte_.find(quelle);
                          if (zeile == extraktionswerte_.end() || !zeile->contains(spalte)) return;
                          zeile->remove(spalte);
                      }
                      emit extraktionGeaendert();
                  });
}

// ---- forms

std::optional<QString> Arbeitsplatz::ersetztSatz(const std::optional<QString>& geladen, const QString& neu) {
    if (!geladen) return std::nullopt;
    if (*geladen == neu)
        return QStringLiteral("Ersetzt den geladenen Bogen gleicher Fassung. Begonnene Bewertungen bleiben, wie sie sind.");
    return QStringLiteral("Ersetzt Fassung ") + *geladen + QStringLiteral(". Begonnene Bewertungen bleiben bei ihrer Fassung.");
}

void Arbeitsplatz::liesBoegen() {
    auto bib = bibliothek_;
    imHintergrund([bib] { return bib->boegen(); },
                  [this](std::variant<std::vector<Rechenkern::Bogen>, std::exception_ptr> e) {
                      if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                          meldeFehler(*f);
                          return;
                      }
                      auto& neu = std::get<std::vector<Rechenkern::Bogen>>(e);
                      if (neu == boegen_) return;
                      boegen_ = std::move(neu);
                      emit boegenGeaendert();
                  });
}

void Arbeitsplatz::ladeBogen(const QUrl& datei, std::function<void(Bogenergebnis)> antwort) {
    auto bib = bibliothek_;
    imHintergrund(
        [bib, datei]() -> Bogenladung {
            // The version already loaded under the file's identifier: a file
            // that cannot be read here still reaches the library's load, which
            // reports its own failure.
            std::optional<QString> geladen;
            if (datei.isLocalFile()) {
                std::optional<Rechenkern::Bogen> vorab;
                QFile f(datei.toLocalFile());
                if (f.open(QIODevice::ReadOnly)) {
                    try {
                        vorab = Rechenkern::liesBogenDatei(alsBytes(f.read(1048576 + 1)));
                    } catch (const Rechenkern::ZitierFehler&) {
                    }
                }
                if (vorab) geladen = bib->geladeneFassung(QString::fromStdString(vorab->kennung));
            }
            Rechenkern::Bogen bogen = bib->ladeBogen(datei);
            const QString fassung = QString::fromStdString(bogen.fassung);
            return Bogenladung{std::move(bogen), ersetztSatz(geladen, fassung)};
        },
        [this, antwort](std::variant<Bogenladung, std::exception_ptr> e) {
            liesBoegen();
            if (!antwort) return;
            if (auto* l = std::get_if<Bogenladung>(&e))
                antwort(std::move(*l));
            else
                antwort(std::get<std::exception_ptr>(e));
        });
}

void Arbeitsplatz::entferneBogen(const QString& kennung, std::function<void(std::exception_ptr)> antwort) {
    auto bib = bibliothek_;
    imHintergrund([bib, kennung] { bib->entferneBogen(kennung); },
                  [this, antwort](std::exception_ptr f) {
                      liesBoegen();
                      if (antwort) antwort(f);
                  });
}

// ---- copying out

void Arbeitsplatz::kopiereEvidenztabelle(const std::vector<Rechenkern::Tabellenzeile>& zeilen) {
    if (zeilen.empty()) return;
    std::vector<std::string> namen;
    for (const Extraktionsspalte& s : extraktionsspalten_) namen.push_back(s.name.toStdString());
    const std::size_t n = zeilen.size();
    beginne();
    rechnen_.start([this, zeilen, namen, n] {
        std::exception_ptr fehler;
        Weitergabe w;
        try {
            w = Weitergabe::aus(Rechenkern::evidenztabelleWeitergabe(zeilen, namen));
        } catch (...) {
            fehler = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this,
            [this, w, fehler, n] {
                ende();
                if (fehler) {
                    meldeFehler(fehler);
                    return;
                }
                letzteWeitergabe_ = w.text;
                legeBewertungAufDieAblage(w);
                Hinweis h;
                h.text = QStringLiteral("Tabelle kopiert (") + QString::number(n) + QLatin1Char(' ') +
                         (n == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen")) + QStringLiteral(").");
                zeige(std::move(h), false);
            },
            Qt::QueuedConnection);
    });
}

void Arbeitsplatz::kopiereBewertung(const QString& quelle) {
    const auto b = bewertungen_.constFind(quelle);
    if (b == bewertungen_.constEnd()) return;
    const auto eintrag =
        std::find_if(eintraege_.begin(), eintraege_.end(), [&](const Eintragung& e) { return e.id() == quelle; });
    if (eintrag == eintraege_.end()) return;
    const Stueckergebnis beleg = belegtext(eintrag->quelle, QString());
    if (const auto* fehler = std::get_if<std::exception_ptr>(&beleg)) {
        meldeFehler(*fehler);
        return;
    }
    const auto stuecke = std::get<std::vector<Rechenkern::Textstueck>>(beleg);
    const Rechenkern::Bogen bogen = b->bogen;
    const Rechenkern::Bewertungsinhalt inhalt = b->inhalt;
    const Rechenkern::Steckbrief profil = steckbrief(eintrag->quelle);
    beginne();
    rechnen_.start([this, stuecke, bogen, inhalt, profil] {
        std::exception_ptr fehler;
        Weitergabe w;
        try {
            w = Weitergabe::aus(
                Rechenkern::bewertungWeitergabe(bogen, inhalt, Rechenkern::belegOhneKlammern(stuecke), profil));
        } catch (...) {
            fehler = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this,
            [this, w, fehler] {
                ende();
                if (fehler) {
                    meldeFehler(fehler);
                    return;
                }
                letzteWeitergabe_ = w.text;
                legeBewertungAufDieAblage(w);
                Hinweis h;
                h.text = QStringLiteral("Bewertung kopiert.");
                zeige(std::move(h), false);
            },
            Qt::QueuedConnection);
    });
}
