#include "Ueberblicktexte.hpp"

#include "LesewerftKern/Projekte/Ueberblick.hpp"

#include "Schrift.hpp"

#include <QFontMetricsF>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

using namespace LesewerftKern;

namespace {
QVariantMap alsKarte(const Ueberblickpunkt& p) {
    return {{QStringLiteral("titel"), p.titel},
            {QStringLiteral("satz"), p.satz},
            {QStringLiteral("kuerzel"), p.kuerzel.value_or(QString())}};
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
        breite = std::max(breite, std::ceil(masse.horizontalAdvance(p.kuerzel.value_or(QString())) + 1));
    return breite;
}
