// A library with several projects, sources and sheets for the window's
// tests and benchmark, written with the core before the workspace opens it.
#pragma once

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace Bibliothekssaat {

using namespace LesewerftKern;

struct Saat {
    QStringList projekte;  // ids, newest last
};

inline Saat saee(const QString& pfad, int projekte = 3, int quellen = 12, int blaetter = 4) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    Bibliothek b(pfad, false);
    Saat saat;
    const QStringList titel = {QStringLiteral("Sturzprophylaxe im Pflegeheim"),
                               QStringLiteral("Schmerzerfassung bei Demenz"),
                               QStringLiteral("Entlassmanagement nach Schlaganfall"),
                               QStringLiteral("Pflegegeleitete Visiten"), QStringLiteral("Nachtdienst und Schlaf")};
    const QStringList autoren = {QStringLiteral("Müller"), QStringLiteral("Schmidt"), QStringLiteral("Yilmaz"),
                                 QStringLiteral("Nowak"), QStringLiteral("Becker"), QStringLiteral("Hoffmann")};
    const QDateTime jetzt = QDateTime::currentDateTimeUtc();
    for (int p = 0; p < projekte; ++p) {
        std::set<Werkstatt> werkstaetten = {Werkstatt::literatur, Werkstatt::text, Werkstatt::abgabe};
        if (p == 0) werkstaetten = {Werkstaetten::allCases.begin(), Werkstaetten::allCases.end()};
        const Projekt projekt = b.legeProjektAn(Projektentwurf{
            titel.value(p % titel.size()), QStringLiteral("Bachelorarbeit"),
            QStringLiteral("Was wirkt bei %1?").arg(titel.value(p % titel.size())), std::nullopt,
            QStringLiteral("apa"), std::nullopt, QStringLiteral("lernziel"), werkstaetten, std::nullopt});
        saat.projekte << projekt.id;
        for (int q = 0; q < quellen; ++q) {
            const QString json =
                QStringLiteral("{\"type\":\"article-journal\",\"title\":\"Studie %1 zu Projekt %2\","
                               "\"author\":[{\"family\":\"%3\",\"given\":\"Anna\"}],"
                               "\"container-title\":\"Pflege\",\"issued\":{\"date-parts\":[[%4]]}}")
                    .arg(q + 1)
                    .arg(p + 1)
                    .arg(autoren.value(q % autoren.size()))
                    .arg(2010 + q % 14);
            b.fuegeHinzu(json, std::nullopt, ProjektId(projekt.id), std::nullopt);
        }
        std::optional<QString> nach;
        for (int s = 0; s < blaetter; ++s) {
            const Textblatt blatt = b.legeBlattAn(
                projekt.id, nach, std::nullopt, Lage::haupt, false,
                QStringLiteral("# Kapitel %1\n\nDer Text des Kapitels %1 beginnt hier.").arg(s + 1), jetzt);
            nach = blatt.id;
        }
    }
    return saat;
}

}  // namespace Bibliothekssaat
