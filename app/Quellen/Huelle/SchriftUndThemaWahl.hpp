// What the font and theme pop-over shows and stores: the writing font's
// family and size ("schreibschrift", "schreibgroesse") and the colour theme
// and accent ("thema", "akzent"), the same settings the settings pages
// write. Every change is stored at once; what is shown is read anew.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class SchriftUndThemaWahl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Counts every change of the four settings, so that bindings read again.
    Q_PROPERTY(int stand READ stand NOTIFY geaendert)

  public:
    static SchriftUndThemaWahl* create(QQmlEngine*, QJSEngine*);
    static SchriftUndThemaWahl& gemeinsam();

    int stand() const { return stand_; }

    // The family the writing field really uses: the stored one when it is
    // available, "SF Pro" otherwise (also with nothing stored).
    Q_INVOKABLE QString gesetzteSchrift() const;
    // The families with a tile: the available offered ones, the shown
    // choice in front when it is not among them.
    Q_INVOKABLE QStringList familien() const;
    Q_INVOKABLE QString kurzname(const QString& familie) const;
    // The installed family that draws an offered one.
    Q_INVOKABLE QString schriftfamilie(const QString& familie) const;
    // The stored size limited to 14 … 24 (17 with nothing stored).
    Q_INVOKABLE int groesse() const;
    Q_INVOKABLE QString thema() const;
    Q_INVOKABLE QString akzent() const;
    // {wert, titel} of the themes and accents in the order shown.
    Q_INVOKABLE QVariantList themen() const;
    Q_INVOKABLE QVariantList akzente() const;
    // The five colours of a theme's miniature (ground, side bar, paper,
    // line, text); `automatisch` has none: its picture halves light and dark.
    Q_INVOKABLE QVariantList muster(const QString& thema) const;
    // The swatch colour of an accent in the window's appearance.
    Q_INVOKABLE QColor akzentfarbe(const QString& akzent) const;

    Q_INVOKABLE void setzeSchrift(const QString& familie);
    Q_INVOKABLE void setzeGroesse(int groesse);
    Q_INVOKABLE void setzeThema(const QString& thema);
    Q_INVOKABLE void setzeAkzent(const QString& akzent);

    // Asks every font-and-theme button to open its pop-over.
    Q_INVOKABLE void zeige() { emit zeigen(); }

  signals:
    void geaendert();
    void zeigen();

  private:
    SchriftUndThemaWahl();
    int stand_ = 0;
};
