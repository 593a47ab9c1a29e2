// The reading side of the AI log: a row as a record, the AI declaration of
// one row that a student hands in, and the usage sentence of a project.
#pragma once

#include "LesewerftKern/KI/KIVersand.hpp"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTimeZone>

#include <vector>

namespace LesewerftKern {

struct KIEintrag {
    QString id;
    QString projekt;
    QString hilfe;
    std::int64_t fassung = 0;
    QDateTime zeitpunkt;
    QString gesendet;
    KIAusgang ausgang = KIAusgang::unterwegs;
    std::optional<std::int64_t> status;
    QString modell;
    std::int64_t vorschlaege = 0;
    QStringList uebernommen;
    std::int64_t woerterHinein = 0;
    std::int64_t woerterHeraus = 0;
    std::optional<std::uint64_t> kostenMikro;
    bool operator==(const KIEintrag&) const = default;
};

struct KIErklaerung {
    QString kopf;
    QString modell;
    QStringList hinaus;
    QString ergebnis;
    QString verbrauch;
    bool operator==(const KIErklaerung&) const = default;
};

// Day and month at two digits, 24-hour time: "dd.MM.yyyy, HH:mm" for de_DE.
QString kopfzeit(const QDateTime& zeit, const QTimeZone& zone, const QLocale& ort);
KIErklaerung kiErklaerung(const KIEintrag& eintrag, const QTimeZone& zone);
QString kiSumme(const std::vector<KIEintrag>& eintraege);

}  // namespace LesewerftKern
