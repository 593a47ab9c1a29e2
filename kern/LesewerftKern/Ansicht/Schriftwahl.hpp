// The writing field's typography as the user chose it: font family, size,
// line spacing, line width, paragraph spacing and first-line indent; read
// from the user's settings with fallbacks, the older width setting carried
// over, and the measures the text view derives from it. Family names are
// the stored names the user sees; which installed font stands for one is
// the design system's business.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace LesewerftKern {

enum class Zeilenabstand { eng, normal, weit };
namespace Zeilenabstaende {
inline constexpr std::array<Zeilenabstand, 3> allCases = {Zeilenabstand::eng, Zeilenabstand::normal,
                                                          Zeilenabstand::weit};
QString rawValue(Zeilenabstand a);
QString titel(Zeilenabstand a);
std::optional<Zeilenabstand> ausRawValue(QStringView text);
double faktor(Zeilenabstand a);  // 1.4, 1.6, 1.8
}  // namespace Zeilenabstaende

enum class Abstand { ohne, klein, gross };
namespace Abstaende {
inline constexpr std::array<Abstand, 3> allCases = {Abstand::ohne, Abstand::klein, Abstand::gross};
QString rawValue(Abstand a);
QString titel(Abstand a);
std::optional<Abstand> ausRawValue(QStringView text);
}  // namespace Abstaende

// The caret's colour, stored under "schreibmarke".
enum class Schreibmarke { text, akzent };
namespace Schreibmarken {
inline constexpr std::array<Schreibmarke, 2> allCases = {Schreibmarke::text, Schreibmarke::akzent};
QString rawValue(Schreibmarke m);
QString titel(Schreibmarke m);
std::optional<Schreibmarke> ausRawValue(QStringView text);
}  // namespace Schreibmarken

struct Schriftwahl {
    QString schrift = QStringLiteral("SF Pro");
    int groesse = 17;
    Zeilenabstand abstand = Zeilenabstand::normal;
    int zeichen = 70;
    Abstand absatz = Abstand::klein;
    Abstand einzug = Abstand::ohne;

    Schriftwahl() = default;
    // A size outside 14 … 24 moves to the nearer end; a width that is not
    // offered becomes 70.
    Schriftwahl(QString schrift, int groesse, Zeilenabstand abstand, int zeichen, Abstand absatz, Abstand einzug);
    bool operator==(const Schriftwahl&) const = default;

    static Schriftwahl vorgabe() { return {}; }
    // The families offered, in the settings' order.
    static const QStringList& angeboten();
    static const std::vector<int>& groessen();       // 14 … 24
    static const std::vector<int>& zeilenbreiten();  // 50, 55, … 90
    // The older width setting by name: "schmal" 65, "mittel" 70, "breit" 80.
    static const std::vector<std::pair<QString, int>>& alteSpalten();

    // The current choice from the settings, key by key with fallbacks.
    static Schriftwahl aktuell(const QSettings& einstellungen);
    static Schriftwahl aktuell();
    // Carries the older width setting over to "zeilenbreite" once.
    static void ueberfuehre(QSettings& einstellungen);
    static void ueberfuehre();

    // Changes the size by `punkte`, within 14 … 24.
    void schritt(int punkte);

    // Measures in points, each rounded to a whole point.
    double zeilenhoehe() const;
    double h1() const;
    double h2() const;
    double absatzabstand() const;
    double vorUeberschrift() const;
    double erstzeile() const;
    static double zeilenfaktor(Zeilenabstand a) { return Zeilenabstaende::faktor(a); }

    // The family to set text in: the chosen one when available, else "SF Pro".
    template <typename Test>
    QString gesetzt(Test&& vorhanden) const {
        return vorhanden(schrift) ? schrift : QStringLiteral("SF Pro");
    }
    // The family name to show for a font's name (the system's own fonts
    // carry internal names).
    static QString familie(const QString& name);
};

}  // namespace LesewerftKern
