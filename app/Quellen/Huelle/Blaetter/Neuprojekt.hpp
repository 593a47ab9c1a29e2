// What the new-project sheet needs beside its fields: the nine project
// types, the workshop presets, the subject areas, the defaults from the
// settings, the suggested due date, and the draft it hands over.
#pragma once

#include "LesewerftKern/Projekte/Projekt.hpp"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

class Neuprojekt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList projekttypen READ projekttypen CONSTANT)
    // The nine workshops as {wert, titel} in declaration order.
    Q_PROPERTY(QVariantList werkstaetten READ werkstaetten CONSTANT)
    // The subject areas of the database catalogue as {wert, titel}.
    Q_PROPERTY(QVariantList fachgebiete READ fachgebiete CONSTANT)
    // The three AI rules as {wert, titel}.
    Q_PROPERTY(QVariantList kiRegeln READ kiRegeln CONSTANT)

  public:
    static Neuprojekt* create(QQmlEngine*, QJSEngine*);

    static const QStringList& typen();
    QStringList projekttypen() const { return typen(); }
    QVariantList werkstaetten() const;
    QVariantList fachgebiete() const;
    QVariantList kiRegeln() const;

    // The fields a new sheet starts with: typ, stil, kiRegel, fach.
    Q_INVOKABLE QVariantMap anfangswerte() const;
    // The workshops a type presets, as raw values in declaration order.
    Q_INVOKABLE QStringList vorbelegung(const QString& typ) const;
    // Now plus three calendar months; a day missing in the target month
    // falls back to that month's last day.
    Q_INVOKABLE QDateTime abgabevorschlag() const;
    static QDateTime abgabevorschlag(const QDateTime& jetzt);
    // Whether "Anlegen" may act.
    Q_INVOKABLE bool anlegbar(const QString& titel, bool mitDokument, const QString& typ) const;
    // The draft handed over, from the sheet's fields {titel, typ, frage,
    // stil, abgabe (date or nothing), kiRegel, fach, werkstaetten (raw
    // values, or nothing while the ticks follow the type)}.
    Q_INVOKABLE QVariantMap entwurf(const QVariantMap& felder) const;
    // The draft as the core's record.
    static LesewerftKern::Projektentwurf alsEntwurf(const QVariantMap& entwurf);

    // The probe build's type for the sheet, once per process.
    static std::optional<QString> nimmProbeart();

  private:
    Neuprojekt() = default;
};
