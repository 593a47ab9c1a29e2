// What the probe build switches on: its start options (launch arguments
// "-key value" and the probe's own settings), the side files it writes next to
// the library instead of reaching outside, its crash notes and exit codes, and
// the start actions after launch. In the ordinary build every option reads as
// absent and every hook does nothing.
#pragma once

#include <QHash>
#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

class QQmlEngine;
class QJSEngine;
class QQuickWindow;

class Probehaken : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool aktiv READ istAktiv CONSTANT)
    Q_PROPERTY(QVariant auftritt READ auftrittWert CONSTANT)
    Q_PROPERTY(QVariant auftrittDauer READ auftrittDauerWert CONSTANT)
    Q_PROPERTY(bool zeichenprobe READ istZeichenprobe CONSTANT)

public:
    static Probehaken* create(QQmlEngine*, QJSEngine*);

    // The probe build is told by its identity ("app.lesewerftProbe").
    static bool aktiv();

    // The raw launch arguments of the probe build (without the program name).
    // They outrank the probe's stored settings for the whole process; the
    // ordinary build never calls this.
    static void setzeArgumente(const QStringList& argumente);
    static const QStringList& argumente();

    // ---- Readings of one option (all absent outside the probe build) ----
    // Flag: true, a non-zero number, or a text whose first significant sign
    // is Y, y, T, t or a digit 1–9.
    static bool flagge(const QString& schluessel);
    // Text: only a text counts; an empty text counts as given.
    static std::optional<QString> text(const QString& schluessel);
    // Whole number: an optional sign and decimal digits only, in 64 bits.
    static std::optional<qint64> ganzzahl(const QString& schluessel);
    // Decimal number: a number, or the number a text begins with; 0 else.
    static double dezimal(const QString& schluessel);
    // Number list: the text cut at ",", empty and unreadable pieces dropped.
    static std::optional<QList<double>> zahlenliste(const QString& schluessel);
    // Path: the text as a file path, relative ones against the working folder;
    // a trailing "/" is kept (it marks a folder).
    static std::optional<QString> pfad(const QString& schluessel);
    // Choice: the text when it is one of `namen`, else the fallback.
    static QString wahl(const QString& schluessel, const QStringList& namen, const QString& sonst);

    // ---- Start options: window and workshop start state ----
    static QString startwerkstatt();          // stored name of a workshop, "literatur" by default
    static bool startwerkstattGenannt();
    static bool einstellungenBeimStart();
    static QString einstellungsreiter();      // "ki" by default
    static QString startreiter();             // "angaben"
    static QString startabgabeteil();         // "literaturverzeichnis"
    static QString startschreibreiter();      // "blatt"
    static bool startliteraturansichtGesetzt();
    static QString startliteraturansicht();   // "liste"
    static bool startsichten();
    static bool startgruende();
    static bool startpapierkorb();
    static bool startevidenztabelle();
    static bool startbeiblatt();
    static std::optional<QString> markierfarbe();
    // The literature filter at start: "sichtung", "merkmal", "schlagwort",
    // "suche" (always present, maybe empty) and "art"; unset facets are absent.
    static QVariantMap startfilter();
    // ---- Main window ----
    static bool startNurBlatt();
    static bool wegweiserInFlaeche();
    static bool zeichenprobe();
    // The zone shown at a fixed width: ("arbeitsflaeche", 900), ("beiblatt",
    // 500) or ("wegweiser", 400); none otherwise.
    static std::optional<std::pair<QString, double>> breitstueck();
    static std::optional<double> breitprobe(const QString& zone);
    static std::optional<QList<double>> leisten();
    static std::optional<double> erscheinungWechsel();
    static std::optional<double> auftritt();
    static std::optional<double> auftrittDauer();
    static std::optional<QString> starteinfuhr();
    static bool imHintergrund();
    // ---- Literature workshop ----
    static std::optional<QString> lesenBeimStart();   // "pdf" or "angaben"
    static std::optional<qint64> startauswahl();      // negative counts as not given
    static std::optional<QString> startauswahlText(); // a text that is not a whole number
    static std::optional<qint64> startvolltexte();
    static std::optional<QString> startsuche();
    static bool startvorschlaege();
    static bool nachsehenBeimStart();
    static bool uebernimmBeimStart();
    static void vergissUebernimmBeimStart();
    static std::optional<QString> startnachschlagen();
    static bool beiblattUnten();
    // ---- Writing workshop ----
    static std::optional<qint64> starttextblatt();
    static std::optional<QString> startbelegfeld();
    static std::optional<qint64> startkarte();
    static std::optional<qint64> startkurzblick();
    static std::optional<QString> versuch();
    static bool liestWiedereinstieg();
    // ---- Other parts ----
    static std::optional<QString> startrechenart();
    static std::optional<QList<QList<qint64>>> startrechenwahl();
    static std::optional<QString> startblatt();

    // ---- Side files next to the library ----
    // The folder of the library database; none when it cannot be determined.
    static std::optional<QString> bibliotheksordner();
    // Appends the line and a line feed to the file of that name in the
    // library folder; failures are dropped. Callers call it in the probe only.
    static void haengeAn(const QString& datei, const QString& zeile);
    // "wiedereinstieg.txt": time stamp (UTC, seconds, "Z"), a blank, the note.
    static void notiereWiedereinstieg(const QString& notiz);
    // Opens a web address in the browser; the probe writes it to
    // "geoeffnet.txt" instead.
    static void oeffneAdresse(const QUrl& adresse);
    // "arbeit.docx" in the library folder when "arbeit-sichern" is on.
    static std::optional<QString> arbeitSichern();
    // Where cloud-storage places are looked for: the home folder; in the
    // probe "cloudwurzel" or a folder that does not exist.
    static QString cloudheim();

    // ---- OpenAlex budget ----
    // In the probe: "budget-mikro" presets what today's OpenAlex budget has
    // spent (micro units) in the settings "openalexTag" and "openalexMikro".
    // An unreadable value changes nothing.
    static void setzeBudget();
    // The reading of "budget-mikro": an optional sign and decimal digits in
    // the unsigned 64-bit range, a minus only before zero.
    static std::optional<quint64> budgetMikro(const QString& text);

    // ---- Crash notes ----
    // In the probe: handlers for an uncaught exception (exit 70) and for
    // SIGABRT, SIGTRAP, SIGILL, SIGSEGV, SIGBUS (exit 128 + signal) that write
    // a note to standard error and append it to "absturz.txt"; then the
    // crash drill of the option "absturzprobe" ("ausnahme", "falle").
    static void endeStillBeiAbsturz();

    // ---- Zones and screenshots ----
    Q_INVOKABLE void setzeZone(const QString& name, const QRectF& rahmen);
    static std::optional<QRectF> zonenrahmen(const QString& name);
    static QHash<QString, double> zonenbreiten();
    // Writes the window as PNG and the zone table beside it (".json").
    static void schreibeFoto(QQuickWindow* fenster, const QString& datei);

    // ---- Start actions after launch ----
    // Runs once when launching has finished; may end the process.
    static void nachDemStart();

    bool istAktiv() const { return aktiv(); }
    QVariant auftrittWert() const;
    QVariant auftrittDauerWert() const;
    bool istZeichenprobe() const { return zeichenprobe(); }

private:
    Probehaken() = default;
};
