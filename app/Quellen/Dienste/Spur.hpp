// The trail of the user's last steps, in memory only: at most 40 entries,
// each the time of day ("HH:mm:ss"), two spaces and the step. It records
// kinds of steps and names of places, never titles or texts of the user's
// projects. A feedback draft copies it, together with the last error shown
// in the window's error line.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

class Spur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

  public:
    static Spur* create(QQmlEngine*, QJSEngine*);

    static constexpr int hoechstens = 40;

    // Records one step; the same step twice in a row is kept once, with the
    // time of its first occurrence.
    static void merke(const QString& schritt);
    static QStringList schritte();
    // The last error text shown in the error line; never cleared.
    static std::optional<QString> letzterFehler();
    // The error line shows a new error text: it is kept and the step
    // "Fehlermeldung gezeigt" recorded.
    static void fehlerGezeigt(const QString& text);
    // For tests: an empty trail and no error.
    static void leere();

    // A chosen item of the menu bar: recorded as "Menü: " + menu › item
    // unless the title may carry a user's name or text (quotation marks,
    // more than 60 characters), the menu is the window menu, or the item of
    // "Gehe zu" has no shortcut.
    static void merkeMenue(const QString& menue, const QString& titel, bool mitKuerzel);

    Q_INVOKABLE void merkeSchritt(const QString& schritt) { merke(schritt); }
    Q_INVOKABLE void merkeBefehl(const QString& menue, const QString& titel, bool mitKuerzel) {
        merkeMenue(menue, titel, mitKuerzel);
    }

  private:
    Spur() = default;
};
