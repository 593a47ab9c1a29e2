// The program overview's texts for the overview window, read from the core.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
namespace LesewerftKern {
struct Ueberblickpunkt;
}

class Ueberblicktexte : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Ueberblick)
    QML_SINGLETON
    Q_PROPERTY(QString titel READ titel CONSTANT)
    Q_PROPERTY(QString einleitung READ einleitung CONSTANT)
    // Maps {titel, einleitung, punkte: [{titel, satz, kuerzel}]}; kuerzel is
    // the empty text for a point without a shortcut.
    Q_PROPERTY(QVariantList abschnitte READ abschnitte CONSTANT)
    // The points with a shortcut, as maps {titel, satz, kuerzel}.
    Q_PROPERTY(QVariantList kuerzel READ kuerzel CONSTANT)
    Q_PROPERTY(QString rundgangSchluss READ rundgangSchluss CONSTANT)
    // The width of the shortcut column: the widest shortcut text in the
    // operating font, at least 80.
    Q_PROPERTY(double kuerzelbreite READ kuerzelbreite CONSTANT)

  public:
    static Ueberblicktexte* create(QQmlEngine*, QJSEngine*);
    QString titel() const;
    QString einleitung() const;
    QVariantList abschnitte() const;
    QVariantList kuerzel() const;
    QString rundgangSchluss() const;
    double kuerzelbreite() const;
    // The key a point shows: the menu command's key from the command table
    // where the point names a command, else the point's own text; empty
    // for a point without a key.
    static QString kuerzelVon(const LesewerftKern::Ueberblickpunkt& p);

  private:
    Ueberblicktexte() = default;
};
