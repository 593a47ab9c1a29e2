// Desktop notifications of new margin notes addressed to this user, one per
// note, through the freedesktop notification service on the session bus. A
// click on one ("default" action) brings the note forward in the writing
// workshop. Without a session bus or notification service nothing is shown
// and nothing else changes. The probe build posts nothing and keeps the
// bodies in a list for its scripts.
#pragma once

#include "LesewerftKern/Notizen/Randnotizen.hpp"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

#include "Arbeitsplatz/Arbeitsplatz.hpp"

class Mitteilungen : public QObject {
    Q_OBJECT

  public:
    static Mitteilungen& gemeinsam();

    Arbeitsplatz* arbeitsplatz() const { return arbeitsplatz_; }
    // Weak: this process-wide object never keeps the workspace alive.
    void setzeArbeitsplatz(Arbeitsplatz* arbeitsplatz);

    // Announces the notes in the given order; returns before anything is
    // posted.
    void melde(const std::vector<LesewerftKern::Randnotiz>& notizen);

    // Listens for clicks on the notifications (outside the probe build).
    void hoereZu();

    // The body of a note's notification: the author's name (or "Jemand"),
    // ": " and the note's text.
    QString koerper(const LesewerftKern::Randnotiz& notiz) const;

    // What the probe build would have posted, in order.
    const QStringList& probeliste() const { return probeliste_; }

    // Answers a click on the notification of a note: reads the note from the
    // library and hands it to the workspace. Nothing happens when the
    // workspace is gone, the read fails or the note was deleted.
    void geklickt(const QString& blatt, const QString& notiz);

  signals:
    // A notification was handed to the service (its note's id).
    void gepostet(const QString& notiz);
    // A clicked note was found and handed on.
    void notizGezeigt(const QString& blatt, const QString& notiz);

  private slots:
    void aktionGewaehlt(uint kennung, const QString& aktion);

  private:
    Mitteilungen() = default;
    struct Anzeige {
        QString blatt;
        QString notiz;
    };
    void poste(std::shared_ptr<std::vector<std::pair<LesewerftKern::Randnotiz, QString>>> liste, std::size_t i);

    QPointer<Arbeitsplatz> arbeitsplatz_;
    QStringList probeliste_;
    bool hoert_ = false;
    // The service's id of each shown notification, and back: a second
    // notification of one note replaces the first.
    QHash<QString, uint> kennungen_;
    QHash<uint, Anzeige> anzeigen_;
};
