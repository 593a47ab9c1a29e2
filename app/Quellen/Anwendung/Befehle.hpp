// The one table of the application's menu commands: the menu each stands in,
// its title, its keyboard shortcut and whether the part behind it is built.
// Every menu item with a shortcut takes it from here, so that no two commands
// can end up on one key.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQmlEngine;
class QJSEngine;

struct Befehl {
    QString name;    // the key the menus ask by
    QString menue;   // the menu title ("Datei", "Darstellung › Fokus", …) or "Kopfleiste"
    QString titel;   // the item's title
    QString kuerzel; // key sequence in portable form ("Ctrl+Shift+N"), empty for none
    bool gebaut;     // false: the part behind the command is not built yet; listed disabled
};

class Befehle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Befehle* create(QQmlEngine*, QJSEngine*);

    // The menus in the order of the menu bar.
    static const QStringList& menues();
    // Where a row may stand: a menu (or its submenu) or the top bar ("Kopfleiste").
    static bool ortBekannt(const QString& menue);
    static const std::vector<Befehl>& tabelle();
    // The row of that name; nullptr when there is none.
    static const Befehl* finde(const QString& name);
    // A portable key sequence as the menus show it: "Strg+Umschalt+N".
    static QString anzeigeVon(const QString& kuerzel);

    Q_INVOKABLE QString titel(const QString& name) const;
    Q_INVOKABLE QString kuerzel(const QString& name) const;
    Q_INVOKABLE QString anzeige(const QString& name) const;
    Q_INVOKABLE bool gebaut(const QString& name) const;
    // Why a disabled command cannot be used in this build, empty when that
    // is only because its part is not built yet.
    Q_INVOKABLE QString hinweis(const QString& name) const;
    // The menu the command stands in ("Datei", "Gehe zu", …).
    Q_INVOKABLE QString menue(const QString& name) const;
    Q_INVOKABLE QVariantList alle() const;

private:
    Befehle() = default;
};
