#include "Dienste/Probehaken.hpp"

#include "Dienste/Bibliotheksort.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <typeinfo>
#include <unistd.h>

namespace {

QStringList& rohArgumente() {
    static QStringList liste;
    return liste;
}

// The value of an option: a launch argument (always a text) outranks the
// probe's stored settings.
std::optional<QVariant> wert(const QString& schluessel) {
    if (!Probehaken::aktiv()) return std::nullopt;
    const QStringList& a = rohArgumente();
    const QString strich = QLatin1Char('-') + schluessel;
    std::optional<QVariant> gefunden;
    for (qsizetype i = 0; i + 1 < a.size(); ++i)
        if (a[i] == strich) gefunden = QVariant(a[i + 1]);
    if (gefunden) return gefunden;
    return Vorgaben::roh(schluessel);
}

bool textIstWahr(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    while (i < text.size() && text[i] == QLatin1Char('0')) ++i;
    if (i >= text.size()) return false;
    const QChar c = text[i];
    return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t') ||
           (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}

double zahlAmAnfang(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto treffer = muster.match(text);
    if (!treffer.hasMatch()) return 0;
    return treffer.captured(0).trimmed().toDouble();
}

std::optional<qint64> alsGanzzahl(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("^[+-]?[0-9]+$"));
    if (!muster.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 z = (text.startsWith(QLatin1Char('+')) ? text.mid(1) : text).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return z;
}

const QStringList& werkstaetten() {
    static const QStringList n = {"uebersicht", "gesetz", "plan", "literatur", "leinwand",
                                  "daten",      "auswertung", "text", "abgabe"};
    return n;
}

std::optional<QString> einstellungen() {
    const auto t = Probehaken::text(QStringLiteral("werkstatt"));
    if (!t || !t->startsWith(QLatin1String("einstellungen-"))) return std::nullopt;
    return t->mid(14);
}

// ---- crash notes ----

char* absturzDatei = nullptr;

void schreibeAlles(int fd, const char* daten, size_t laenge) {
    while (laenge > 0) {
        const ssize_t n = ::write(fd, daten, laenge);
        if (n <= 0) return;
        daten += n;
        laenge -= size_t(n);
    }
}

void schreibeNotiz(const char* daten, size_t laenge) {
    schreibeAlles(STDERR_FILENO, daten, laenge);
    if (!absturzDatei) return;
    const int fd = ::open(absturzDatei, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    schreibeAlles(fd, daten, laenge);
    ::close(fd);
}

void beiSignal(int signal) {
    const char* notiz;
    switch (signal) {
    case SIGILL: notiz = "Die Probe traf einen ungültigen Befehl (SIGILL).\n"; break;
    case SIGTRAP: notiz = "Die Probe ist in eine Falle gelaufen (SIGTRAP).\n"; break;
    case SIGABRT: notiz = "Die Probe ist abgebrochen (SIGABRT).\n"; break;
    case SIGSEGV: notiz = "Die Probe griff auf ungültigen Speicher zu (SIGSEGV).\n"; break;
    default: notiz = "Die Probe traf einen Busfehler (SIGBUS).\n"; break;
    }
    schreibeNotiz(notiz, std::strlen(notiz));
    ::_exit(128 + signal);
}

// An exception that nobody caught: its type, its message and the call stack.
void beiAusnahme() {
    std::string name = "unbekannt";
    std::string grund;
    if (std::exception_ptr p = std::current_exception()) {
        try {
            std::rethrow_exception(p);
        } catch (const std::exception& e) {
            int status = 0;
            char* klar = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
            name = (status == 0 && klar) ? klar : typeid(e).name();
            std::free(klar);
            grund = e.what();
        } catch (...) {
            if (const std::type_info* t = abi::__cxa_current_exception_type()) {
                int status = 0;
                char* klar = abi::__cxa_demangle(t->name(), nullptr, nullptr, &status);
                name = (status == 0 && klar) ? klar : t->name();
                std::free(klar);
            }
        }
    }
    std::string notiz = "Ausnahme " + name + ": " + grund + "\n";
    void* rahmen[64];
    const int anzahl = ::backtrace(rahmen, 64);
    if (char** zeichen = ::backtrace_symbols(rahmen, anzahl)) {
        for (int i = 0; i < anzahl; ++i) {
            if (i > 0) notiz += "\n";
            notiz += zeichen[i];
        }
        std::free(zeichen);
    }
    notiz += "\n";
    schreibeNotiz(notiz.data(), notiz.size());
    ::_exit(70);
}

QHash<QString, QRectF>& zonen() {
    static QHash<QString, QRectF> z;
    return z;
}

qint64 rundeHalbWeg(double x) { return qint64(std::round(x)); }

}  // namespace

Probehaken* Probehaken::create(QQmlEngine*, QJSEngine*) {
    static Probehaken* instanz = new Probehaken();
    QJSEngine::setObjectOwnership(instanz, QJSEngine::CppOwnership);
    return instanz;
}

bool Probehaken::aktiv() { return QGuiApplication::desktopFileName() == QLatin1String("app.lesewerftProbe"); }

void Probehaken::setzeArgumente(const QStringList& argumente) { rohArgumente() = argumente; }
const QStringList& Probehaken::argumente() { return rohArgumente(); }

// ---- readings ----

bool Probehaken::flagge(const QString& schluessel) {
    const auto w = wert(schluessel);
    if (!w) return false;
    switch (w->typeId()) {
    case QMetaType::Bool: return w->toBool();
    case QMetaType::QString: return textIstWahr(w->toString());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return w->toDouble() != 0;
    default: return false;
    }
}

std::optional<QString> Probehaken::text(const QString& schluessel) {
    const auto w = wert(schluessel);
    if (!w || w->typeId() != QMetaType::QString) return std::nullopt;
    return w->toString();
}

std::optional<qint64> Probehaken::ganzzahl(const QString& schluessel) {
    const auto t = text(schluessel);
    if (!t || t->isEmpty()) return std::nullopt;
    return alsGanzzahl(*t);
}

double Probehaken::dezimal(const QString& schluessel) {
    const auto w = wert(schluessel);
    if (!w) return 0;
    switch (w->typeId()) {
    case QMetaType::QString: return zahlAmAnfang(w->toString());
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return w->toDouble();
    default: return 0;
    }
}

std::optional<QList<double>> Probehaken::zahlenliste(const QString& schluessel) {
    const auto t = text(schluessel);
    if (!t) return std::nullopt;
    QList<double> liste;
    for (const QString& stueck : t->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double d = stueck.trimmed().toDouble(&ok);
        if (ok) liste.append(d);
    }
    return liste;
}

std::optional<QString> Probehaken::pfad(const QString& schluessel) {
    const auto t = text(schluessel);
    if (!t || t->isEmpty()) return std::nullopt;
    QString p = QDir::cleanPath(QDir::current().absoluteFilePath(*t));
    if (t->endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

QString Probehaken::wahl(const QString& schluessel, const QStringList& namen, const QString& sonst) {
    const auto t = text(schluessel);
    if (t && namen.contains(*t)) return *t;
    return sonst;
}

// ---- window and workshop ----

QString Probehaken::startwerkstatt() {
    return wahl(QStringLiteral("werkstatt"), werkstaetten(), QStringLiteral("literatur"));
}
bool Probehaken::startwerkstattGenannt() {
    static const bool w = text(QStringLiteral("werkstatt")).has_value();
    return w;
}
bool Probehaken::einstellungenBeimStart() {
    static const bool w = einstellungen().has_value();
    return w;
}
QString Probehaken::einstellungsreiter() {
    static const QString w = [] {
        static const QStringList reiter = {"allgemein", "darstellung", "schreiben", "literatur", "suchen", "ki",
                                           "boegen",    "veroeffentlichen", "daten", "netz", "tastatur"};
        const auto e = einstellungen();
        return e && reiter.contains(*e) ? *e : QStringLiteral("ki");
    }();
    return w;
}
QString Probehaken::startreiter() {
    return wahl(QStringLiteral("reiter"), {"angaben", "zitate", "bewertung", "ki"}, QStringLiteral("angaben"));
}
QString Probehaken::startabgabeteil() {
    return wahl(QStringLiteral("abgabeteil"),
                {"arbeit", "recherchetabelle", "suchprotokoll", "kiErklaerung", "literaturverzeichnis", "titelseite",
                 "leitlinie", "anschreiben", "begutachtung", "webquellen", "faktencheck", "zitate", "veroeffentlichen"},
                QStringLiteral("literaturverzeichnis"));
}
QString Probehaken::startschreibreiter() {
    static const QString w = wahl(QStringLiteral("schreibreiter"), {"belege", "blatt", "ki"}, QStringLiteral("blatt"));
    return w;
}
bool Probehaken::startliteraturansichtGesetzt() {
    static const bool w = text(QStringLiteral("literaturansicht")).has_value();
    return w;
}
QString Probehaken::startliteraturansicht() {
    static const QString w =
        wahl(QStringLiteral("literaturansicht"), {"liste", "tabelle", "bild"}, QStringLiteral("liste"));
    return w;
}
bool Probehaken::startsichten() {
    static const bool w = [] {
        const auto t = text(QStringLiteral("sichten"));
        return t && (*t == QLatin1String("1") || *t == QLatin1String("gruende"));
    }();
    return w;
}
bool Probehaken::startgruende() {
    static const bool w = text(QStringLiteral("sichten")) == QStringLiteral("gruende");
    return w;
}
bool Probehaken::startpapierkorb() {
    static const bool w = flagge(QStringLiteral("papierkorb"));
    return w;
}
bool Probehaken::startevidenztabelle() {
    static const bool w = flagge(QStringLiteral("evidenztabelle"));
    return w;
}
bool Probehaken::startbeiblatt() {
    static const bool w = text(QStringLiteral("beiblatt")) != QStringLiteral("0");
    return w;
}
std::optional<QString> Probehaken::markierfarbe() {
    const auto t = text(QStringLiteral("markierfarbe"));
    static const QStringList farben = {"gelb", "gruen", "blau", "rosa", "lila", "orange", "grau"};
    if (!t || !farben.contains(*t)) return std::nullopt;
    return t;
}

QVariantMap Probehaken::startfilter() {
    QVariantMap filter{{QStringLiteral("suche"), QString()}};
    if (!aktiv()) return filter;
    const auto sichtung = text(QStringLiteral("sichtung"));
    static const QStringList sichtungen = {"offen", "eingeschlossen", "ausgeschlossen"};
    if (sichtung && sichtungen.contains(*sichtung))
        filter.insert(QStringLiteral("sichtung"), *sichtung);
    else if (startsichten())
        filter.insert(QStringLiteral("sichtung"), QStringLiteral("offen"));
    const auto merkmal = text(QStringLiteral("merkmal"));
    static const QStringList merkmale = {"mitPdf", "ohnePdf", "mitZitaten", "zurueckgezogen", "angabenPruefen",
                                         "graueLiteratur"};
    if (merkmal && merkmale.contains(*merkmal)) filter.insert(QStringLiteral("merkmal"), *merkmal);
    if (const auto s = text(QStringLiteral("schlagwort"))) filter.insert(QStringLiteral("schlagwort"), *s);
    if (const auto s = text(QStringLiteral("suche"))) filter.insert(QStringLiteral("suche"), *s);
    const auto art = text(QStringLiteral("art"));
    static const QStringList arten = {"uebersicht", "leitlinie", "studie", "sonstiges"};
    if (art && arten.contains(*art)) filter.insert(QStringLiteral("art"), *art);
    return filter;
}

// ---- main window ----

bool Probehaken::startNurBlatt() {
    static const bool w = flagge(QStringLiteral("nurBlatt"));
    return w;
}
bool Probehaken::wegweiserInFlaeche() {
    static const bool w = flagge(QStringLiteral("wegweiser-in-flaeche"));
    return w;
}
bool Probehaken::zeichenprobe() {
    static const bool w = flagge(QStringLiteral("zeichenprobe"));
    return w;
}
std::optional<std::pair<QString, double>> Probehaken::breitstueck() {
    static const auto w = []() -> std::optional<std::pair<QString, double>> {
        const auto t = text(QStringLiteral("breitprobe"));
        if (t == QStringLiteral("1")) return std::pair{QStringLiteral("arbeitsflaeche"), 900.0};
        if (t == QStringLiteral("2")) return std::pair{QStringLiteral("beiblatt"), 500.0};
        if (t == QStringLiteral("3")) return std::pair{QStringLiteral("wegweiser"), 400.0};
        return std::nullopt;
    }();
    return w;
}
std::optional<double> Probehaken::breitprobe(const QString& zone) {
    const auto b = breitstueck();
    if (!b || b->first != zone) return std::nullopt;
    return b->second;
}
std::optional<QList<double>> Probehaken::leisten() {
    static const auto w = zahlenliste(QStringLiteral("leisten"));
    return w;
}
std::optional<double> Probehaken::erscheinungWechsel() {
    static const auto w = []() -> std::optional<double> {
        const double d = dezimal(QStringLiteral("erscheinung-wechsel"));
        if (d > 0) return d;
        return std::nullopt;
    }();
    return w;
}
std::optional<double> Probehaken::auftritt() {
    if (!aktiv()) return std::nullopt;
    const auto w = wert(QStringLiteral("auftritt"));
    if (!w) return 1.0;
    if (w->typeId() == QMetaType::QString && w->toString().startsWith(QLatin1String("lauf"))) return std::nullopt;
    return dezimal(QStringLiteral("auftritt"));
}
std::optional<double> Probehaken::auftrittDauer() {
    const auto t = text(QStringLiteral("auftritt"));
    if (!t) return std::nullopt;
    bool ok = false;
    const double d = t->mid(5).toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}
std::optional<QString> Probehaken::starteinfuhr() {
    static const auto w = pfad(QStringLiteral("einfuhr"));
    return w;
}
bool Probehaken::imHintergrund() {
    static const bool w = flagge(QStringLiteral("hinten"));
    return w;
}

// ---- literature workshop ----

std::optional<QString> Probehaken::lesenBeimStart() {
    static const auto w = []() -> std::optional<QString> {
        const auto t = text(QStringLiteral("lesen"));
        if (t == QStringLiteral("1")) return QStringLiteral("pdf");
        if (t == QStringLiteral("angaben")) return QStringLiteral("angaben");
        return std::nullopt;
    }();
    return w;
}
std::optional<qint64> Probehaken::startauswahl() {
    // A negative count never reaches the list: it counts as not given.
    static const auto w = []() -> std::optional<qint64> {
        const auto z = ganzzahl(QStringLiteral("auswahl"));
        if (!z || *z < 0) return std::nullopt;
        return z;
    }();
    return w;
}
std::optional<QString> Probehaken::startauswahlText() {
    static const auto w = []() -> std::optional<QString> {
        const auto t = text(QStringLiteral("auswahl"));
        if (!t || alsGanzzahl(*t)) return std::nullopt;
        return t;
    }();
    return w;
}
std::optional<qint64> Probehaken::startvolltexte() {
    static const auto w = []() -> std::optional<qint64> {
        const auto z = ganzzahl(QStringLiteral("volltexte-holen"));
        if (!z || *z < 0) return std::nullopt;
        return z;
    }();
    return w;
}
std::optional<QString> Probehaken::startsuche() {
    static const auto w = text(QStringLiteral("deine-suche"));
    return w;
}
bool Probehaken::startvorschlaege() {
    static const bool w = flagge(QStringLiteral("vorschlaege"));
    return w;
}
// The re-check at start needs the probe's recorded network answers, which
// this version does not have yet: without them the option stays off.
bool Probehaken::nachsehenBeimStart() { return false; }

namespace {
std::optional<bool>& uebernimmKopie() {
    static std::optional<bool> w;
    return w;
}
}  // namespace
bool Probehaken::uebernimmBeimStart() {
    if (!uebernimmKopie()) uebernimmKopie() = flagge(QStringLiteral("uebernimm"));
    return *uebernimmKopie();
}
void Probehaken::vergissUebernimmBeimStart() { uebernimmKopie() = false; }
std::optional<QString> Probehaken::startnachschlagen() {
    static const auto w = text(QStringLiteral("nachschlagen"));
    return w;
}
bool Probehaken::beiblattUnten() {
    static const bool w = flagge(QStringLiteral("beiblatt-unten"));
    return w;
}

// ---- writing workshop ----

std::optional<qint64> Probehaken::starttextblatt() {
    static const auto w = ganzzahl(QStringLiteral("textblatt"));
    return w;
}
std::optional<QString> Probehaken::startbelegfeld() {
    static const auto w = text(QStringLiteral("belegfeld"));
    return w;
}
std::optional<qint64> Probehaken::startkarte() {
    static const auto w = ganzzahl(QStringLiteral("karte"));
    return w;
}
std::optional<qint64> Probehaken::startkurzblick() {
    static const auto w = ganzzahl(QStringLiteral("kurzblick"));
    return w;
}
std::optional<QString> Probehaken::versuch() {
    static const auto w = text(QStringLiteral("versuch"));
    return w;
}
bool Probehaken::liestWiedereinstieg() {
    static const bool w = !aktiv() || flagge(QStringLiteral("wiedereinstieg"));
    return w;
}

// ---- other parts ----

std::optional<QString> Probehaken::startrechenart() {
    static const QStringList arten = {"beschreiben", "unterschied", "verlauf", "zusammenhang", "vorhersage", "skala"};
    const auto t = text(QStringLiteral("rechenart"));
    if (!t || !arten.contains(*t)) return std::nullopt;
    return t;
}
std::optional<QList<QList<qint64>>> Probehaken::startrechenwahl() {
    const auto art = startrechenart();
    const auto t = text(QStringLiteral("rechenwahl"));
    if (!art || !t) return std::nullopt;
    const int rollen = (*art == QLatin1String("beschreiben") || *art == QLatin1String("skala")) ? 1 : 2;
    QList<QList<qint64>> gruppen;
    for (const QString& gruppe : t->split(QLatin1Char(';'))) {
        QList<qint64> spalten;
        for (const QString& stueck : gruppe.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (const auto z = alsGanzzahl(stueck)) spalten.append(*z);
        gruppen.append(spalten);
    }
    if (gruppen.size() != rollen) return std::nullopt;
    return gruppen;
}
std::optional<QString> Probehaken::startblatt() { return text(QStringLiteral("blatt")); }

// ---- side files ----

std::optional<QString> Probehaken::bibliotheksordner() {
    try {
        return QFileInfo(Bibliotheksort::datenbankpfad()).absolutePath();
    } catch (...) {
        return std::nullopt;
    }
}

void Probehaken::haengeAn(const QString& datei, const QString& zeile) {
    const auto ordner = bibliotheksordner();
    if (!ordner) return;
    QFile f(*ordner + QLatin1Char('/') + datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    f.write((zeile + QLatin1Char('\n')).toUtf8());
}

void Probehaken::notiereWiedereinstieg(const QString& notiz) {
    if (!aktiv()) return;
    const QString zeit = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    haengeAn(QStringLiteral("wiedereinstieg.txt"), zeit + QLatin1Char(' ') + notiz);
}

void Probehaken::oeffneAdresse(const QUrl& adresse) {
    if (aktiv()) {
        haengeAn(QStringLiteral("geoeffnet.txt"), adresse.toString(QUrl::FullyEncoded));
        return;
    }
    QDesktopServices::openUrl(adresse);
}

std::optional<QString> Probehaken::arbeitSichern() {
    if (!aktiv() || !flagge(QStringLiteral("arbeit-sichern"))) return std::nullopt;
    const auto ordner = bibliotheksordner();
    if (!ordner) return std::nullopt;
    return *ordner + QStringLiteral("/arbeit.docx");
}

QString Probehaken::cloudheim() {
    static const QString w = [] {
        if (!aktiv()) return QDir::homePath();
        if (const auto p = pfad(QStringLiteral("cloudwurzel"))) return *p;
        return QStringLiteral("/var/empty/keine-cloud");
    }();
    return w;
}

// ---- OpenAlex budget ----

std::optional<quint64> Probehaken::budgetMikro(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("^([+-]?)([0-9]+)$"));
    const auto treffer = muster.match(text);
    if (!treffer.hasMatch()) return std::nullopt;
    bool ok = false;
    const quint64 zahl = treffer.captured(2).toULongLong(&ok);
    if (!ok) return std::nullopt;
    if (treffer.captured(1) == QLatin1String("-") && zahl != 0) return std::nullopt;
    return zahl;
}

void Probehaken::setzeBudget() {
    if (!aktiv()) return;
    const auto t = text(QStringLiteral("budget-mikro"));
    if (!t || t->isEmpty()) return;
    const auto mikro = budgetMikro(*t);
    if (!mikro) return;
    // Today's day in UTC, as the budget book keys its day.
    Vorgaben::setze(QStringLiteral("openalexTag"), QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate));
    Vorgaben::setze(QStringLiteral("openalexMikro"),
                    qint64(std::min<quint64>(*mikro, quint64(std::numeric_limits<qint64>::max()))));
}

// ---- crash notes ----

void Probehaken::endeStillBeiAbsturz() {
    if (!aktiv()) return;
    const auto ordner = bibliotheksordner();
    if (!ordner) return;
    const QByteArray pfad = QFile::encodeName(*ordner + QStringLiteral("/absturz.txt"));
    absturzDatei = static_cast<char*>(std::malloc(size_t(pfad.size()) + 1));
    if (absturzDatei) std::memcpy(absturzDatei, pfad.constData(), size_t(pfad.size()) + 1);
    std::set_terminate(beiAusnahme);
    for (int s : {SIGABRT, SIGTRAP, SIGILL, SIGSEGV, SIGBUS}) {
        struct sigaction art {};
        art.sa_handler = beiSignal;
        sigemptyset(&art.sa_mask);
        ::sigaction(s, &art, nullptr);
    }
    const auto probe = text(QStringLiteral("absturzprobe"));
    if (probe == QStringLiteral("ausnahme")) throw std::runtime_error("Absturzprobe");
    if (probe == QStringLiteral("falle")) {
        std::fputs("Absturzprobe\n", stderr);
        __builtin_trap();
    }
}

// ---- zones and screenshots ----

void Probehaken::setzeZone(const QString& name, const QRectF& rahmen) {
    if (aktiv()) zonen().insert(name, rahmen);
}

std::optional<QRectF> Probehaken::zonenrahmen(const QString& name) {
    const auto it = zonen().constFind(name);
    if (it == zonen().constEnd()) return std::nullopt;
    return *it;
}

QHash<QString, double> Probehaken::zonenbreiten() {
    QHash<QString, double> breiten;
    for (auto it = zonen().cbegin(); it != zonen().cend(); ++it)
        breiten.insert(it.key(), double(rundeHalbWeg(it.value().width())));
    return breiten;
}

void Probehaken::schreibeFoto(QQuickWindow* fenster, const QString& datei) {
    if (!fenster) return;
    const QImage bild = fenster->grabWindow();
    if (!bild.isNull()) bild.convertToFormat(QImage::Format_RGBA8888).save(datei, "PNG");
    QJsonObject tabelle;
    for (auto it = zonen().cbegin(); it != zonen().cend(); ++it)
        tabelle.insert(it.key(), QJsonObject{{QStringLiteral("breite"), rundeHalbWeg(it.value().width())},
                                             {QStringLiteral("x"), rundeHalbWeg(it.value().x())}});
    const QFileInfo info(datei);
    const QString json = info.suffix().isEmpty()
                             ? datei + QStringLiteral(".json")
                             : datei.left(datei.size() - info.suffix().size()) + QStringLiteral("json");
    QFile f(json);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(QJsonDocument(tabelle).toJson(QJsonDocument::Compact));
}

// ---- start actions ----

namespace {

// Start actions whose parts this version does not have yet: the run goes on,
// and standard error says which option was passed over.
void meldeUngebaut(const QString& schluessel) {
    std::fprintf(stderr, "Die Startoption „-%s“ ist in dieser Fassung noch nicht gebaut.\n",
                 schluessel.toUtf8().constData());
}

QQuickWindow* ersteSichtbareFenster() {
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (auto* q = qobject_cast<QQuickWindow*>(w); q && q->isVisible()) return q;
    return nullptr;
}

void fensteraufgabe(std::optional<QList<double>> groesse, std::optional<QString> foto, int versuch) {
    QQuickWindow* fenster = ersteSichtbareFenster();
    if (!fenster) {
        if (versuch < 50) QTimer::singleShot(100, [=] { fensteraufgabe(groesse, foto, versuch + 1); });
        return;
    }
    if (groesse && groesse->size() == 2) fenster->resize(int(std::lround((*groesse)[0])), int(std::lround((*groesse)[1])));
    if (!foto) return;
    const double nach = std::max(2.0, Probehaken::dezimal(QStringLiteral("selbstfoto-nach")));
    QPointer<QQuickWindow> halt(fenster);
    QTimer::singleShot(int(nach * 1000), [halt, foto] {
        QQuickWindow* ziel = ersteSichtbareFenster();
        if (!ziel) ziel = halt.data();
        Probehaken::schreibeFoto(ziel, *foto);
        QCoreApplication::quit();
    });
}

}  // namespace

void Probehaken::nachDemStart() {
    if (!aktiv()) return;
    for (const char* s : {"beispielprojekt", "bibliothek", "original-oeffnen", "oeffne-ncbi"})
        if (flagge(QLatin1String(s))) meldeUngebaut(QLatin1String(s));
    for (const char* s : {"lade-stil", "lade-bogen", "zeilenprobe", "atlas", "sichere", "hole-zurueck", "exportiere"})
        if (text(QLatin1String(s))) meldeUngebaut(QLatin1String(s));

    std::optional<QList<double>> groesse;
    if (const auto t = text(QStringLiteral("fenster"))) {
        QList<double> liste;
        for (const QString& stueck : t->split(QLatin1Char('x'), Qt::SkipEmptyParts)) {
            bool ok = false;
            const double d = stueck.toDouble(&ok);
            if (ok) liste.append(d);
        }
        groesse = liste;
    }
    const auto foto = pfad(QStringLiteral("selbstfoto"));
    if ((groesse && groesse->size() == 2) || foto) fensteraufgabe(groesse, foto, 0);
}

QVariant Probehaken::auftrittWert() const {
    const auto w = auftritt();
    return w ? QVariant(*w) : QVariant();
}

QVariant Probehaken::auftrittDauerWert() const {
    const auto w = auftrittDauer();
    return w ? QVariant(*w) : QVariant();
}
