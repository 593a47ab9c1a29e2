// What the host view of the writing field does in C++: it takes the sheet's
// field from the editor controller (the desk's field when the controller
// belongs to a desk, so it carries the desk's text, marks and callbacks),
// gives each field one surface (flickable and text area, made once from
// Schreibflaeche.qml and kept with the field, so caret, scroll position,
// undo and layout survive while another sheet is shown), hangs that surface
// into the host and takes the previous one out (unparented while hidden),
// and shows the field through the controller once the host is in a window.
// The controller's `vergiss` and `vergissAlle` drop a field and with it its
// surface.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include "Schreiben/Schreibfeld/Schreibfeld.hpp"
#include "Arbeitsplatz/Schreibsteuerung.hpp"
#include <QString>
#include <QtQml/qqmlregistration.h>




class Feldhalter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* steuerung READ steuerungObjekt WRITE setzeSteuerung NOTIFY geaendert)
    Q_PROPERTY(QString blatt MEMBER blatt_ NOTIFY geaendert)
    Q_PROPERTY(QString text MEMBER text_ NOTIFY geaendert)
    Q_PROPERTY(QString sprache MEMBER sprache_ NOTIFY geaendert)
    Q_PROPERTY(QString name MEMBER name_ NOTIFY geaendert)
    // The item the surface is hung into.
    Q_PROPERTY(QQuickItem* ziel MEMBER ziel_ NOTIFY geaendert)
    // Whether Escape in the field is the host's (`escapeGedrueckt`).
    Q_PROPERTY(bool mitEscape MEMBER mitEscape_ NOTIFY geaendert)
    Q_PROPERTY(QQuickItem* flaeche READ flaeche NOTIFY gehaengt)
    Q_PROPERTY(Schreibfeld* feld READ feld NOTIFY gehaengt)

  public:
    explicit Feldhalter(QObject* eltern = nullptr);

    QObject* steuerungObjekt() const;
    void setzeSteuerung(QObject* s);
    QQuickItem* flaeche() const { return flaeche_; }
    Schreibfeld* feld() const;

    // Hangs the sheet's field and surface into `ziel`; nothing without a
    // controller, a sheet or a target.
    Q_INVOKABLE void haenge();
    // The view scrolled away from its top (true) or is at it.
    Q_INVOKABLE void gerollt(bool ja);

  signals:
    void geaendert();
    void gehaengt();
    // The field of another sheet was shown before: the host fades in.
    void einblenden();
    void escapeGedrueckt();

  private:
    void zeigeSpaeter(QPointer<QObject> feld, QPointer<QObject> vorher, int versuche);

    QPointer<Schreibsteuerung> steuerung_;
    QString blatt_, text_, sprache_ = QStringLiteral("de"), name_;
    QPointer<QQuickItem> ziel_;
    bool mitEscape_ = false;
    QPointer<QQuickItem> flaeche_;
    QPointer<QObject> feld_;
};
