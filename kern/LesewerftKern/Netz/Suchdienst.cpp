#include "LesewerftKern/Netz/Suchdienst.hpp"

#include <QHash>
#include <QStringList>

#include <stdexcept>

namespace LesewerftKern {

namespace {

struct Katalog {
    std::vector<Rechenkern::Datenbankangabe> datenbanken;
    QHash<QString, std::size_t> stelle;
    QList<Suchdienst> abrufbar;
};

const Katalog& katalog() {
    static const Katalog k = [] {
        Katalog k;
        try {
            k.datenbanken = Rechenkern::verbundKatalog();
        } catch (const std::exception&) {
            // A kernel that cannot name its catalogue gives no services.
        }
        for (std::size_t i = 0; i < k.datenbanken.size(); ++i) {
            const QString kennung = QString::fromStdString(k.datenbanken[i].kennung);
            k.stelle.insert(kennung, i);
            if (k.datenbanken[i].abrufbar) k.abrufbar.append(Suchdienst{kennung});
        }
        return k;
    }();
    return k;
}

}  // namespace

std::optional<Suchdienst> Suchdienst::aus(const QString& kennung) {
    const auto& k = katalog();
    const auto it = k.stelle.constFind(kennung);
    if (it == k.stelle.constEnd() || !k.datenbanken[*it].abrufbar) return std::nullopt;
    return Suchdienst{kennung};
}

const Suchdienst& Suchdienst::pubmed() {
    static const Suchdienst d{QStringLiteral("pubmed")};
    return d;
}

const Suchdienst& Suchdienst::openalex() {
    static const Suchdienst d{QStringLiteral("openalex")};
    return d;
}

const std::vector<Rechenkern::Datenbankangabe>& Suchdienst::datenbanken() { return katalog().datenbanken; }

const QList<Suchdienst>& Suchdienst::allCases() { return katalog().abrufbar; }

QString Suchdienst::name(const QString& kennung) {
    const auto& k = katalog();
    const auto it = k.stelle.constFind(kennung);
    if (it == k.stelle.constEnd()) return kennung;
    return QString::fromStdString(k.datenbanken[*it].name);
}

QList<Suchdienst> Suchdienst::gewaehlt(const QString& text) {
    const QStringList teile = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<Suchdienst> r;
    for (const Suchdienst& d : allCases())
        if (teile.contains(d.rawValue)) r.append(d);
    return r;
}

QList<Suchdienst> Suchdienst::umgeschaltet(const QList<Suchdienst>& gewaehlt, const Suchdienst& dienst, bool an) {
    QList<Suchdienst> r;
    for (const Suchdienst& d : allCases())
        if (d == dienst ? an : gewaehlt.contains(d)) r.append(d);
    return r;
}

QString Suchdienst::gespeichert(const QList<Suchdienst>& dienste) {
    QStringList t;
    for (const Suchdienst& d : dienste) t.append(d.rawValue);
    return t.join(QLatin1Char(','));
}

const Rechenkern::Datenbankangabe& Suchdienst::angabe() const {
    const auto& k = katalog();
    const auto it = k.stelle.constFind(rawValue);
    if (it == k.stelle.constEnd()) throw std::logic_error("search service outside the catalogue: " + rawValue.toStdString());
    return k.datenbanken[*it];
}

QString Suchdienst::titel() const { return QString::fromStdString(angabe().name); }
QString Suchdienst::kurz() const { return QString::fromStdString(angabe().kurz); }

QList<Suchdienst> dienste(const Rechenkern::Fachgebiet& fach) {
    QStringList an;
    for (const auto& k : fach.an) an.append(QString::fromStdString(k));
    return Suchdienst::gewaehlt(an.join(QLatin1Char(',')));
}

std::optional<Rechenkern::Fachgebiet> fachgebietZu(const QString& kennung) {
    static const std::vector<Rechenkern::Fachgebiet> alle = [] {
        try {
            return Rechenkern::verbundFaecher();
        } catch (const std::exception&) {
            return std::vector<Rechenkern::Fachgebiet>{};
        }
    }();
    for (const auto& f : alle)
        if (QString::fromStdString(f.kennung) == kennung) return f;
    return std::nullopt;
}

}  // namespace LesewerftKern
