#include "Huelle/Blaetter/Neuprojekt.hpp"

#include "Dienste/Probehaken.hpp"
#include "Dienste/Vorgaben.hpp"

#include "LesewerftKern/KI/KIStellung.hpp"
#include "LesewerftKern/Quellen/Suchdienste.hpp"

#include <QQmlEngine>

using namespace LesewerftKern;

Neuprojekt* Neuprojekt::create(QQmlEngine*, QJSEngine*) {
    auto* n = new Neuprojekt;
    QQmlEngine::setObjectOwnership(n, QQmlEngine::JavaScriptOwnership);
    return n;
}

const QStringList& Neuprojekt::typen() {
    static const QStringList liste{
        QStringLiteral("Hausarbeit"),   QStringLiteral("Facharbeit"),  QStringLiteral("Exposé"),
        QStringLiteral("Bachelorarbeit"), QStringLiteral("Masterarbeit"), QStringLiteral("Fachartikel"),
        QStringLiteral("Artikel"),      QStringLiteral("Stellungnahme"), QStringLiteral("Themenfeld")};
    return liste;
}

QVariantList Neuprojekt::werkstaetten() const {
    QVariantList liste;
    for (Werkstatt w : Werkstaetten::allCases)
        liste.append(QVariantMap{{QStringLiteral("wert"), Werkstaetten::rawValue(w)},
                                 {QStringLiteral("titel"), Werkstaetten::titel(w)}});
    return liste;
}

QVariantList Neuprojekt::fachgebiete() const {
    QVariantList liste;
    for (const auto& f : Fachgebiete::alle())
        liste.append(QVariantMap{{QStringLiteral("wert"), QString::fromStdString(f.kennung)},
                                 {QStringLiteral("titel"), QString::fromStdString(f.name)}});
    return liste;
}

QVariantList Neuprojekt::kiRegeln() const {
    QVariantList liste;
    for (KIRegel::Fall f : KIRegel::allCases)
        liste.append(QVariantMap{{QStringLiteral("wert"), KIRegel(f).rawValue()}, {QStringLiteral("titel"), KIRegel(f).titel()}});
    return liste;
}

std::optional<QString> Neuprojekt::nimmProbeart() {
    static std::optional<QString> beimStart = [] {
        std::optional<QString> art;
        if (Probehaken::aktiv()) {
            const auto wert = Vorgaben::roh(QStringLiteral("projektart"));
            if (wert) art = wert->toString();
        }
        return art;
    }();
    static const bool imBlatt =
        Probehaken::aktiv() && Vorgaben::text(QStringLiteral("blatt"), QString()) == QLatin1String("neuesProjekt");
    if (!imBlatt || !beimStart || !typen().contains(*beimStart)) return std::nullopt;
    const QString art = *beimStart;
    beimStart.reset();
    return art;
}

QVariantMap Neuprojekt::anfangswerte() const {
    QString typ = Vorgaben::text(QStringLiteral("neuProjektArt"), typen().first());
    if (!typen().contains(typ)) typ = typen().first();
    if (const auto probe = nimmProbeart()) typ = *probe;
    const QString regel = Vorgaben::text(QStringLiteral("neuProjektKIRegel"), QStringLiteral("keine"));
    return {{QStringLiteral("typ"), typ},
            {QStringLiteral("stil"), Vorgaben::text(QStringLiteral("neuProjektStil"), QStringLiteral("apa"))},
            {QStringLiteral("kiRegel"),
             (regel == QLatin1String("erlaubt") || regel == QLatin1String("lernziel")) ? regel : QStringLiteral("keine")},
            {QStringLiteral("fach"), Vorgaben::neuFach()}};
}

QStringList Neuprojekt::vorbelegung(const QString& typ) const {
    const std::set<Werkstatt> menge = Werkstaetten::vorbelegung(typ);
    QStringList liste;
    for (Werkstatt w : Werkstaetten::allCases)
        if (menge.count(w)) liste.append(Werkstaetten::rawValue(w));
    return liste;
}

QDateTime Neuprojekt::abgabevorschlag(const QDateTime& jetzt) {
    // QDate::addMonths keeps the day where it exists and otherwise takes the
    // last day of the target month; the time of day stays.
    QDateTime vorschlag = jetzt;
    vorschlag.setDate(jetzt.date().addMonths(3));
    return vorschlag.isValid() ? vorschlag : jetzt;
}

QDateTime Neuprojekt::abgabevorschlag() const { return abgabevorschlag(QDateTime::currentDateTime()); }

bool Neuprojekt::anlegbar(const QString& titel, bool mitDokument, const QString& typ) const {
    return !titel.trimmed().isEmpty() || (mitDokument && typ != Projekt::themenfeld);
}

QVariantMap Neuprojekt::entwurf(const QVariantMap& felder) const {
    const QString typ = felder.value(QStringLiteral("typ")).toString();
    const bool themenfeld = typ == Projekt::themenfeld;
    QVariant abgabe;
    const QVariant gewaehlt = felder.value(QStringLiteral("abgabe"));
    if (!themenfeld && gewaehlt.isValid() && !gewaehlt.isNull() && gewaehlt.toDateTime().isValid())
        abgabe = gewaehlt.toDateTime();
    QStringList werkstaetten;
    const QVariant angehakt = felder.value(QStringLiteral("werkstaetten"));
    if (angehakt.isValid() && !angehakt.isNull()) {
        const QStringList roh = angehakt.toStringList();
        for (Werkstatt w : Werkstaetten::allCases)
            if (w == Werkstatt::uebersicht || roh.contains(Werkstaetten::rawValue(w)))
                werkstaetten.append(Werkstaetten::rawValue(w));
    } else {
        werkstaetten = vorbelegung(typ);
    }
    const QString regel = felder.value(QStringLiteral("kiRegel")).toString();
    return {{QStringLiteral("titel"), felder.value(QStringLiteral("titel")).toString().trimmed()},
            {QStringLiteral("typ"), typ},
            {QStringLiteral("frage"), felder.value(QStringLiteral("frage")).toString().trimmed()},
            {QStringLiteral("hochschule"), QVariant()},
            {QStringLiteral("zitierstil"), felder.value(QStringLiteral("stil")).toString()},
            {QStringLiteral("abgabe"), abgabe},
            {QStringLiteral("kiRegel"), themenfeld ? QStringLiteral("keine") : regel},
            {QStringLiteral("werkstaetten"), werkstaetten},
            {QStringLiteral("fach"), felder.value(QStringLiteral("fach")).toString()}};
}

Projektentwurf Neuprojekt::alsEntwurf(const QVariantMap& entwurf) {
    Projektentwurf e;
    e.titel = entwurf.value(QStringLiteral("titel")).toString();
    e.typ = entwurf.value(QStringLiteral("typ")).toString();
    e.frage = entwurf.value(QStringLiteral("frage")).toString();
    const QVariant hochschule = entwurf.value(QStringLiteral("hochschule"));
    if (hochschule.isValid() && !hochschule.isNull()) e.hochschule = hochschule.toString();
    e.zitierstil = entwurf.value(QStringLiteral("zitierstil")).toString();
    const QVariant abgabe = entwurf.value(QStringLiteral("abgabe"));
    if (abgabe.isValid() && !abgabe.isNull() && abgabe.toDateTime().isValid()) e.abgabe = abgabe.toDateTime();
    e.kiRegel = entwurf.value(QStringLiteral("kiRegel")).toString();
    for (const QString& roh : entwurf.value(QStringLiteral("werkstaetten")).toStringList())
        if (const auto w = Werkstaetten::ausRawValue(roh)) e.werkstaetten.insert(*w);
    const QVariant fach = entwurf.value(QStringLiteral("fach"));
    if (fach.isValid() && !fach.isNull()) e.fach = fach.toString();
    return e;
}
