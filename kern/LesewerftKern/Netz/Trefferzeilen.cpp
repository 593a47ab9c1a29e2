#include "LesewerftKern/Netz/Trefferzeilen.hpp"

namespace LesewerftKern {

namespace {

const QString wirdGeholt = QStringLiteral("wird geholt …");

QString holtNoch(const Dienstergebnis& e) {
    return wirdGeholt + QLatin1Char(' ') + tausender(e.geholt) + QStringLiteral(" von ") + tausender(e.zahl.value_or(0));
}

bool ueberGrenze(const Dienstergebnis& e) { return e.zahl && *e.zahl > static_cast<std::int64_t>(grenze()); }

QString mitNamen(const QString& name, const QString& satz) {
    return satz.startsWith(name) ? satz : name + QStringLiteral(": ") + satz;
}

}  // namespace

QString trefferzeile(const std::optional<Dienstergebnis>& ergebnis, const std::optional<Dienstzahlen>& zahlen,
                     const QList<Suchdienst>& frueher) {
    if (!ergebnis) return wirdGeholt;
    const Dienstergebnis& e = *ergebnis;
    if (e.fehler) return *e.fehler;
    if (!e.zahl) return wirdGeholt;
    if (ueberGrenze(e)) return grenzsatz(*e.zahl).ganz;
    if (*e.zahl == e.geholt && zahlen) {
        const Dienstzahlen& z = *zahlen;
        QStringList teile;
        teile.append(tausender(z.treffer) + QStringLiteral(" Treffer"));
        if (z.neu >= 1) teile.append(tausender(z.neu) + QStringLiteral(" neu"));
        if (z.schonDa > 0) {
            QString t = tausender(z.schonDa) + QStringLiteral(" schon im Projekt");
            if (z.ausPapierkorb == 1)
                t += QStringLiteral(", 1 davon kommt aus dem Papierkorb zurück");
            else if (z.ausPapierkorb >= 2)
                t += QStringLiteral(", ") + tausender(z.ausPapierkorb) + QStringLiteral(" davon kommen aus dem Papierkorb zurück");
            teile.append(t);
        }
        if (z.dubletten > 0) {
            if (!frueher.isEmpty()) {
                QStringList namen;
                for (const Suchdienst& d : frueher) namen.append(d.titel());
                teile.append(tausender(z.dubletten) + QStringLiteral(" auch in ") + namen.join(QStringLiteral(", ")));
            } else {
                teile.append(tausender(z.dubletten) + QStringLiteral(" doppelt"));
            }
        }
        if (z.ohneTitel > 0) teile.append(tausender(z.ohneTitel) + QStringLiteral(" ohne Titel"));
        return teile.join(QStringLiteral(" · "));
    }
    return holtNoch(e);
}

Fehlersatz trefferzeilensatz(const std::optional<Dienstergebnis>& ergebnis, const std::optional<Dienstzahlen>& zahlen,
                             const QList<Suchdienst>& frueher) {
    const QString zeile = trefferzeile(ergebnis, zahlen, frueher);
    if (!ergebnis) return Fehlersatz{zeile, zeile};
    const Dienstergebnis& e = *ergebnis;
    if (!e.fehler && ueberGrenze(e)) return grenzsatz(*e.zahl);
    if (e.fehler && e.fehlerKurz && *e.fehler == zeile) return Fehlersatz{*e.fehlerKurz, zeile};
    return Fehlersatz{zeile, zeile};
}

Fehlersatz dienstsatz(const Dienstergebnis& ergebnis) {
    const Fehlersatz s = trefferzeilensatz(ergebnis, std::nullopt, {});
    const QString name = ergebnis.dienst.titel();
    return Fehlersatz{mitNamen(name, s.kurz), mitNamen(name, s.ganz)};
}

QString ohneTreffer(const QList<Dienstergebnis>& ergebnisse) {
    if (ergebnisse.isEmpty()) return QStringLiteral("Es ging nichts hinaus: Keine Datenbank ist gewählt.");
    QStringList zeilen;
    QStringList nichts;
    for (const Dienstergebnis& e : ergebnisse) {
        const QString name = e.dienst.titel();
        if (e.fehler) {
            zeilen.append(dienstsatz(e).ganz);
        } else if (!e.zahl) {
            zeilen.append(name + QStringLiteral(": ") + wirdGeholt);
        } else if (e.vollstaendig() && *e.zahl == 0) {
            nichts.append(name);
        } else if (e.vollstaendig()) {
            zeilen.append(name + QStringLiteral(": ") + tausender(*e.zahl) + QStringLiteral(" Treffer, keiner mit Titel."));
        } else if (ueberGrenze(e)) {
            zeilen.append(mitNamen(name, grenzsatz(*e.zahl).ganz));
        } else {
            zeilen.append(name + QStringLiteral(": ") + holtNoch(e));
        }
    }
    if (!nichts.isEmpty()) {
        QString schluss = aufzaehlung(nichts) + QLatin1Char(' ') + (nichts.size() == 1 ? QStringLiteral("hat") : QStringLiteral("haben")) +
                          QStringLiteral(" nichts gefunden.");
        if (zeilen.isEmpty()) schluss += QStringLiteral(" Nimm weitere Begriffe dazu oder lockere die Eingrenzung.");
        zeilen.append(schluss);
    }
    return zeilen.join(QLatin1Char('\n'));
}

Uebernahmeknopf uebernehmenKnopf(const std::optional<QList<Dienstzahlen>>& zahlen) {
    if (!zahlen || zahlen->isEmpty()) return {QStringLiteral("Übernehmen"), false};
    std::int64_t neu = 0;
    for (const Dienstzahlen& z : *zahlen) neu += z.neu;
    if (neu <= 0) return {QStringLiteral("Ins Suchprotokoll eintragen"), true};
    return {tausender(neu) + QStringLiteral(" in „Zu sichten“ übernehmen"), true};
}

}  // namespace LesewerftKern
