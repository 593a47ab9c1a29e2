// How the top bar lays itself out by the width it has: the shape of the
// workshop switcher and whether the quick-jump entry fits as a field, as a
// button or not at all; and how the bars name their keys.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQmlEngine;
class QJSEngine;

namespace Huelle {

enum class Gestalt { voll, nurWort, nurZeichen, menue };
enum class Suchform { feld, zeichen, keine };

struct Lage {
    Gestalt gestalt;
    Suchform suchform;
    bool operator==(const Lage&) const = default;
};

// `titelbreiten`: the measured width of each workshop title, already
// rounded up to whole points.
Lage lage(double flaechenbreite, const std::vector<double>& titelbreiten, bool wegweiserOffen, bool beiblattOffen);
// The width of a title in the switcher's measuring font (14 px, semibold),
// rounded up.
double titelbreite(const QString& titel);
QString name(Gestalt g);
QString name(Suchform s);
// A key sequence in the words of this desktop: "Ctrl+Alt+0" → "Strg+Alt+0".
QString tastentext(const QString& folge);

}  // namespace Huelle

class Leistenlage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Leistenlage* create(QQmlEngine*, QJSEngine*);
    // {gestalt: "voll"|"nurWort"|"nurZeichen"|"menue", suchform: "feld"|"zeichen"|"keine"}
    Q_INVOKABLE QVariantMap lage(double flaechenbreite, const QStringList& titel, bool wegweiserOffen,
                                 bool beiblattOffen) const;
    Q_INVOKABLE QString tastentext(const QString& folge) const { return Huelle::tastentext(folge); }
    // The width of the widest of the texts in the font.
    Q_INVOKABLE double breitester(const QStringList& texte, const QFont& schrift) const;

private:
    Leistenlage() = default;
};
