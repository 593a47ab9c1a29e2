#include "Anwendung/Ueberblicktexte.hpp"

#include "LesewerftKern/Projekte/Ueberblick.hpp"

#include "Anwendung/Befehle.hpp"
#include "Gestaltung/Schrift.hpp"

#include <QFontMetricsF>
#include <QHash>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

using namespace LesewerftKern;

namespace {

// The menu command whose key an overview point names. The key itself is
// read from the command table, so that the overview shows what the menus do.
const QHash<QString, QString>& befehlDesPunkts() {
    static const QHash<QString, QString> t = {
        {QStringLiteral("Neues Projekt"), QStringLiteral("neuesProjekt")},
        {QStringLiteral("Quellen importieren"), QStringLiteral("quellenImportieren")},
        {QStringLiteral("Filter"), QStringLiteral("filter")},
        {QStringLiteral("Lesen und markieren"), QStringLiteral("markieren")},
        {QStringLiteral("Bewerten"), QStringLiteral("bewerten")},
        {QStringLiteral("Beleg kopieren"), QStringLiteral("belegKopieren")},
        {QStringLiteral("Blätter"), QStringLiteral("neuesBlatt")},
        {QStringLiteral("Zitieren mit „@“"), QStringLiteral("belegEinsetzen")},
        {QStringLiteral("Karte am Beleg"), QStringLiteral("belegBearbeiten")},
        {QStringLiteral("Zurück zum Blatt"), QStringLiteral("zurueck")},
        {QStringLiteral("Nur das Blatt"), QStringLiteral("nurSchreiben")},
        {QStringLiteral("Fokus"), QStringLiteral("fokusSchalten")},
        {QStringLiteral("Schreibmaschine"), QStringLiteral("schreibmaschineSchalten")},
        {QStringLiteral("Schrift größer"), QStringLiteral("schriftGroesser")},
        {QStringLiteral("Exportieren"), QStringLiteral("exportieren")},
        {QStringLiteral("Schlüssel eintragen"), QStringLiteral("einstellungen")},
    };
    return t;
}

}  // namespace

QString Ueberblicktexte::kuerzelVon(const Ueberblickpunkt& p) {
    if (!p.kuerzel) return {};
    const auto name = befehlDesPunkts().constFind(p.titel);
    if (name == befehlDesPunkts().constEnd()) return *p.kuerzel;  // a key of its own, like the space bar
    const Befehl* b = Befehle::finde(*name);
    return b ? Befehle::anzeigeVon(b->kuerzel) : *p.kuerzel;
}

namespace {
QVariantMap alsKarte(const Ueberblickpunkt& p) {
    return {{QStringLiteral("titel"), p.titel},
            {QStringLiteral("satz"), p.satz},
            {QStringLiteral("kuerzel"), Ueberblicktexte::kuerzelVon(p)}};
}
}  // namespace

Ueberblicktexte* Ueberblicktexte::create(QQmlEngine*, QJSEngine*) {
    auto* texte = new Ueberblicktexte;
    QQmlEngine::setObjectOwnership(texte, QQmlEngine::JavaScriptOwnership);
    return texte;
}

QString Ueberblicktexte::titel() const { return Ueberblick::titel(); }
QString Ueberblicktexte::einleitung() const { return Ueberblick::einleitung(); }
QString Ueberblicktexte::rundgangSchluss() const { return LesewerftKern::rundgangSchluss(); }

QVariantList Ueberblicktexte::abschnitte() const {
    QVariantList liste;
    for (const auto& a : Ueberblick::abschnitte()) {
        QVariantList punkte;
        for (const auto& p : a.punkte) punkte.append(alsKarte(p));
        liste.append(QVariantMap{{QStringLiteral("titel"), a.titel},
                                 {QStringLiteral("einleitung"), a.einleitung},
                                 {QStringLiteral("punkte"), punkte}});
    }
    return liste;
}

QVariantList Ueberblicktexte::kuerzel() const {
    QVariantList liste;
    for (const auto& p : Ueberblick::kuerzel()) liste.append(alsKarte(p));
    return liste;
}

double Ueberblicktexte::kuerzelbreite() const {
    const QFontMetricsF masse(Schrift::rolle("bedienung"));
    double breite = 80;
    for (const auto& p : Ueberblick::kuerzel())
        breite = std::max(breite, std::ceil(masse.horizontalAdvance(kuerzelVon(p)) + 1));
    return breite;
}
