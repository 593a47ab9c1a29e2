// What the user does with the sources of the selected project: screening
// decisions, removing, the trash, keywords and notes; the export of sources
// as RIS or BibTeX; and the backup of the whole library.
#include "Arbeitsplatz/Arbeitsplatz.hpp"

#include "Dienste/Ansage.hpp"
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QCoreApplication>
#include <QThreadPool>

using namespace LesewerftKern;

namespace {

const QString widerrufenTitel = QStringLiteral("Widerrufen");
const QString dateimanagerTitel = QStringLiteral("Im Dateimanager zeigen");

QString dateiname(const QString& pfad) { return QFileInfo(pfad).fileName(); }

QString inAnfuehrung(const QString& text) { return QStringLiteral("„") + text + QStringLiteral("“"); }

}  // namespace

// ---- Helpers

void Arbeitsplatz::zeigeImDateimanager(const QString& pfad) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        m << QStringList{QUrl::fromLocalFile(pfad).toString()} << QString();
        if (bus.call(m, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage) return;
    }
    // Without a file manager on the bus: open the folder that holds it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(pfad).absolutePath()));
}

std::optional<QString> Arbeitsplatz::bleibtInBelegen(const std::vector<int>& zahlen) {
    int belegte = 0;
    long long summe = 0;
    for (int z : zahlen) {
        if (z > 0) ++belegte;
        summe += std::max(z, 0);
    }
    if (belegte == 0) return std::nullopt;
    QString anfang;
    if (zahlen.size() == 1) anfang = QStringLiteral("Sie bleibt ");
    else if (belegte == 1) anfang = QStringLiteral("Eine davon bleibt ");
    else if (std::size_t(belegte) == zahlen.size()) anfang = QStringLiteral("Sie bleiben ");
    else anfang = QString::number(belegte) + QStringLiteral(" davon bleiben ");
    return anfang + QStringLiteral("in ") + QLocale(QLocale::German, QLocale::Germany).toString(summe) +
           QLatin1Char(' ') + (summe == 1 ? QStringLiteral("Beleg") : QStringLiteral("Belegen")) +
           QStringLiteral(", mit Zeichen.");
}

std::optional<QString> Arbeitsplatz::bleibtSatz(const QStringList& quellen) const {
    Schreibtisch* tisch = const_cast<Arbeitsplatz*>(this)->schreibtisch();
    std::vector<int> zahlen;
    for (const QString& q : quellen) {
        int n = 0;
        if (tisch->gelaufen())
            for (int z : tisch->belegt().value(q)) n += z;
        zahlen.push_back(n);
    }
    return bleibtInBelegen(zahlen);
}

namespace {
// The title of a single source for notices, "Quelle" without one.
QString titelVon(const QHash<QString, Rechenkern::Anzeige>& anzeigen, const QString& quelle) {
    const auto it = anzeigen.constFind(quelle);
    const QString t = it == anzeigen.constEnd() ? QString() : QString::fromStdString(it->titel);
    return t.isEmpty() ? QStringLiteral("Quelle") : t;
}
}  // namespace

void Arbeitsplatz::mitWiderrufen(const QStringList& quellen, const std::optional<QString>& text, const QString& aktion,
                                 std::function<void(const QStringList&)> widerrufen,
                                 std::function<void(Bibliothek&, const QString&)> aenderung) {
    if (!gewaehltesProjekt_) return;
    const QString projekt = *gewaehltesProjekt_;
    auto bib = bibliothek_;
    imHintergrund(
        [bib, quellen, projekt, aenderung] {
            return bib->widerrufbar(quellen, projekt, [&] { aenderung(*bib, projekt); });
        },
        [this, bib, quellen, text, aktion, widerrufen](std::variant<Sichtungsstand, std::exception_ptr> e) {
            if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                meldeFehler(*f);
                neuLaden();
                return;
            }
            const Sichtungsstand vorher = std::get<Sichtungsstand>(e);
            QPointer<Arbeitsplatz> selbst(this);
            auto zurueck = [selbst, bib, vorher, quellen, widerrufen] {
                if (!selbst) return;
                selbst->imHintergrund([bib, vorher] { bib->stelleWiederHer(vorher); },
                                      [selbst, quellen, widerrufen](std::exception_ptr f) {
                                          if (!selbst) return;
                                          if (f) {
                                              const QString satz = meldung(f);
                                              selbst->setzeFehler(satz);
                                              Ansage::gemeinsam().sage(satz);
                                              return;
                                          }
                                          selbst->neuLaden();
                                          if (widerrufen) widerrufen(quellen);
                                      });
            };
            if (text) {
                Hinweis h;
                h.text = *text;
                h.handlung = Hinweis::Handlung{widerrufenTitel, zurueck};
                h.aktion = aktion;
                zeige(std::move(h), false);
            } else {
                legeAufStapel(aktion, std::nullopt, zurueck);
            }
            neuLaden();
        });
}

void Arbeitsplatz::schrittImSichten(const QString& quelle, std::function<void(Bibliothek&, const QString&)> schritt,
                                    std::function<void(std::optional<Sichtungsstand>)> antwort) {
    if (!gewaehltesProjekt_) {
        if (antwort) antwort(std::nullopt);
        return;
    }
    const QString projekt = *gewaehltesProjekt_;
    auto bib = bibliothek_;
    imHintergrund(
        [bib, quelle, projekt, schritt] {
            return bib->widerrufbar(QStringList{quelle}, projekt, [&] { schritt(*bib, projekt); });
        },
        [this, antwort](std::variant<Sichtungsstand, std::exception_ptr> e) {
            std::optional<Sichtungsstand> vorher;
            if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                const QString satz = meldung(*f);
                setzeFehler(satz);
                Ansage::gemeinsam().sage(satz);
            } else {
                vorher = std::get<Sichtungsstand>(e);
            }
            neuLaden();
            if (antwort) antwort(vorher);
        });
}

void Arbeitsplatz::sichteImSichten(const QString& quelle, Sichtung als, const std::optional<QString>& grund,
                                   std::function<void(std::optional<Sichtungsstand>)> antwort) {
    schrittImSichten(
        quelle,
        [quelle, als, grund](Bibliothek& b, const QString& projekt) {
            b.sichte(QStringList{quelle}, projekt, als, grund, QDateTime::currentDateTimeUtc());
        },
        std::move(antwort));
}

void Arbeitsplatz::stelleZurueck(const QString& quelle, std::function<void(std::optional<Sichtungsstand>)> antwort) {
    schrittImSichten(
        quelle,
        [quelle](Bibliothek& b, const QString& projekt) {
            b.stelleZurueck(quelle, projekt, QDateTime::currentDateTimeUtc());
        },
        std::move(antwort));
}

void Arbeitsplatz::entferne(const QStringList& quellen, std::function<void(const QStringList&)> widerrufen) {
    if (!gewaehltesProjekt_ || quellen.isEmpty()) return;
    QString text = quellen.size() == 1
                       ? inAnfuehrung(titelVon(anzeigen_, quellen.first())) + QStringLiteral(" aus dem Projekt entfernt.")
                       : QString::number(quellen.size()) + QStringLiteral(" Quellen aus dem Projekt entfernt.");
    if (const auto satz = bleibtSatz(quellen)) text += QLatin1Char(' ') + *satz;
    mitWiderrufen(quellen, text, QStringLiteral("Aus dem Projekt entfernen"), std::move(widerrufen),
                  [quellen](Bibliothek& b, const QString& projekt) { b.entferne(quellen, projekt); });
}

void Arbeitsplatz::loesche(const QStringList& quellen, std::function<void(const QStringList&)> widerrufen) {
    if (quellen.isEmpty()) return;
    const auto satz = bleibtSatz(quellen);
    QString text = quellen.size() == 1
                       ? inAnfuehrung(titelVon(anzeigen_, quellen.first())) + QStringLiteral(" liegt im Papierkorb.")
                       : QString::number(quellen.size()) + QStringLiteral(" Quellen liegen im Papierkorb.");
    if (satz) text += QLatin1Char(' ') + *satz;
    auto bib = bibliothek_;
    imHintergrund([bib, quellen] { bib->loesche(QuellenIds(quellen)); },
                  [this, bib, quellen, text, widerrufen](std::exception_ptr f) {
                      if (f) {
                          meldeFehler(f);
                          return;
                      }
                      QPointer<Arbeitsplatz> selbst(this);
                      auto zurueck = [selbst, bib, quellen, widerrufen] {
                          if (!selbst) return;
                          selbst->vergissWiderrufen();
                          selbst->imHintergrund([bib, quellen] { bib->legeZurueck(quellen); },
                                                [selbst, quellen, widerrufen](std::exception_ptr f) {
                                                    if (!selbst) return;
                                                    if (f) selbst->meldeFehler(f);
                                                    selbst->neuLaden();
                                                    if (widerrufen) widerrufen(quellen);
                                                });
                      };
                      Hinweis h;
                      h.text = text;
                      h.handlung = Hinweis::Handlung{widerrufenTitel, zurueck};
                      h.aktion = QStringLiteral("In den Papierkorb");
                      zeige(std::move(h), false);
                      neuLaden();
                  });
}

void Arbeitsplatz::loescheEndgueltig(const QStringList& quellen) {
    auto bib = bibliothek_;
    imHintergrund([bib, quellen] { bib->loescheEndgueltig(quellen, QDateTime::currentDateTimeUtc()); },
                  [this, quellen](std::exception_ptr f) {
                      if (f) {
                          meldeFehler(f);
                          return;
                      }
                      vergissWiderrufen();
                      vergiss(quellen);
                      neuLaden();
                  });
}

void Arbeitsplatz::vergiss(const QStringList& quellen) {
    bool anders = false;
    for (const QString& q : quellen) anders |= anzeigen_.remove(q) > 0;
    if (anders) emit anzeigenGeaendert();
}

bool Arbeitsplatz::gibtEs(const QString& quelle) {
    try {
        for (const Eintragung& e : bibliothek_->eintraege(std::nullopt))
            if (e.id() == quelle) return true;
    } catch (...) {
    }
    return false;
}

void Arbeitsplatz::fuegeHinzu(const QStringList& quellen, const QString& projekt) {
    auto bib = bibliothek_;
    imHintergrund(
        [bib, quellen, projekt] {
            for (const QString& q : quellen) bib->fuegeHinzu(QuellenId(q), ProjektId(projekt));
        },
        [this](std::exception_ptr f) {
            if (f) meldeFehler(f);
            neuLaden();
        });
}

void Arbeitsplatz::vergib(const QString& schlagwort, const QStringList& an, std::function<void(bool)> antwort) {
    auto bib = bibliothek_;
    imHintergrund([bib, schlagwort, an] { bib->vergib(schlagwort, an); },
                  [this, antwort](std::exception_ptr f) {
                      if (f) {
                          // An empty keyword is refused without a word.
                          try {
                              std::rethrow_exception(f);
                          } catch (const LeeresSchlagwort&) {
                          } catch (...) {
                              meldeFehler(f);
                          }
                          if (antwort) antwort(false);
                          return;
                      }
                      neuLaden();
                      if (antwort) antwort(true);
                  });
}

void Arbeitsplatz::nimm(const QString& schlagwort, const QStringList& von) {
    auto bib = bibliothek_;
    imHintergrund([bib, schlagwort, von] { return bib->nimm(schlagwort, von); },
                  [this, schlagwort](std::variant<QStringList, std::exception_ptr> e) {
                      if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                          meldeFehler(*f);
                          return;
                      }
                      const QStringList trugen = std::get<QStringList>(e);
                      neuLaden();
                      if (trugen.isEmpty()) return;
                      QPointer<Arbeitsplatz> selbst(this);
                      Hinweis h;
                      h.text = trugen.size() == 1 ? QStringLiteral("Schlagwort ") + inAnfuehrung(schlagwort) +
                                                        QStringLiteral(" entfernt.")
                                                  : QStringLiteral("Schlagwort ") + inAnfuehrung(schlagwort) +
                                                        QStringLiteral(" von ") + QString::number(trugen.size()) +
                                                        QStringLiteral(" Quellen entfernt.");
                      h.handlung = Hinweis::Handlung{widerrufenTitel, [selbst, schlagwort, trugen] {
                                                         if (selbst) selbst->vergib(schlagwort, trugen);
                                                     }};
                      zeige(std::move(h), false);
                  });
}

void Arbeitsplatz::notiere(const QString& notiz, const QString& quelle) {
    auto bib = bibliothek_;
    imHintergrund([bib, notiz, quelle] { bib->notiere(notiz, quelle); },
                  [this, notiz, quelle](std::exception_ptr f) {
                      if (f) {
                          meldeFehler(f);
                          return;
                      }
                      for (Eintragung& e : eintraege_) {
                          if (e.id() != quelle) continue;
                          e.quelle.notiz = notiz;
                          emit eintraegeGeaendert();
                          rechneLage(quelle);
                          return;
                      }
                  });
}

// ---- Export

void Arbeitsplatz::exportiere(const std::vector<Quelle>& quellen, const QString& format, const QString& nach) {
    QString text;
    try {
        const std::string liste = cslListe(quellen).toStdString();
        if (format == QLatin1String("ris")) text = QString::fromStdString(Rechenkern::schreibeRis(liste));
        else if (format == QLatin1String("bibtex")) text = QString::fromStdString(Rechenkern::schreibeBibtex(liste));
        else return;
    } catch (...) {
        meldeFehler(std::current_exception());
        return;
    }
    // Written whole or not at all: an earlier file of that name stays when
    // writing fails.
    QSaveFile datei(nach);
    const QByteArray daten = text.toUtf8();
    if (!datei.open(QIODevice::WriteOnly) || datei.write(daten) != daten.size() || !datei.commit())
        setzeFehler(inAnfuehrung(dateiname(nach)) + QStringLiteral(" ließ sich nicht schreiben."));
}

void Arbeitsplatz::exportiereNach(const QStringList& ids, const QString& format, const QUrl& nach) {
    std::vector<Quelle> quellen;
    for (const QString& id : ids)
        for (const Eintragung& e : eintraege_)
            if (e.id() == id) quellen.push_back(e.quelle);
    exportiere(quellen, format, nach.isLocalFile() ? nach.toLocalFile() : nach.toString());
}

// ---- Backup

void Arbeitsplatz::sichereBibliothek(const QString& ordner, std::function<void()> fertig) {
    Hinweis laeuft;
    laeuft.text = QStringLiteral("Sichere die Bibliothek …");
    zeige(std::move(laeuft), false);
    // The copy runs beside the workspace's worker, so that a long backup
    // holds up no other work; the library's store allows a reader beside
    // its writer.
    auto bib = bibliothek_;
    QPointer<Arbeitsplatz> selbst(this);
    beginne();
    QThreadPool::globalInstance()->start([bib, ordner, selbst, fertig] {
        std::variant<QString, std::exception_ptr> ergebnis;
        try {
            ergebnis = bib->sichere(ordner);
        } catch (...) {
            ergebnis = std::current_exception();
        }
        QMetaObject::invokeMethod(
            qApp,
            [selbst, ordner, ergebnis, fertig] {
                if (selbst) {
                    selbst->ende();
                    if (auto* f = std::get_if<std::exception_ptr>(&ergebnis)) {
                        selbst->zeige(std::nullopt, false);
                        selbst->setzeFehler(QStringLiteral("Die Bibliothek ließ sich nicht nach ") +
                                            inAnfuehrung(dateiname(ordner)) + QStringLiteral(" sichern. ") +
                                            meldung(*f));
                    } else {
                        const QString kopie = std::get<QString>(ergebnis);
                        Hinweis h;
                        h.text = QStringLiteral("Gesichert nach ") + inAnfuehrung(dateiname(kopie)) +
                                 QStringLiteral(".");
                        h.handlung = Hinweis::Handlung{dateimanagerTitel, [kopie] { zeigeImDateimanager(kopie); }};
                        selbst->zeige(std::move(h), false);
                    }
                }
                if (fertig) fertig();
            },
            Qt::QueuedConnection);
    });
}

void Arbeitsplatz::sichereBibliothekNach(const QUrl& ordner) {
    sichereBibliothek(ordner.isLocalFile() ? ordner.toLocalFile() : ordner.toString());
}

// ---- Screening decisions for several sources

void Arbeitsplatz::sichte(const QStringList& quellen, Sichtung als, const std::optional<QString>& grund,
                          std::function<void(const QStringList&)> widerrufen) {
    if (!gewaehltesProjekt_) return;
    if (!darfAendern()) return;
    // The sentence is made before the change, from the citations as they are.
    const auto satz = als == Sichtung::ausgeschlossen ? bleibtSatz(quellen) : std::nullopt;
    std::optional<QString> text;
    if (quellen.size() >= 2) {
        const QString zahl = QString::number(quellen.size());
        switch (als) {
        case Sichtung::offen: text = zahl + QStringLiteral(" Quellen zurück zu Zu sichten."); break;
        case Sichtung::eingeschlossen: text = zahl + QStringLiteral(" Quellen eingeschlossen."); break;
        case Sichtung::ausgeschlossen:
            text = zahl + QStringLiteral(" Quellen ausgeschlossen.");
            if (satz) *text += QLatin1Char(' ') + *satz;
            break;
        }
    } else if (als == Sichtung::ausgeschlossen && satz) {
        text = inAnfuehrung(titelVon(anzeigen_, quellen.value(0))) + QStringLiteral(" ausgeschlossen. ") + *satz;
    }
    const QString aktion = als == Sichtung::offen            ? QStringLiteral("Zurück zu „Zu sichten“")
                           : als == Sichtung::eingeschlossen ? QStringLiteral("Einschließen")
                                                             : QStringLiteral("Ausschließen");
    mitWiderrufen(quellen, text, aktion, std::move(widerrufen),
                  [quellen, als, grund](Bibliothek& b, const QString& projekt) {
                      b.sichte(quellen, projekt, als, grund, QDateTime::currentDateTimeUtc());
                  });
}

void Arbeitsplatz::sichteAlle(const QStringList& quellen, const QString& als) {
    if (const auto s = Sichtungen::ausRawValue(als)) sichte(quellen, *s, std::nullopt);
}
