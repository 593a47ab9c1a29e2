// The desk's save timer, saving one sheet and everything, and quitting.
//
// A save takes a snapshot of the unsaved text on the interface thread and
// writes it on the library thread. Keys typed while it is under way are
// never lost: the unsaved entry goes only when its text still equals the
// snapshot; otherwise it stays, and its first unsaved edit becomes the
// first one reported after the snapshot was taken.
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <memory>

using namespace LesewerftKern;

namespace {

struct Sicherungsergebnis {
    enum Art { gesichert, fehlt, insMaterial, gescheitert } art = gescheitert;
    QString satz;
    QString markdown;
    QDateTime jetzt;
};

}  // namespace

void Schreibtisch::starteUhr() {
    if (!uhr25_.isActive()) uhr25_.start();
}

bool Schreibtisch::uhrNoetig() const {
    return !offen_.isEmpty() || (anmerkungOffen_ && !anmerkungOffen_->wartet) || (zielOffen_ && !zielOffen_->wartet);
}

void Schreibtisch::takt() {
    const std::uint64_t jetzt = jetztMs();
    QStringList faellig;
    for (auto it = offen_.cbegin(); it != offen_.cend(); ++it)
        if (it->imFlug == 0 && Rechenkern::sichernFaellig(it->erste, it->letzte, jetzt)) faellig << it.key();
    for (const QString& blatt : std::as_const(faellig)) sichere(blatt, {});
    // the sheet's note first, then its goal text, by the same due rule
    if (anmerkungOffen_ && anmerkungOffen_->faellig(jetzt)) sichereAnmerkung({});
    if (zielOffen_ && zielOffen_->faellig(jetzt)) sichereZiel(Zielanlass::faellig);
    if (!uhrNoetig()) uhr25_.stop();
}

void Schreibtisch::sichere(const QString& blatt, std::function<void(bool)> dann) {
    ziehNach();
    auto it = offen_.find(blatt);
    if (it == offen_.end()) {
        if (dann) dann(true);
        return;
    }
    ++it->imFlug;
    it->ersteNach.reset();
    const QString text = it->text;
    const std::vector<Rechenkern::Beleg> belege = it->belege;
    const QString sprache = this->sprache();
    const std::optional<QString> projekt = projekt_ ? std::optional<QString>(projekt_->id) : std::nullopt;
    const QString titel = this->titel(blatt);
    Bibliothek* bib = &bibliothek_;
    auto e = std::make_shared<Sicherungsergebnis>();
    ++sicherungen_;
    imBibliotheksfaden(
        [bib, blatt, text, belege, sprache, projekt, titel, e] {
            e->jetzt = QDateTime::currentDateTime();
            QString markdown;
            try {
                markdown = QString::fromStdString(Rechenkern::schreibeBelege(text.toStdString(), belege, sprache.toStdString()));
                e->markdown = markdown;
                bib->sichere(BlattId(blatt), markdown, e->jetzt);
                e->art = Sicherungsergebnis::gesichert;
                return;
            } catch (const BlattFehlt& f) {
                e->art = Sicherungsergebnis::fehlt;
                e->satz = f.meldung();
            } catch (const Kernfehler& f) {
                e->satz = QStringLiteral("„") + titel + QStringLiteral("“ ließ sich nicht sichern. ") + f.meldung();
                return;
            } catch (const std::exception&) {
                e->satz = QStringLiteral("„") + titel + QStringLiteral("“ ließ sich nicht sichern. ") +
                          QStringLiteral("Die Bibliothek ließ sich nicht schreiben.");
                return;
            }
            // the sheet is gone (deleted elsewhere): its text is kept as a
            // new material sheet rather than dropped
            if (!projekt) return;
            try {
                bib->legeMaterialAn(*projekt, markdown, e->jetzt, std::nullopt);
                e->art = Sicherungsergebnis::insMaterial;
            } catch (const Kernfehler& f) {
                e->art = Sicherungsergebnis::gescheitert;
                e->satz = QStringLiteral("„") + titel + QStringLiteral("“ ließ sich nicht sichern. ") + f.meldung();
            } catch (const std::exception&) {
                e->art = Sicherungsergebnis::gescheitert;
                e->satz = QStringLiteral("„") + titel + QStringLiteral("“ ließ sich nicht sichern. ") +
                          QStringLiteral("Die Bibliothek ließ sich nicht schreiben.");
            }
        },
        [this, blatt, text, belege, e, dann] {
            auto it = offen_.find(blatt);
            if (it != offen_.end()) --it->imFlug;
            const bool gleich = it != offen_.end() && it->text == text && it->belege == belege;
            auto nimmAuf = [&] {
                if (it == offen_.end()) return;
                if (gleich) {
                    offen_.erase(it);
                } else if (it->ersteNach && it->imFlug == 0) {
                    it->erste = *it->ersteNach;
                    it->ersteNach.reset();
                }
            };
            switch (e->art) {
                case Sicherungsergebnis::gesichert: {
                    nimmAuf();
                    sicherungsfehler_.reset();
                    sichereNotizstellen(blatt);
                    for (Textblatt& b : blaetter_) {
                        if (b.id != blatt) continue;
                        // the record follows what was written
                        if (b.markdown != e->markdown) {
                            b.markdown = e->markdown;
                            b.geaendert = e->jetzt;
                        }
                    }
                    rechneAufbau();
                    rechneSummen();
                    merkeSchreibtag();
                    break;
                }
                case Sicherungsergebnis::fehlt:
                    // the sheet is gone and nothing could keep the text:
                    // it stays unsaved, and ending asks first
                    if (sicherungsfehler_ != e->satz) {
                        sicherungsfehler_ = e->satz;
                        fehler(e->satz);
                    }
                    break;
                case Sicherungsergebnis::insMaterial:
                    if (it != offen_.end() && gleich) offen_.erase(it);
                    fehler(QStringLiteral("Dieses Blatt gibt es nicht mehr. Dein ungesicherter Text liegt jetzt im Material."));
                    lade();
                    break;
                case Sicherungsergebnis::gescheitert:
                    if (sicherungsfehler_ != e->satz) {
                        sicherungsfehler_ = e->satz;
                        fehler(e->satz);
                    }
                    break;
            }
            if (!uhrNoetig()) uhr25_.stop();
            const bool ok = e->art == Sicherungsergebnis::gesichert || e->art == Sicherungsergebnis::insMaterial;
            if (dann) dann(ok);
        });
}

void Schreibtisch::sichereAlles(std::function<void(bool)> dann) {
    steuerung_->schliesseEingaben();
    for (Feldzugang* f : steuerung_->alle()) f->meldeJetzt();
    auto gesamt = std::make_shared<bool>(true);
    const QStringList blaetter = offen_.keys();
    // the sheets, then the note and the goal text, then a last empty task:
    // the answer comes after every task given before, whenever it comes
    auto rest = std::make_shared<int>(int(blaetter.size()) + 2);
    auto fertig = [this, gesamt, dann] {
        if (!uhrNoetig()) uhr25_.stop();
        if (dann) dann(*gesamt);
    };
    auto eins = [gesamt, rest, fertig](bool ok) {
        if (!ok) *gesamt = false;
        if (--*rest == 0) fertig();
    };
    for (const QString& blatt : blaetter) sichere(blatt, eins);
    QPointer<Schreibtisch> selbst(this);
    sichereAnmerkung([selbst, eins](bool ok) {
        if (!selbst) return;
        selbst->sichereZiel(Zielanlass::abschluss, [eins, ok] { eins(ok); });
    });
    imBibliotheksfaden([] {}, [eins] { eins(true); });
}

QString Schreibtisch::beendenSatz(QStringList blatttitel, const std::optional<QString>& anmerkungBlatt) {
    QStringList posten;
    for (const QString& t : blatttitel) posten << QStringLiteral("„") + t + QStringLiteral("“");
    std::sort(posten.begin(), posten.end());
    if (anmerkungBlatt) posten << QStringLiteral("die Anmerkung zu „") + *anmerkungBlatt + QStringLiteral("“");
    QString teile;
    QString verb;
    if (posten.size() > 1) {
        const QString letzter = posten.takeLast();
        teile = posten.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter;
        verb = QStringLiteral("ließen");
    } else {
        teile = posten.value(0);
        verb = QStringLiteral("ließ");
    }
    if (!teile.isEmpty()) teile[0] = teile[0].toUpper();
    return teile + QLatin1Char(' ') + verb +
           QStringLiteral(" sich nicht sichern. Kopier den Text, wenn du ihn behalten willst. Ein zweites Beenden "
                          "schließt Lesewerft trotzdem.");
}

QString Schreibtisch::ungesichertOrdner() const {
    return QDir(bibliothek_.ordner()).filePath(QStringLiteral("Ungesichert"));
}

void Schreibtisch::schreibeUngesichert() {
    if (offen_.isEmpty()) return;
    QDir ordner(ungesichertOrdner());
    if (!ordner.mkpath(QStringLiteral("."))) return;
    const QString stempel = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    for (auto it = offen_.cbegin(); it != offen_.cend(); ++it) {
        const QString md = QString::fromStdString(
            Rechenkern::schreibeBelege(it->text.toStdString(), it->belege, sprache().toStdString()));
        // the sheet id keeps the names apart and holds no path characters
        QString id = it.key();
        id.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
        QString name = titel(it.key());
        name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
        name = name.left(60).trimmed();
        QSaveFile datei(ordner.filePath(stempel + QLatin1Char(' ') + name + QLatin1Char(' ') + id + QStringLiteral(".md")));
        if (!datei.open(QIODevice::WriteOnly)) continue;
        datei.write(md.toUtf8());
        datei.commit();
    }
}

bool Schreibtisch::darfBeenden(bool systemEndet) {
    auto ergebnis = std::make_shared<std::optional<bool>>();
    QEventLoop warte;
    QPointer<QEventLoop> schleife(&warte);
    sichereAlles([ergebnis, schleife](bool ok) {
        *ergebnis = ok;
        if (schleife) schleife->quit();
    });
    if (!*ergebnis) {
        QTimer::singleShot(10000, &warte, &QEventLoop::quit);
        warte.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const bool gesichert = ergebnis->value_or(false) && offen_.isEmpty();
    if (gesichert) return true;
    const QDateTime jetzt = wanduhr_();
    if (systemEndet || beendenOhneEinspruch_ ||
        (beendenAbgelehnt_ && beendenAbgelehnt_->msecsTo(jetzt) < 60000 && beendenAbgelehnt_->msecsTo(jetzt) >= 0)) {
        schreibeUngesichert();
        return true;
    }
    beendenAbgelehnt_ = jetzt;
    QStringList titel;
    for (auto it = offen_.cbegin(); it != offen_.cend(); ++it) titel << this->titel(it.key());
    const std::optional<QString> anmerkung =
        anmerkungOffen_ ? std::optional<QString>(this->titel(anmerkungOffen_->blatt)) : std::nullopt;
    fehler(beendenSatz(titel, anmerkung));
    return false;
}
