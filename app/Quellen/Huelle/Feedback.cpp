#include "Huelle/Feedback.hpp"

#include "Dienste/Aktualisierung.hpp"
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Fenster/Fensterstand.hpp"
#include "Dienste/Probehaken.hpp"
#include "Dienste/Spur.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <QUuid>

#include <unistd.h>

#include <memory>
#include <vector>

namespace {

const QString pfad = QStringLiteral("/redaktion/api/lesewerft/rueckmeldung");

QUrl& adresseSpeicher() {
    static QUrl a(QStringLiteral("https://stationswarte.de") + pfad);
    return a;
}

QNetworkAccessManager& netz() {
    static QNetworkAccessManager* n = [] {
        auto* m = new QNetworkAccessManager();
        m->setCookieJar(nullptr);
        return m;
    }();
    return *n;
}

// The machine's model as the firmware names it, "Rechner" when unknown.
QString maschine() {
    QFile f(QStringLiteral("/sys/devices/virtual/dmi/id/product_name"));
    const QString name = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    return name.isEmpty() ? QStringLiteral("Rechner") : name;
}

QString prozessorfamilie() {
    const QString a = QSysInfo::currentCpuArchitecture();
    if (a == QLatin1String("x86_64")) return QStringLiteral("Intel");
    if (a.startsWith(QLatin1String("arm"))) return QStringLiteral("ARM");
    return a;
}

long long speicherGB() {
    const long seiten = sysconf(_SC_PHYS_PAGES);
    const long groesse = sysconf(_SC_PAGESIZE);
    if (seiten <= 0 || groesse <= 0) return 0;
    return (static_cast<long long>(seiten) * groesse) >> 30;
}

QString systemJetzt() {
    // The kernel's version "6.1.0-18-amd64": major, minor, patch.
    const QStringList teile = QSysInfo::kernelVersion().section(QLatin1Char('-'), 0, 0).split(QLatin1Char('.'));
    auto zahl = [&](int i) { return i < teile.size() ? teile[i].toInt() : 0; };
    return Feedbackkontext::systemname(QStringLiteral("Linux"), zahl(0), zahl(1), zahl(2));
}

QString getrimmt(const QString& s) { return s.trimmed(); }

}  // namespace

// ---- Context and post

QString Feedbackkontext::systemname(const QString& name, int major, int minor, int patch) {
    QString s = name + QLatin1Char(' ') + QString::number(major) + QLatin1Char('.') + QString::number(minor);
    if (patch > 0) s += QLatin1Char('.') + QString::number(patch);
    return s;
}

Feedbackkontext Feedbackkontext::jetzt(const QString& ort, const QStringList& spur, const std::optional<QString>& fehler) {
    Feedbackkontext k;
    k.version = Aktualisierung::fassung();
    k.build = Aktualisierung::bau();
    k.macos = systemJetzt();
    k.mac = maschine() + QStringLiteral(", ") + prozessorfamilie() + QStringLiteral(", ") +
            QString::number(speicherGB()) + QStringLiteral(" GB");
    const QStringList sprachen = QLocale::system().uiLanguages();
    k.sprache = sprachen.isEmpty() ? QString() : sprachen.first();
    k.ort = ort;
    k.spur = spur;
    k.fehlermeldung = fehler;
    return k;
}

QStringList Feedbackkontext::zeilen() const {
    return {QStringLiteral("Lesewerft ") + version + QStringLiteral(" (") + build + QStringLiteral("), ") + macos +
                QStringLiteral(", ") + mac + QStringLiteral(", Sprache ") + sprache,
            QStringLiteral("Gerade: ") + ort};
}

QJsonObject Feedbackkontext::alsJson() const {
    QJsonObject o{{QStringLiteral("version"), version}, {QStringLiteral("build"), build},
                  {QStringLiteral("macos"), macos},     {QStringLiteral("mac"), mac},
                  {QStringLiteral("sprache"), sprache}, {QStringLiteral("ort"), ort},
                  {QStringLiteral("spur"), QJsonArray::fromStringList(spur)}};
    if (fehlermeldung) o.insert(QStringLiteral("fehlermeldung"), *fehlermeldung);
    return o;
}

std::optional<Feedbackkontext> Feedbackkontext::ausJson(const QJsonObject& o) {
    Feedbackkontext k;
    for (const auto& [name, ziel] : {std::pair{"version", &k.version}, std::pair{"build", &k.build},
                                     std::pair{"macos", &k.macos}, std::pair{"mac", &k.mac},
                                     std::pair{"sprache", &k.sprache}, std::pair{"ort", &k.ort}}) {
        const QJsonValue w = o.value(QLatin1String(name));
        if (!w.isString()) return std::nullopt;
        *ziel = w.toString();
    }
    const QJsonValue spur = o.value(QLatin1String("spur"));
    if (!spur.isArray()) return std::nullopt;
    for (const QJsonValue& s : spur.toArray()) {
        if (!s.isString()) return std::nullopt;
        k.spur << s.toString();
    }
    if (o.contains(QLatin1String("fehlermeldung"))) {
        const QJsonValue f = o.value(QLatin1String("fehlermeldung"));
        if (!f.isString()) return std::nullopt;
        k.fehlermeldung = f.toString();
    }
    return k;
}

QByteArray Feedbackpost::json() const {
    QJsonObject o{{QStringLiteral("kennung"), kennung},
                  {QStringLiteral("art"), art},
                  {QStringLiteral("text"), text},
                  {QStringLiteral("kontext"), kontext.alsJson()}};
    if (mail) o.insert(QStringLiteral("mail"), *mail);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Feedbackpost> Feedbackpost::ausJson(const QByteArray& daten) {
    const QJsonDocument d = QJsonDocument::fromJson(daten);
    if (!d.isObject()) return std::nullopt;
    const QJsonObject o = d.object();
    Feedbackpost p;
    for (const auto& [name, ziel] :
         {std::pair{"kennung", &p.kennung}, std::pair{"art", &p.art}, std::pair{"text", &p.text}}) {
        const QJsonValue w = o.value(QLatin1String(name));
        if (!w.isString()) return std::nullopt;
        *ziel = w.toString();
    }
    if (o.contains(QLatin1String("mail"))) {
        if (!o.value(QLatin1String("mail")).isString()) return std::nullopt;
        p.mail = o.value(QLatin1String("mail")).toString();
    }
    if (!o.value(QLatin1String("kontext")).isObject()) return std::nullopt;
    auto k = Feedbackkontext::ausJson(o.value(QLatin1String("kontext")).toObject());
    if (!k) return std::nullopt;
    p.kontext = *k;
    return p;
}

// ---- Sending

namespace Feedbackversand {

QUrl adresse() { return adresseSpeicher(); }
void setzeAdresse(const QUrl& a) { adresseSpeicher() = a; }

QList<QByteArray> wartende() {
    QList<QByteArray> liste;
    const auto roh = Vorgaben::roh(wartendSchluessel);
    if (!roh || roh->typeId() != QMetaType::QVariantList) return liste;
    for (const QVariant& v : roh->toList()) {
        // Anything but a list of data values counts as an empty queue.
        if (v.typeId() != QMetaType::QByteArray) return {};
        liste << v.toByteArray();
    }
    return liste;
}

namespace {
void speichere(const QList<QByteArray>& liste) {
    QVariantList werte;
    for (const QByteArray& b : liste) werte << QVariant(b);
    Vorgaben::setze(wartendSchluessel, werte);
}

// One attempt with the encoded bytes.
void schicke(const QByteArray& daten, std::function<void(Feedbackergebnis)> fertig) {
    QNetworkRequest anfrage(adresse());
    anfrage.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    anfrage.setTransferTimeout(20000);
    QNetworkReply* antwort = netz().post(anfrage, daten);
    QObject::connect(antwort, &QNetworkReply::finished, antwort, [antwort, fertig = std::move(fertig)] {
        antwort->deleteLater();
        const QVariant status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool transportFehler = !status.isValid();
        fertig(urteil(transportFehler, status.toInt(), antwort->readAll()));
    });
}

struct Durchgang {
    bool laeuft = false;
    bool nochmal = false;
    std::vector<std::function<void()>> warten;
};
Durchgang& durchgang() {
    static Durchgang d;
    return d;
}

void beendeDurchgang();

void naechster(std::shared_ptr<QList<QByteArray>> gelesen, std::shared_ptr<QList<QByteArray>> bleiben, qsizetype i) {
    if (i >= gelesen->size()) {
        // What was queued meanwhile stands behind the posts this pass read.
        const QList<QByteArray> jetzt = wartende();
        QList<QByteArray> neu = *bleiben;
        for (qsizetype j = gelesen->size(); j < jetzt.size(); ++j) neu << jetzt[j];
        speichere(neu);
        beendeDurchgang();
        return;
    }
    schicke(gelesen->at(i), [gelesen, bleiben, i](Feedbackergebnis e) {
        if (e.fall == Feedbackergebnis::Fall::wartet) bleiben->append(gelesen->at(i));
        naechster(gelesen, bleiben, i + 1);
    });
}

void beginneDurchgang() {
    Durchgang& d = durchgang();
    d.laeuft = true;
    d.nochmal = false;
    auto gelesen = std::make_shared<QList<QByteArray>>(wartende());
    if (gelesen->isEmpty()) {
        beendeDurchgang();
        return;
    }
    naechster(gelesen, std::make_shared<QList<QByteArray>>(), 0);
}

void beendeDurchgang() {
    Durchgang& d = durchgang();
    if (d.nochmal) {
        beginneDurchgang();
        return;
    }
    d.laeuft = false;
    auto warten = std::move(d.warten);
    d.warten.clear();
    for (auto& f : warten)
        if (f) f();
}
}  // namespace

Feedbackergebnis urteil(bool transportFehler, int status, const QByteArray& koerper) {
    using F = Feedbackergebnis::Fall;
    if (transportFehler) return {F::wartet, {}};
    if (status >= 200 && status <= 299) return {F::angekommen, {}};
    if (status >= 400 && status <= 499) {
        const QJsonDocument d = QJsonDocument::fromJson(koerper);
        if (d.isObject() && d.object().value(QLatin1String("error")).isString())
            return {F::abgelehnt, d.object().value(QLatin1String("error")).toString()};
        return {F::abgelehnt, QStringLiteral("Das Board hat es nicht angenommen (") + QString::number(status) +
                                  QStringLiteral(").")};
    }
    return {F::wartet, {}};
}

void sendeWartende(std::function<void()> fertig) {
    if (Probehaken::aktiv()) {
        if (fertig) fertig();
        return;
    }
    Durchgang& d = durchgang();
    d.warten.push_back(std::move(fertig));
    if (d.laeuft) {
        d.nochmal = true;
        return;
    }
    beginneDurchgang();
}

void sende(const Feedbackpost& post, std::function<void(Feedbackergebnis)> fertig) {
    const QByteArray daten = post.json();
    if (daten.isEmpty()) {
        fertig({Feedbackergebnis::Fall::abgelehnt, QStringLiteral("Das ließ sich nicht verpacken.")});
        return;
    }
    if (Probehaken::aktiv()) {
        const QString abgelehnt = QStringLiteral("Die Probe konnte es nicht ablegen.");
        QString datenbank;
        try {
            datenbank = Arbeitsplatz::datenbankpfad();
        } catch (...) {
            fertig({Feedbackergebnis::Fall::abgelehnt, abgelehnt});
            return;
        }
        QSaveFile datei(QFileInfo(datenbank).absoluteDir().filePath(QStringLiteral("feedback.json")));
        const bool gut = datei.open(QIODevice::WriteOnly) && datei.write(daten) == daten.size() && datei.commit();
        fertig(gut ? Feedbackergebnis{Feedbackergebnis::Fall::angekommen, {}}
                   : Feedbackergebnis{Feedbackergebnis::Fall::abgelehnt, abgelehnt});
        return;
    }
    schicke(daten, [daten, fertig = std::move(fertig)](Feedbackergebnis e) {
        switch (e.fall) {
        case Feedbackergebnis::Fall::wartet: {
            QList<QByteArray> liste = wartende();
            liste << daten;
            speichere(liste);
            break;
        }
        case Feedbackergebnis::Fall::angekommen:
            QMetaObject::invokeMethod(qApp, [] { sendeWartende(); }, Qt::QueuedConnection);
            break;
        case Feedbackergebnis::Fall::abgelehnt: break;
        }
        fertig(e);
    });
}

}  // namespace Feedbackversand

// ---- The draft

Feedbackentwurf::Feedbackentwurf(const QString& ort, QObject* eltern)
    : QObject(eltern),
      kennung_(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()),
      ort_(ort),
      spur_(::Spur::schritte()),
      fehlermeldung_(::Spur::letzterFehler()) {}

void Feedbackentwurf::setzeArt(const QString& art) {
    if (art_ == art) return;
    if (art != QLatin1String("wunsch") && art != QLatin1String("fehler") && art != QLatin1String("feedback")) return;
    art_ = art;
    emit artChanged();
}

void Feedbackentwurf::setzeText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    emit textChanged();
}

void Feedbackentwurf::setzeMail(const QString& mail) {
    if (mail_ == mail) return;
    mail_ = mail;
    emit mailChanged();
}

void Feedbackentwurf::setzeMitFehler(bool an) {
    if (mitFehler_ == an) return;
    mitFehler_ = an;
    emit mitFehlerChanged();
}

void Feedbackentwurf::setzeStand(const QString& stand, const QString& satz) {
    if (stand_ == stand && ablehnung_ == satz) return;
    stand_ = stand;
    ablehnung_ = satz;
    emit standChanged();
}

bool Feedbackentwurf::leer() const { return text_.trimmed().isEmpty(); }

bool Feedbackentwurf::mailFalsch(const QString& mail) {
    const QString m = mail.trimmed();
    if (m.isEmpty()) return false;
    static const QRegularExpression muster(
        QRegularExpression::anchoredPattern(QStringLiteral("[^\\s@]+@[^\\s@]+\\.[^\\s@]+")),
        QRegularExpression::UseUnicodePropertiesOption);
    return !muster.match(m).hasMatch();
}

bool Feedbackentwurf::mailFalsch() const { return mailFalsch(mail_); }

bool Feedbackentwurf::mitMail() const { return !mail_.trimmed().isEmpty(); }

Feedbackpost Feedbackentwurf::post() const {
    Feedbackpost p;
    p.kennung = kennung_;
    p.art = art_;
    p.text = getrimmt(text_);
    const QString m = getrimmt(mail_);
    if (!m.isEmpty()) p.mail = m;
    p.kontext = Feedbackkontext::jetzt(ort_, spur_, mitFehler_ ? fehlermeldung_ : std::nullopt);
    return p;
}

QStringList Feedbackentwurf::mitgehendes() const {
    QStringList zeilen = Feedbackkontext::jetzt(ort_, spur_, mitFehler_ ? fehlermeldung_ : std::nullopt).zeilen();
    if (!spur_.isEmpty()) {
        zeilen << QStringLiteral("Letzte Schritte:");
        zeilen << spur_;
    }
    return zeilen;
}

void Feedbackentwurf::sende() {
    if (leer() || mailFalsch() || stand_ == QLatin1String("sendet")) return;
    setzeStand(QStringLiteral("sendet"));
    QPointer<Feedbackentwurf> selbst(this);
    Feedbackversand::sende(post(), [selbst](Feedbackergebnis e) {
        if (!selbst) return;
        switch (e.fall) {
        case Feedbackergebnis::Fall::angekommen: selbst->setzeStand(QStringLiteral("angekommen")); break;
        case Feedbackergebnis::Fall::wartet: selbst->setzeStand(QStringLiteral("wartet")); break;
        case Feedbackergebnis::Fall::abgelehnt: selbst->setzeStand(QStringLiteral("abgelehnt"), e.satz); break;
        }
    });
}

// ---- The holder

Feedback& Feedback::gemeinsam() {
    static Feedback* f = new Feedback();
    return *f;
}

Feedback* Feedback::create(QQmlEngine*, QJSEngine*) {
    Feedback* f = &gemeinsam();
    QJSEngine::setObjectOwnership(f, QJSEngine::CppOwnership);
    return f;
}

Feedbackentwurf* Feedback::neuerEntwurf(const QString& ort) {
    // A send under way keeps its own hold on the post; the old draft goes.
    if (entwurf_) entwurf_->deleteLater();
    entwurf_ = new Feedbackentwurf(ort, this);
    QJSEngine::setObjectOwnership(entwurf_, QJSEngine::CppOwnership);
    emit entwurfChanged();
    return entwurf_;
}

void Feedback::oeffne(QObject* fensterstand) {
    auto* stand = qobject_cast<Fensterstand*>(fensterstand);
    if (!stand) return;
    // The draft is made before the sheet shows, so that its trail ends
    // before the step of presenting it.
    neuerEntwurf(stand->ort().beschreibung());
    stand->zeigeBlatt(QStringLiteral("feedback"));
}
