#include "LesewerftKern/Netz/Netz.hpp"

#include <QSettings>
#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace LesewerftKern {

using namespace std::chrono_literals;

namespace {

std::uint16_t klemme(int status) { return static_cast<std::uint16_t>(std::clamp(status, 0, 65535)); }

}  // namespace

// ---- Budget book

Rechenkern::Budget Budgetbuch::gespeichertOhneSchloss() {
    Rechenkern::Budget b;
    b.tag = ablage_.value(QStringLiteral("openalexTag")).toString().toStdString();
    const qint64 mikro = ablage_.value(QStringLiteral("openalexMikro")).toLongLong();
    b.verbrauchtMikro = mikro < 1 ? 0 : static_cast<std::uint64_t>(mikro);
    return b;
}

void Budgetbuch::speichereOhneSchloss(const Rechenkern::Budget& b) {
    const std::uint64_t grenze = static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());
    ablage_.setValue(QStringLiteral("openalexTag"), QString::fromStdString(b.tag));
    ablage_.setValue(QStringLiteral("openalexMikro"), static_cast<qint64>(std::min(b.verbrauchtMikro, grenze)));
}

Rechenkern::Budget Budgetbuch::heute(const QDateTime& jetzt, bool mitSchluessel) {
    std::lock_guard<std::mutex> g(schloss_);
    return Rechenkern::budgetHeute(gespeichertOhneSchloss(), jetzt.toSecsSinceEpoch(), mitSchluessel);
}

void Budgetbuch::verbuche(std::uint64_t mikro, const QDateTime& jetzt) {
    std::lock_guard<std::mutex> g(schloss_);
    Rechenkern::Budget b = Rechenkern::budgetHeute(gespeichertOhneSchloss(), jetzt.toSecsSinceEpoch(), false);
    const std::uint64_t summe = b.verbrauchtMikro > std::numeric_limits<std::uint64_t>::max() - mikro
                                    ? std::numeric_limits<std::uint64_t>::max()
                                    : b.verbrauchtMikro + mikro;
    b.verbrauchtMikro = summe;
    speichereOhneSchloss(b);
}

void Budgetbuch::erschoepft(const QDateTime& jetzt, bool mitSchluessel) {
    std::lock_guard<std::mutex> g(schloss_);
    Rechenkern::Budget b = Rechenkern::budgetHeute(gespeichertOhneSchloss(), jetzt.toSecsSinceEpoch(), mitSchluessel);
    b.verbrauchtMikro = b.grenzeMikro;
    speichereOhneSchloss(b);
}

QString Budgetbuch::satz(const QDateTime& jetzt, bool mitSchluessel) {
    const Rechenkern::Budget b = heute(jetzt, mitSchluessel);
    return QString::fromStdString(Rechenkern::budgetSatz(b, jetzt.toSecsSinceEpoch(), ortsversatz(jetzt), mitSchluessel));
}

std::int32_t ortsversatz(const QDateTime& jetzt) {
    const qint64 naechster = Rechenkern::naechsterTag(jetzt.toSecsSinceEpoch());
    return QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::fromSecsSinceEpoch(naechster, QTimeZone::utc()));
}

// ---- One OpenAlex run

BudgetReichtNicht Openalexlauf::reichtNicht(std::uint64_t mikro) const {
    const bool mitSchluessel = netz.openalexSchluessel.has_value();
    const qint64 t = jetzt.toSecsSinceEpoch();
    const std::int32_t versatz = ortsversatz(jetzt);
    Rechenkern::Budget b;
    if (netz.budget) b = netz.budget->heute(jetzt, mitSchluessel);
    return BudgetReichtNicht(QString::fromStdString(Rechenkern::reichtNichtSatz(b, mikro, t, versatz, mitSchluessel)),
                             QString::fromStdString(Rechenkern::reichtNichtKurz(t, versatz)));
}

Rechenkern::OpenalexSeite Openalexlauf::hole(const Rechenkern::OpenalexAnfrage& anfrage, std::uint64_t ganz) const {
    const bool mitSchluessel = netz.openalexSchluessel.has_value();
    if (netz.budget && ganz != 0) {
        const Rechenkern::Budget b = netz.budget->heute(jetzt, mitSchluessel);
        const std::uint64_t rest = b.grenzeMikro - std::min(b.verbrauchtMikro, b.grenzeMikro);
        if (rest < ganz) throw reichtNicht(ganz);
    }
    const QString adresse = QString::fromStdString(anfrage.adresse);
    const Abrufantwort a = netz.openalexTakt->abruf([&] { return netz.abrufer.antwort(adresse); });
    switch (a.art) {
        case Abrufantwort::Art::text:
            if (netz.budget) netz.budget->verbuche(anfrage.kostenMikro, jetzt);
            return Rechenkern::liesOpenalex(a.koerper.toStdString());
        case Abrufantwort::Art::zuViele:
            if (Rechenkern::openalexBudgetVerbraucht(a.koerper.toStdString())) {
                if (netz.budget) netz.budget->erschoepft(jetzt, mitSchluessel);
                throw reichtNicht(anfrage.kostenMikro);
            }
            throw ZuVieleAnfragen(QString::fromStdString(Rechenkern::zuVieleAnfragenSatz()));
        case Abrufantwort::Art::status:
            break;
    }
    if (const auto satz = Rechenkern::openalexSchluesselAbgelehnt(klemme(a.code), a.koerper.toStdString(), mitSchluessel))
        throw Abruffehler(Abruffehler::SchluesselAbgelehnt{QString::fromStdString(*satz)});
    throw Abruffehler(Abruffehler::Dienststoerung{a.code});
}

// ---- Service layer

const QHash<Suchdienst, std::shared_ptr<Takt>>& Netz::verbundtakte() {
    static const QHash<Suchdienst, std::shared_ptr<Takt>> takte = [] {
        QHash<Suchdienst, std::shared_ptr<Takt>> t;
        for (const Suchdienst& d : Suchdienst::allCases())
            t.insert(d, std::make_shared<Takt>(std::chrono::milliseconds(d.angabe().abstandMs)));
        return t;
    }();
    return takte;
}

QSet<Suchdienst> Netz::nieGefragt(QSettings& ablage) {
    const QList<Suchdienst> d = Suchdienst::gewaehlt(ablage.value(nieSchluessel()).toString());
    return QSet<Suchdienst>(d.begin(), d.end());
}

Takt::Dauer pubmedAbstand(const std::optional<QString>& schluessel) { return schluessel ? Takt::Dauer(110ms) : ohneSchluesselAbstand; }

QString pubmedText(const QString& adresse, const Netz& netz) {
    // A request without a key keeps the keyless pace on the shared pacer.
    const Abrufantwort a =
        netz.pubmedTakt->abruf([&] { return netz.abrufer.antwort(adresse); }, pubmedAbstand(netz.pubmedSchluessel));
    switch (a.art) {
        case Abrufantwort::Art::text:
            return a.koerper;
        case Abrufantwort::Art::zuViele:
            throw Abruffehler(Abruffehler::Dienststoerung{429});
        case Abrufantwort::Art::status:
            break;
    }
    if (const auto satz = Rechenkern::pubmedSchluesselAbgelehnt(klemme(a.code), a.koerper.toStdString(),
                                                                netz.pubmedSchluessel.has_value()))
        throw Abruffehler(Abruffehler::SchluesselAbgelehnt{QString::fromStdString(*satz)});
    throw Abruffehler(Abruffehler::Dienststoerung{a.code});
}

// ---- Process-wide objects

namespace Netzgrundlage {

namespace {
std::mutex& sitzungsschloss() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Sitzung>& probesitzung() {
    static std::shared_ptr<Sitzung> s;
    return s;
}
}  // namespace

void setzeSitzung(std::shared_ptr<Sitzung> sitzung) {
    std::lock_guard<std::mutex> g(sitzungsschloss());
    probesitzung() = std::move(sitzung);
}

std::shared_ptr<Takt> pubmedTakt() {
    static const std::shared_ptr<Takt> t = std::make_shared<Takt>(350ms);
    return t;
}

std::shared_ptr<Takt> openalexTakt() {
    static const std::shared_ptr<Takt> t = std::make_shared<Takt>(350ms);
    return t;
}

std::shared_ptr<Takt> takt() {
    static const std::shared_ptr<Takt> t = std::make_shared<Takt>(350ms);
    return t;
}

Abrufer abrufer() {
    std::shared_ptr<Sitzung> s;
    {
        std::lock_guard<std::mutex> g(sitzungsschloss());
        s = probesitzung();
    }
    return Abrufer{s ? s : Sitzung::ohneCookies(), false, pubmedTakt()};
}

std::shared_ptr<Budgetbuch> budgetbuch() {
    // The settings object lives as long as the book, to the end of the process.
    static QSettings* ablage = new QSettings;
    static const std::shared_ptr<Budgetbuch> b = std::make_shared<Budgetbuch>(*ablage);
    return b;
}

Schluesselkopie& kopie() {
    static Schluesselkopie k;
    return k;
}

Netz netz(const Schluesselleser& lies) {
    const auto pubmedSchluessel = kopie().wert(Suchdienst::pubmed().rawValue, lies);
    const auto openalexSchluessel = kopie().wert(Suchdienst::openalex().rawValue, lies);
    pubmedTakt()->stelle(pubmedAbstand(pubmedSchluessel));
    QSettings ablage;
    return Netz{abrufer(),          pubmedTakt(),           pubmedSchluessel,      openalexTakt(),
                openalexSchluessel, budgetbuch(),           Netz::verbundtakte(),  Netz::nieGefragt(ablage)};
}

}  // namespace Netzgrundlage

}  // namespace LesewerftKern
