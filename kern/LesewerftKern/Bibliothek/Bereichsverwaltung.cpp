// The sections of a project: listing, creating, the special sections made on
// demand, naming, closing, deleting and restoring, with the one name rule.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Schlagwoerter/Schlagwoerter.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"


namespace LesewerftKern {

namespace {

// "Material" names the set-aside group in the sheet list; a section of that
// name could not be told apart from it.
const QStringList kVorbehalten = {QStringLiteral("Material")};

// The cleaned name, when it is not empty, not reserved and borne by no live
// section of the project other than `ausser`.
QString gueltigerName(Verbindung& v, const QString& projekt, const QString& name,
                      const std::optional<QString>& ausser) {
    const QString sauber = bereinigt(name);
    if (sauber.isEmpty()) throw LeererName();
    QStringList vergeben = kVorbehalten;
    {
        auto a = v.anweisung("SELECT name FROM bereich WHERE projekt_id = ? AND geloescht IS NULL AND id IS NOT ?");
        a.mit(projekt, ausser);
        while (a.schritt()) vergeben.push_back(a.text(0));
    }
    for (const QString& n : vergeben)
        if (deutschVergleich(sauber, n) == 0) throw BereichGibtEs();
    return sauber;
}

std::optional<Bereich> bereichMit(Verbindung& v, const QString& id) {
    auto a = v.anweisung("SELECT * FROM bereich WHERE id = ?");
    a.mit(id);
    if (!a.schritt()) return std::nullopt;
    return Bereich::ausZeile(a);
}

// Ranks are never reused, so that one above every section ever made, those
// in the trash included.
std::int64_t naechsterRang(Verbindung& v, const QString& projekt) {
    return v.ganzzahl("SELECT MAX(rang) + 1 FROM bereich WHERE projekt_id = ?", projekt).value_or(0);
}

Bereich neuerBereich(const QString& id, const QString& projekt, const QString& name, std::int64_t rang,
                     const QDateTime& jetzt) {
    Bereich b;
    b.id = id;
    b.projektId = projekt;
    b.name = name;
    b.rang = rang;
    b.erstellt = jetzt;
    return b;
}

}  // namespace

std::vector<Bereich> Bibliothek::bereiche(const QString& projekt) {
    return lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT * FROM bereich WHERE projekt_id = ? AND geloescht IS NULL "
                             "ORDER BY arbeit DESC, rang");
        a.mit(projekt);
        std::vector<Bereich> liste;
        while (a.schritt()) liste.push_back(Bereich::ausZeile(a));
        return liste;
    });
}

Bereich Bibliothek::arbeit(const QString& projekt) {
    return lies([&](Verbindung& v) {
        auto b = bereichMit(v, arbeitsbereich(projekt));
        if (!b) throw NichtGefunden(Bereich::databaseTableName);
        return *b;
    });
}

Bereich Bibliothek::legeBereichAn(const QString& projekt, const QString& name, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) {
        const std::int64_t rang = naechsterRang(v, projekt);
        const QString id = neueKennung();
        const Bereich b = neuerBereich(id, projekt, gueltigerName(v, projekt, name, std::nullopt), rang, jetzt);
        b.fuegeEin(v);
        return b;
    });
}

QString Bibliothek::sonderbereich(const QString& projekt, const QString& id, const QString& name,
                                  const QString& sonst, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) {
        if (auto b = bereichMit(v, id)) {
            // Back from the trash under its old name: the documents that
            // fill it know it by its id, not by its name.
            if (b->geloescht) {
                b->geloescht.reset();
                b->aktualisiere(v);
            }
            return id;
        }
        const std::int64_t rang = naechsterRang(v, projekt);
        QString gewaehlt;
        try {
            gewaehlt = gueltigerName(v, projekt, name, std::nullopt);
        } catch (const LeererName&) {
            gewaehlt = sonst;
        } catch (const BereichGibtEs&) {
            gewaehlt = sonst;
        }
        neuerBereich(id, projekt, gewaehlt, rang, jetzt).fuegeEin(v);
        return id;
    });
}

QString Bibliothek::studienplan(const QString& projekt, const QDateTime& jetzt) {
    return sonderbereich(projekt, studienplanbereich(projekt), QStringLiteral("Studienplan"),
                         QStringLiteral("Plan der Studie"), jetzt);
}

void Bibliothek::benenne(const QString& bereich, const QString& name) {
    schreibe([&](Verbindung& v) {
        const auto b = bereichMit(v, bereich);
        if (!b) return;
        const QString sauber = gueltigerName(v, b->projektId, name, b->id);
        v.fuehreAus("UPDATE bereich SET name = ? WHERE id = ?", sauber, bereich);
    });
}

void Bibliothek::schliesseAb(const QString& bereich, bool abgeschlossen) {
    schreibe([&](Verbindung& v) {
        const auto b = bereichMit(v, bereich);
        if (!b) return;
        if (b->arbeit) throw ArbeitBleibt();
        v.fuehreAus("UPDATE bereich SET abgeschlossen = ? WHERE id = ?", abgeschlossen, bereich);
    });
}

void Bibliothek::loescheBereich(const QString& bereich, const QDateTime& jetzt) {
    schreibe([&](Verbindung& v) {
        const auto b = bereichMit(v, bereich);
        if (!b) return;
        if (b->arbeit) throw ArbeitBleibt();
        if (v.ganzzahl("SELECT EXISTS (SELECT 1 FROM textblatt WHERE bereich_id = ? AND geloescht IS NULL)", bereich)
                .value_or(0) != 0)
            throw BereichNichtLeer();
        // Its sheets in the trash keep pointing at it, so that taking one
        // back brings the section back too.
        v.fuehreAus("UPDATE bereich SET geloescht = ? WHERE id = ? AND geloescht IS NULL", jetzt, bereich);
    });
}

void Bibliothek::stelleBereichWiederHer(const QString& bereich) {
    schreibe([&](Verbindung& v) {
        const auto b = bereichMit(v, bereich);
        if (!b || !b->geloescht) return;
        // Another live section may have taken the name meanwhile: then the
        // section stays in the trash until one of them is named anew.
        gueltigerName(v, b->projektId, b->name, b->id);
        v.fuehreAus("UPDATE bereich SET geloescht = NULL WHERE id = ?", bereich);
    });
}

}  // namespace LesewerftKern
