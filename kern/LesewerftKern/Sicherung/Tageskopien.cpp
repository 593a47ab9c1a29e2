#include "LesewerftKern/Sicherung/Tageskopien.hpp"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace LesewerftKern::Sicherung {

namespace {
const QString kVorn = QStringLiteral("bibliothek-");
const QString kHinten = QStringLiteral(".sqlite");
}  // namespace

const QStringList& ordnerteile() {
    static const QStringList teile{QStringLiteral("Anhaenge"), QStringLiteral("Stile"), QStringLiteral("Boegen"),
                                   QStringLiteral("Abbildungen"), QStringLiteral("Aufnahmen")};
    return teile;
}

QString tageskopiename(const QDate& tag) { return kVorn + tag.toString(Qt::ISODate) + kHinten; }

QString sicherungsordner(const QString& datenbank) {
    return QDir(QFileInfo(datenbank).absolutePath()).filePath(QStringLiteral("Sicherungen"));
}

std::vector<Tageskopie> tageskopien(const QString& ordner) {
    std::vector<Tageskopie> liste;
    const QDir dir(ordner);
    if (!dir.exists()) return liste;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        if (!name.startsWith(kVorn) || !name.endsWith(kHinten)) continue;
        const QString mitte = name.mid(kVorn.size(), name.size() - kVorn.size() - kHinten.size());
        // Exactly a calendar day: "yyyy-MM-dd" and nothing else.
        if (mitte.size() != 10) continue;
        const QDate tag = QDate::fromString(mitte, QStringLiteral("yyyy-MM-dd"));
        if (!tag.isValid()) continue;
        liste.push_back({dir.filePath(name), tag});
    }
    std::stable_sort(liste.begin(), liste.end(), [](const Tageskopie& a, const Tageskopie& b) { return a.tag > b.tag; });
    return liste;
}

std::optional<Tageskopie> juengsteTageskopie(const QString& datenbank) {
    auto liste = tageskopien(sicherungsordner(datenbank));
    if (liste.empty()) return std::nullopt;
    return liste.front();
}

}  // namespace LesewerftKern::Sicherung
