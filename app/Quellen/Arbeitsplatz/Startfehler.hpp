// Why the workspace did not open at start: the error that stopped it and the
// sentences of the steps that went wrong before. The failure screen tells the
// kinds apart by `art`.
#pragma once

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <optional>

// The database file is missing while set-aside libraries or a daily copy lie
// beside it: starting empty would hide them.
struct BibliothekFehlt : LesewerftKern::Kernfehler {
    QString meldung() const override;
};

// A restore was begun and not finished; the library stays closed until it is.
struct EinsetzenHaengt : LesewerftKern::Kernfehler {
    std::exception_ptr ursache;  // the failure of this start's restore step, if any
    QString meldung() const override;
};

// The data folder of the library could not be made.
struct OrdnerFehlt : LesewerftKern::Kernfehler {
    explicit OrdnerFehlt(LesewerftKern::Dateifehler f) : fehler(std::move(f)) {}
    LesewerftKern::Dateifehler fehler;
    QString meldung() const override;
};

class Startfehler {
    Q_GADGET
    QML_VALUE_TYPE(startfehler)
    Q_PROPERTY(QString art READ art CONSTANT)
    Q_PROPERTY(QString satz READ satz CONSTANT)
    Q_PROPERTY(QString ursache READ ursache CONSTANT)
    Q_PROPERTY(QStringList saetze MEMBER saetze)

  public:
    std::exception_ptr grund;
    QStringList saetze;

    // "Ordner" (the data folder could not be made), "EinsetzenHaengt",
    // "BibliothekFehlt", "NeuereBibliothek", "KeineKopieVorDemUmbau", or
    // "Oeffnen" for any other failure of the library.
    QString art() const;
    // The sentence of `grund`.
    QString satz() const;
    // For a hanging restore the sentence of its cause; for any other kind the
    // cause of a database or file failure in words; else empty.
    QString ursache() const;
};

Q_DECLARE_METATYPE(Startfehler)
