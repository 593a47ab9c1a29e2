#include "Dienste/Spur.hpp"

#include <QDateTime>
#include <QJSEngine>
#include <QLocale>
#include <QQmlEngine>
#include <QTextBoundaryFinder>

namespace {

struct Stand {
    QStringList schritte;
    std::optional<QString> letzterFehler;
};
Stand& stand() {
    static Stand s;
    return s;
}

// User-perceived characters, as the eye counts them.
int zeichen(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    while (finder.toNextBoundary() >= 0) ++n;
    return n;
}

}  // namespace

Spur* Spur::create(QQmlEngine*, QJSEngine*) {
    static Spur* instanz = new Spur();
    QJSEngine::setObjectOwnership(instanz, QJSEngine::CppOwnership);
    return instanz;
}

void Spur::merke(const QString& schritt) {
    QStringList& s = stand().schritte;
    if (!s.isEmpty() && s.last().endsWith(QStringLiteral("  ") + schritt)) return;
    s.append(QLocale().toString(QTime::currentTime(), QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + schritt);
    while (s.size() > hoechstens) s.removeFirst();
}

QStringList Spur::schritte() { return stand().schritte; }

std::optional<QString> Spur::letzterFehler() { return stand().letzterFehler; }

void Spur::fehlerGezeigt(const QString& text) {
    stand().letzterFehler = text;
    merke(QStringLiteral("Fehlermeldung gezeigt"));
}

void Spur::leere() {
    stand().schritte.clear();
    stand().letzterFehler.reset();
}

void Spur::merkeMenue(const QString& menue, const QString& titel, bool mitKuerzel) {
    // Only items that stand directly in one of the menu bar's menus.
    if (menue.isEmpty() || menue.contains(QStringLiteral(" \u203A ")) || menue == QLatin1String("Kopfleiste")) return;
    if (titel.isEmpty() || zeichen(titel) > 60) return;
    if (menue == QLatin1String("Fenster") || menue == QLatin1String("Window")) return;
    if (menue == QLatin1String("Gehe zu") && !mitKuerzel) return;
    static const QString anfuehrungen = QStringLiteral("\u201E\u201C\u201D\"\u00AB\u00BB\u201A\u2018'");
    for (const QChar c : titel)
        if (anfuehrungen.contains(c)) return;
    merke(QStringLiteral("Menü: ") + menue + QStringLiteral(" \u203A ") + titel);
}
