#include "Huelle/Leistenlage.hpp"

#include "Gestaltung/Schrift.hpp"

#include <QFontMetricsF>
#include <QKeySequence>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Huelle {

namespace {
// Room the other bar items take beside the switcher: with the navigator
// open its own toggle and arrows stay, with it closed the project menu joins.
constexpr double linksOffen = 116.5, linksZu = 468, rechtsOffen = 122, rechtsZu = 416;
constexpr double sprungfeld = 228, sprungknopf = 32;

double breite(Gestalt g, const std::vector<double>& titel) {
    const double n = static_cast<double>(titel.size());
    if (titel.empty()) return 0;
    const double summe = std::accumulate(titel.begin(), titel.end(), 0.0);
    switch (g) {
    case Gestalt::voll: return 40 * n + summe + 4;
    case Gestalt::nurWort: return 24 * n + summe + 4;
    case Gestalt::nurZeichen: return 32 * n + 4;
    case Gestalt::menue: return *std::max_element(titel.begin(), titel.end()) + 34;
    }
    return 0;
}
}  // namespace

Lage lage(double flaechenbreite, const std::vector<double>& titelbreiten, bool wegweiserOffen, bool beiblattOffen) {
    const double rest =
        flaechenbreite - (wegweiserOffen ? linksOffen : linksZu) - (beiblattOffen ? rechtsOffen : rechtsZu);
    const auto b = [&](Gestalt g) { return breite(g, titelbreiten); };
    Gestalt g = Gestalt::menue;
    if (rest - b(Gestalt::voll) >= sprungfeld)
        g = Gestalt::voll;
    else if (rest - b(Gestalt::nurWort) >= sprungfeld)
        g = Gestalt::nurWort;
    else if (rest - b(Gestalt::voll) >= sprungknopf)
        g = Gestalt::voll;
    else if (rest - b(Gestalt::nurWort) >= sprungknopf)
        g = Gestalt::nurWort;
    else if (rest >= b(Gestalt::nurZeichen))
        g = Gestalt::nurZeichen;
    const double r = rest - b(g);
    const Suchform s = r >= sprungfeld ? Suchform::feld : r >= sprungknopf ? Suchform::zeichen : Suchform::keine;
    return {g, s};
}

double titelbreite(const QString& titel) {
    static const QFontMetricsF mass(Gestaltung::systemschrift(14, QFont::DemiBold));
    return std::ceil(mass.horizontalAdvance(titel));
}

QString name(Gestalt g) {
    switch (g) {
    case Gestalt::voll: return QStringLiteral("voll");
    case Gestalt::nurWort: return QStringLiteral("nurWort");
    case Gestalt::nurZeichen: return QStringLiteral("nurZeichen");
    case Gestalt::menue: return QStringLiteral("menue");
    }
    return {};
}

QString name(Suchform s) {
    switch (s) {
    case Suchform::feld: return QStringLiteral("feld");
    case Suchform::zeichen: return QStringLiteral("zeichen");
    case Suchform::keine: return QStringLiteral("keine");
    }
    return {};
}

QString tastentext(const QString& folge) {
    const QKeySequence sequenz(folge, QKeySequence::PortableText);
    if (sequenz.isEmpty()) return {};
    const QKeyCombination taste = sequenz[0];
    QStringList teile;
    const auto mods = taste.keyboardModifiers();
    if (mods & Qt::ControlModifier) teile << QStringLiteral("Strg");
    if (mods & Qt::AltModifier) teile << QStringLiteral("Alt");
    if (mods & Qt::ShiftModifier) teile << QStringLiteral("Umschalt");
    if (mods & Qt::MetaModifier) teile << QStringLiteral("Super");
    teile << QKeySequence(taste.key()).toString(QKeySequence::PortableText).toUpper();
    return teile.join(QLatin1Char('+'));
}

}  // namespace Huelle

Leistenlage* Leistenlage::create(QQmlEngine*, QJSEngine*) {
    auto* l = new Leistenlage;
    QQmlEngine::setObjectOwnership(l, QQmlEngine::CppOwnership);
    return l;
}

double Leistenlage::breitester(const QStringList& texte, const QFont& schrift) const {
    const QFontMetricsF mass(schrift);
    double breite = 0;
    for (const auto& t : texte) breite = std::max(breite, mass.horizontalAdvance(t));
    return breite;
}

QVariantMap Leistenlage::lage(double flaechenbreite, const QStringList& titel, bool wegweiserOffen,
                              bool beiblattOffen) const {
    std::vector<double> breiten;
    breiten.reserve(titel.size());
    for (const auto& t : titel) breiten.push_back(Huelle::titelbreite(t));
    const auto l = Huelle::lage(flaechenbreite, breiten, wegweiserOffen, beiblattOffen);
    return {{QStringLiteral("gestalt"), Huelle::name(l.gestalt)}, {QStringLiteral("suchform"), Huelle::name(l.suchform)}};
}
