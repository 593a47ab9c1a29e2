#include "Arbeitsplatz/Mitteilungen.hpp"

#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Dienste/Probehaken.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <memory>

namespace {
const QString dienst = QStringLiteral("org.freedesktop.Notifications");
const QString pfad = QStringLiteral("/org/freedesktop/Notifications");
}  // namespace

Mitteilungen& Mitteilungen::gemeinsam() {
    static Mitteilungen* m = new Mitteilungen();
    return *m;
}

void Mitteilungen::setzeArbeitsplatz(Arbeitsplatz* arbeitsplatz) { arbeitsplatz_ = arbeitsplatz; }

QString Mitteilungen::koerper(const LesewerftKern::Randnotiz& notiz) const {
    QString name = QStringLiteral("Jemand");
    if (arbeitsplatz_ && notiz.person) {
        const auto& personen = arbeitsplatz_->personen();
        const auto gefunden = personen.constFind(*notiz.person);
        if (gefunden != personen.constEnd()) name = gefunden->name;
    }
    return name + QStringLiteral(": ") + notiz.text;
}

void Mitteilungen::hoereZu() {
    if (hoert_ || Probehaken::aktiv()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    hoert_ = bus.connect(dienst, pfad, dienst, QStringLiteral("ActionInvoked"), this,
                         SLOT(aktionGewaehlt(uint, QString)));
}

void Mitteilungen::melde(const std::vector<LesewerftKern::Randnotiz>& notizen) {
    auto liste = std::make_shared<std::vector<std::pair<LesewerftKern::Randnotiz, QString>>>();
    for (const auto& n : notizen) liste->emplace_back(n, koerper(n));
    if (Probehaken::aktiv()) {
        for (const auto& [n, text] : *liste) probeliste_ << text;
        return;
    }
    if (liste->empty()) return;
    hoereZu();
    // Posting runs later, one notification after the other in the list's
    // order, each once the service has answered the one before.
    QMetaObject::invokeMethod(this, [this, liste] { poste(liste, 0); }, Qt::QueuedConnection);
}

void Mitteilungen::poste(std::shared_ptr<std::vector<std::pair<LesewerftKern::Randnotiz, QString>>> liste,
                         std::size_t i) {
    if (i >= liste->size()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    const auto& [notiz, text] = liste->at(i);
    QDBusMessage anfrage = QDBusMessage::createMethodCall(dienst, pfad, dienst, QStringLiteral("Notify"));
    const uint ersetzt = kennungen_.value(notiz.id, 0);
    QVariantMap hinweise;
    hinweise.insert(QStringLiteral("desktop-entry"), QStringLiteral("lesewerft"));
    anfrage << QStringLiteral("Lesewerft") << ersetzt << QString() << QStringLiteral("Randnotiz für dich") << text
            << QStringList{QStringLiteral("default"), QStringLiteral("Zeigen")} << hinweise << qint32(-1);
    auto* warten = new QDBusPendingCallWatcher(bus.asyncCall(anfrage), this);
    const QString notizId = notiz.id;
    const QString blatt = notiz.blatt;
    connect(warten, &QDBusPendingCallWatcher::finished, this, [this, warten, liste, i, notizId, blatt] {
        warten->deleteLater();
        QDBusPendingReply<uint> antwort = *warten;
        // A refused notification is skipped; the rest are posted.
        if (!antwort.isError()) {
            const uint kennung = antwort.value();
            anzeigen_.remove(kennungen_.value(notizId, 0));
            kennungen_.insert(notizId, kennung);
            anzeigen_.insert(kennung, Anzeige{blatt, notizId});
            emit gepostet(notizId);
        }
        poste(liste, i + 1);
    });
}

void Mitteilungen::aktionGewaehlt(uint kennung, const QString& aktion) {
    if (aktion != QLatin1String("default")) return;
    const auto gefunden = anzeigen_.constFind(kennung);
    if (gefunden == anzeigen_.constEnd()) return;
    geklickt(gefunden->blatt, gefunden->notiz);
}

void Mitteilungen::geklickt(const QString& blatt, const QString& notiz) {
    if (blatt.isEmpty() || notiz.isEmpty() || !arbeitsplatz_) return;
    std::vector<LesewerftKern::Randnotiz> notizen;
    try {
        notizen = arbeitsplatz_->bibliothek().randnotizen(blatt);
    } catch (...) {
        return;
    }
    for (const auto& n : notizen) {
        if (n.id != notiz) continue;
        // The workspace opens the sheet in the writing desk when it belongs
        // to the selected project; without that ability nothing happens.
        if (QMetaObject::invokeMethod(arbeitsplatz_, "zeigeNotiz", Q_ARG(QString, n.blatt), Q_ARG(QString, n.id)))
            emit notizGezeigt(n.blatt, n.id);
        return;
    }
}
