#include "LesewerftKern/Suchen/Nachschlagen.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"

#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>

namespace LesewerftKern {

std::optional<QString> Nachschlagergebnis::ohneTreffer() const {
    if (fehler) return fehler;
    if (!treffer.isEmpty()) return std::nullopt;
    if (fuer.trimmed().toUcs4().size() < 2) return std::nullopt;
    return QStringLiteral("Kein MeSH-Begriff gefunden. Versuch ein kürzeres Wort oder das englische.");
}

Nachschlagergebnis schlageNach(const QString& text, const QString& ordner) {
    Nachschlagergebnis e;
    e.fuer = text;
    const std::string t = text.toStdString();
    const std::string o = ordner.toStdString();
    bool gefunden = false;
    try {
        const auto treffer = Rechenkern::meshNachschlagen(o, t, meshHoechstens);
        e.treffer = QList<Rechenkern::Meshtreffer>(treffer.begin(), treffer.end());
        gefunden = true;
    } catch (const std::exception& f) {
        e.fehler = meldung(f);
    }
    // Tables that failed for the hits are not asked again for the trap note.
    if (gefunden) {
        try {
            if (const auto falle = Rechenkern::meshFalle(o, t)) e.falle = QString::fromStdString(*falle);
        } catch (const std::exception& f) {
            e.fehler = meldung(f);
        }
    }
    try {
        e.wort = QString::fromStdString(Rechenkern::pruefeBegriff(t));
    } catch (const std::exception& f) {
        e.wortSatz = meldung(f);
    }
    return e;
}

QFuture<Nachschlagergebnis> schlageNachImHintergrund(const QString& text, const QString& ordner) {
    auto versprechen = std::make_shared<QPromise<Nachschlagergebnis>>();
    QFuture<Nachschlagergebnis> zukunft = versprechen->future();
    versprechen->start();
    QThreadPool::globalInstance()->start([versprechen, text, ordner] {
        versprechen->addResult(schlageNach(text, ordner));
        versprechen->finish();
    });
    return zukunft;
}

std::optional<Rechenkern::Meshbegriff> meshBegriff(const QString& ordner, const QString& kennung) {
    return Rechenkern::meshBegriff(ordner.toStdString(), kennung.toStdString());
}

}  // namespace LesewerftKern
