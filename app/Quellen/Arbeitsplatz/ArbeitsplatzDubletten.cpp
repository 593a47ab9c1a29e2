// Merging two duplicate sources with its undo, and looking at a freshly
// attached PDF: whether another source has the same file or the identifier
// it names, else whether its identifiers allow fetching better data. The
// library work runs on the workspace's library thread; reading the PDF on
// the computing pool; the fetch on a worker of its own, never the library
// thread.
#include "Arbeitsplatz/Arbeitsplatz.hpp"

#include "Dienste/Ansage.hpp"
#include "Dienste/Netzumfeld.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Netz/Netz.hpp"
#include "LesewerftKern/Pdf/Pdfbefund.hpp"
#include "LesewerftKern/Quellen/Kurzlabel.hpp"

#include <QFile>
#include <QFileInfo>

using namespace LesewerftKern;

namespace {

const QString dubWiderrufen = QStringLiteral("Widerrufen");

void dubAnsagen(std::exception_ptr fehler) { Ansage::gemeinsam().sage(meldung(fehler)); }

}  // namespace

void Arbeitsplatz::setzeAngabenRueckfrage(std::optional<AngabenRueckfrage> r) {
    const bool beide = r.has_value() && angabenRueckfrage_.has_value();
    if (!beide && r.has_value() == angabenRueckfrage_.has_value()) return;
    angabenRueckfrage_ = std::move(r);
    emit angabenRueckfrageGeaendert();
}

void Arbeitsplatz::fuehreZusammen(const QString& behalten, const QString& weggelegt) {
    const auto name = [this](const QString& id) {
        const auto it = anzeigen_.constFind(id);
        return it == anzeigen_.constEnd() ? QStringLiteral("Quelle") : kurz(*it);
    };
    const QString text = QStringLiteral("„") + name(behalten) + QStringLiteral("“ und „") + name(weggelegt) +
                         QStringLiteral("“ sind zusammengeführt.");
    auto bib = bibliothek_;
    imHintergrund([bib, behalten, weggelegt] { return bib->fuehreZusammen(behalten, weggelegt, QDateTime::currentDateTimeUtc()); },
                  [this, bib, text](std::variant<Zusammenfuehrung, std::exception_ptr> e) {
                      if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                          meldeFehler(*f);
                          dubAnsagen(*f);
                          return;
                      }
                      const Zusammenfuehrung z = std::get<Zusammenfuehrung>(std::move(e));
                      neuLaden();
                      QPointer<Arbeitsplatz> selbst(this);
                      Hinweis h;
                      h.text = text;
                      h.handlung = Hinweis::Handlung{dubWiderrufen, [selbst, bib, z] {
                                                         if (!selbst) return;
                                                         selbst->imHintergrund([bib, z] { bib->stelleWiederHer(z); },
                                                                               [selbst](std::exception_ptr f) {
                                                                                   if (!selbst) return;
                                                                                   if (f) {
                                                                                       selbst->meldeFehler(f);
                                                                                       dubAnsagen(f);
                                                                                   }
                                                                                   selbst->neuLaden();
                                                                               });
                                                     }};
                      h.aktion = QStringLiteral("Zusammenführen");
                      zeige(std::move(h), false);
                  });
}

void Arbeitsplatz::liesAngehaengtes(const QString& quelle) {
    const auto eintrag = std::find_if(eintraege_.begin(), eintraege_.end(), [&](const Eintragung& e) { return e.id() == quelle; });
    if (eintrag == eintraege_.end()) return;
    const Eintragung e = *eintrag;
    const std::optional<QString> projekt = gewaehltesProjekt_;
    auto bib = bibliothek_;
    QPointer<Arbeitsplatz> selbst(this);
    imHintergrund([bib, quelle] { return bib->pdf(quelle); }, [selbst, bib, e, projekt](std::variant<std::optional<QString>, std::exception_ptr> r) {
        if (!selbst) return;
        const auto* pfad = std::get_if<std::optional<QString>>(&r);
        if (!pfad || !*pfad) return;
        const QString datei = **pfad;
        selbst->rechnen_.start([selbst, bib, e, projekt, datei] {
            QFile f(datei);
            if (!f.open(QIODevice::ReadOnly)) return;
            const QByteArray daten = f.readAll();
            const std::optional<Pdfbefund> befund = pdfBefund(daten, QFileInfo(datei).fileName());
            if (!befund) return;
            QMetaObject::invokeMethod(
                selbst,
                [selbst, bib, e, projekt, daten, befund = *befund] {
                    if (!selbst) return;
                    struct Fund {
                        std::optional<Dublettenfund> fund;
                        QString titel;
                    };
                    const bool mitKennung = befund.doi || befund.pmid;
                    selbst->imHintergrund(
                        [bib, e, projekt, daten, befund, mitKennung] {
                            Fund f;
                            try {
                                f.fund = bib->dublette(mitKennung ? std::optional<QString>(befund.cslJson) : std::nullopt, daten,
                                                       projekt, e.id());
                            } catch (const std::exception&) {
                                // A failed search is no finding.
                            }
                            if (f.fund) {
                                try {
                                    f.titel = QString::fromStdString(Rechenkern::anzeige(f.fund->quelle.cslJson.toStdString()).titel);
                                } catch (const std::exception&) {
                                    f.titel = QStringLiteral("eine andere Quelle");
                                }
                            }
                            return f;
                        },
                        [selbst, e, befund](std::variant<Fund, std::exception_ptr> r) {
                            if (!selbst) return;
                            const Fund* f = std::get_if<Fund>(&r);
                            if (f && f->fund && f->fund->art != Dublettenfund::Art::werk) {
                                Hinweis h;
                                if (f->fund->art == Dublettenfund::Art::datei)
                                    h.text = QStringLiteral("Dieses PDF hängt auch an „") + f->titel + QStringLiteral("“.");
                                else
                                    h.text = QStringLiteral("Die ") +
                                             (f->fund->art == Dublettenfund::Art::doi ? QStringLiteral("DOI") : QStringLiteral("PMID")) +
                                             QStringLiteral(" im PDF gehört zu „") + f->titel + QStringLiteral("“.");
                                selbst->zeige(std::move(h), false);
                                return;
                            }
                            if (e.quelle.doi || e.quelle.pmid || (!befund.doi && !befund.pmid)) return;
                            Eintragung kopie = e;
                            if (befund.doi)
                                kopie.quelle.doi = befund.doi;
                            else
                                kopie.quelle.pmid = befund.pmid;
                            // The fetch waits for the network: a worker of its
                            // own, never the library thread.
                            const Netz netz = Netzumfeld::netz();
                            auto bibliothek = selbst->bibliothek_;
                            QThreadPool::globalInstance()->start([selbst, bibliothek, kopie, abrufer = netz.abrufer] {
                                std::optional<Rechenkern::Frischung> frisch;
                                try {
                                    frisch = bibliothek->frischeAngaben(kopie.quelle, abrufer, *Netzgrundlage::takt());
                                } catch (const std::exception&) {
                                    // A failed fetch asks nothing.
                                }
                                if (!frisch || frisch->geaendert.empty()) return;
                                QMetaObject::invokeMethod(
                                    selbst,
                                    [selbst, kopie, frisch = *frisch] {
                                        if (selbst) selbst->setzeAngabenRueckfrage(AngabenRueckfrage{kopie, frisch});
                                    },
                                    Qt::QueuedConnection);
                            });
                        });
                },
                Qt::QueuedConnection);
        });
    });
}
