// The saved searches of the selected project as the workspace holds them:
// the searches with their status lines, the hand searches with theirs, the
// automatic re-check and the one live-count store of the application.
//
// Edits change the search in memory at once and queue their write on the
// workspace's library thread, in order; a failed write shows its sentence
// and reloads, so later edits never build on a copy the database lacks.
// Network work (counts, the automatic re-check) runs on a pool of its own:
// it waits for paced requests for seconds and must never hold up a save.
#pragma once

#include "LesewerftKern/Suchen/Bearbeitung.hpp"
#include "LesewerftKern/Suchen/Nachsehen.hpp"
#include "LesewerftKern/Suchen/Protokoll.hpp"
#include "LesewerftKern/Suchen/Suche.hpp"
#include "LesewerftKern/Netz/Zaehlen.hpp"

namespace LesewerftKern {
class Bibliothek;
}

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <QTimeZone>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

class Arbeitsplatz;

// The status line of a saved search and the help of its re-check button.
struct Suchstand {
    QString zeile;
    QString hilfe;
    bool operator==(const Suchstand&) const = default;

    // A search never taken over: "Noch nicht übernommen", no help.
    static Suchstand neu();
    // The status of one search; `auftrag` is its re-check order when it has
    // one (a search never taken over has none).
    static Suchstand fuer(const LesewerftKern::Suche& suche,
                          const std::optional<LesewerftKern::Nachsehauftrag>& auftrag, const QTimeZone& zone);
    // The status of every given search; an order that cannot be read counts
    // as none. Reads the library: call it off the interface thread.
    static QHash<QString, Suchstand> je(const std::vector<LesewerftKern::Suche>& suchen,
                                        LesewerftKern::Bibliothek& bibliothek, const QTimeZone& zone);
};

// The status line of a hand search ("Handsuche am 20.11.2026 · 3 Quellen").
QString handsuchsatz(const LesewerftKern::Handsuche& h, const QTimeZone& zone);

class Suchtisch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Gehört zum Arbeitsplatz.")
    Q_PROPERTY(QVariantList suchen READ suchenFuerAnsicht NOTIFY suchenGeaendert)
    Q_PROPERTY(QVariantList handsuchen READ handsuchenFuerAnsicht NOTIFY handsuchenGeaendert)
    Q_PROPERTY(QVariantMap vonSelbstPrueft READ vonSelbstPrueftFuerAnsicht NOTIFY vonSelbstGeaendert)
    Q_PROPERTY(bool geladen READ istGeladen NOTIFY suchenGeaendert)

  public:
    explicit Suchtisch(Arbeitsplatz* arbeitsplatz);
    ~Suchtisch() override;

    const std::vector<LesewerftKern::Suche>& suchen() const { return suchen_; }
    const LesewerftKern::Suche* suche(const QString& id) const;
    const QHash<QString, Suchstand>& suchstaende() const { return suchstaende_; }
    Suchstand stand(const QString& id) const { return suchstaende_.value(id, Suchstand::neu()); }
    const std::vector<LesewerftKern::Handsuche>& handsuchen() const { return handsuchen_; }
    const QHash<QString, QString>& handsuchsaetze() const { return handsuchsaetze_; }
    // Project id → the search the automatic re-check is checking now.
    const QHash<QString, QString>& vonSelbstPrueft() const { return vonSelbstPrueft_; }
    // Project id → when its last automatic re-check ended.
    const QHash<QString, QDateTime>& vonSelbstEnde() const { return vonSelbstEnde_; }
    // Projects under the supervision lock: none until supervision is built.
    const QSet<QString>& gesperrt() const { return gesperrt_; }
    bool istGeladen() const { return geladen_; }

    // Whether the automatic re-check of the selected project is checking
    // this search right now.
    Q_INVOKABLE bool prueftVonSelbst(const QString& suche) const;
    // The re-check of `projekt` starts on a search, or ends it (none).
    void setzeVonSelbstPrueft(const QString& projekt, const std::optional<QString>& suche);

    // Applies `aenderung` to a copy of the search; false when there is no
    // such search, nothing changed, or the project is read-only for the
    // user (with the supervisor notice). A blank title keeps the old one.
    // Otherwise the copy replaces the search at the front of the list at
    // once and its write is queued.
    bool aendere(const QString& suche, const std::function<void(LesewerftKern::Suche&)>& aenderung);
    // Removes the term at the place, with a notice whose undo puts it back.
    void entferne(const LesewerftKern::Begriffsort& ort, const QString& suche, std::function<void()> widerrufen = {});
    // A new search "Neue Suche" (structure "pico") in the selected project;
    // `dann` hears its id, or none without a project or after a failure
    // (whose sentence is on the error line).
    void legeSucheAn(std::function<void(std::optional<QString>)> dann);
    // Deletes a search softly, with a notice whose undo restores it.
    Q_INVOKABLE void loesche(const QString& suche);
    // Removes a protocol entry (a hand search without sources), with undo.
    Q_INVOKABLE void entferneEintrag(const QString& eintrag, const QString& etikett, const QString& beschreibung);
    // Creates a search and opens it in the window state `stand` (its
    // oeffneSuchort("suche", id)).
    Q_INVOKABLE void legeSucheAnUndOeffne(QObject* stand);

    // Starts the automatic re-check of the project and returns at once.
    void sieheVonSelbstNach(const QString& projekt);
    // The main window's trigger: nothing without a project, for a locked
    // project, or in the probe build without its recorded answers.
    Q_INVOKABLE void loeseVonSelbstAus(const QString& projekt);

    // Reads searches, status lines and hand searches of the selected project
    // on the library thread; `dann` runs once they are applied.
    void lade(std::function<void()> dann = {});

    // The application's live counts; its changes arrive on the interface
    // thread as `zahlenGeaendert` of every desk.
    static LesewerftKern::Suchzahlen& suchzahlen();
    // The pool for network waits of searches (counts and re-checks), one
    // per process and never waited for: closing the window does not wait
    // for a paced request. Its work holds the library it uses.
    static QThreadPool& netzfaden();
    Arbeitsplatz* arbeitsplatz() const { return ap_; }

    QVariantList suchenFuerAnsicht() const;
    QVariantList handsuchenFuerAnsicht() const;
    QVariantMap vonSelbstPrueftFuerAnsicht() const;

  signals:
    void suchenGeaendert();
    void handsuchenGeaendert();
    void vonSelbstGeaendert();
    void zahlenGeaendert();
    // A search's stored value differs from the one shown (a write failed).
    void sucheNeuGeladen(const QString& suche);

  private:
    struct Ladung;
    void wendeAn(Ladung&& l, std::uint64_t stand);
    void setzeSuchen(std::vector<LesewerftKern::Suche> neu);

    QPointer<Arbeitsplatz> ap_;
    std::vector<LesewerftKern::Suche> suchen_;
    QHash<QString, Suchstand> suchstaende_;
    std::vector<LesewerftKern::Suche> staendeVon_;
    std::vector<LesewerftKern::Handsuche> handsuchen_;
    QHash<QString, QString> handsuchsaetze_;
    QHash<QString, QString> vonSelbstPrueft_;
    QHash<QString, QDateTime> vonSelbstEnde_;
    QSet<QString> gesperrt_;
    bool geladen_ = false;
    std::optional<QString> projekt_;
    // Every edit counts up; a reload read before an edit keeps that
    // search's value in memory.
    std::uint64_t aenderungen_ = 0;
    QHash<QString, std::uint64_t> zuletztGeaendert_;
};
