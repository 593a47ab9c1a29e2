// The flow of a literature review as PRISMA 2020 counts it: records
// identified per database and through further ways, removed before screening,
// screened, excluded (with their reasons) and included.
//
// The counts are computed from plain rows by `Prismaerfassung`; the library
// (Bibliothek::prismazahlen) only reads the rows and feeds them in, so the
// arithmetic is the same whoever supplies the numbers.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

namespace LesewerftKern {

struct Prismazahlen {
    // One named count: a database, a further way or an exclusion reason
    // (empty name: excluded without a reason).
    struct Posten {
        QString name;
        std::int64_t n = 0;
        bool operator==(const Posten&) const = default;
    };

    QList<Posten> datenbanken;  // in the order of each label's first run
    QList<Posten> weitereWege;  // "Zitationsnetz", "Handsuche", "Graue Literatur", each only above 0
    std::int64_t dubletten = 0;
    std::int64_t ohneTitel = 0;
    std::int64_t entfernt = 0;
    std::int64_t abgewaehlt = 0;
    std::int64_t eingeschlossen = 0;
    std::int64_t ausgeschlossen = 0;
    std::int64_t offen = 0;
    QList<Posten> gruende;  // named reasons by count, then by name; the unnamed one last

    // The counts of the entries together.
    static std::int64_t summe(const QList<Posten>& posten);

    // Records identified: databases and further ways together.
    std::int64_t gefunden() const;
    // Records screened; hits deselected at take-over count as screened and excluded.
    std::int64_t gesichtet() const;
    // Whether identified minus removed equals screened plus still open. It is
    // false when sources came in without a protocol entry (by hand, from a
    // file); the diagram is then not a complete account of the flow.
    bool gehtAuf() const;

    bool operator==(const Prismazahlen&) const = default;
};

// Collects the rows of one project and turns them into its counts.
class Prismaerfassung {
  public:
    // One database run (kinds "suche", "aktualisierung", "von-aussen"), in
    // the order of its time point; `etikett` is the label the search
    // protocol gives it. Runs with the same label add up in one post.
    void lauf(const QString& etikett, std::int64_t treffer, std::int64_t schonDa, std::int64_t dubletten,
              std::int64_t ohneTitel, std::int64_t abgewaehlt);
    // The number of logged merges of duplicate sources of the project.
    void zusammenfuehrungen(std::int64_t anzahl);
    // One source assigned to the project: how it came in (`weg`), whether it
    // counts as grey literature, whether it is deleted, its screening state
    // and exclusion reason. An empty screening state is a row that cannot be
    // read: a database error.
    void zuordnung(const std::optional<QString>& weg, bool grau, bool geloescht, const QString& sichtung,
                   const std::optional<QString>& grund);

    Prismazahlen ergebnis() const;

  private:
    Prismazahlen z_;
    std::int64_t zusammenfuehrungen_ = 0;
    std::int64_t geloescht_ = 0;
    std::int64_t zitationsnetz_ = 0;
    std::int64_t handsuche_ = 0;
    std::int64_t grau_ = 0;
    std::map<QString, std::int64_t> gruende_;
};

}  // namespace LesewerftKern
