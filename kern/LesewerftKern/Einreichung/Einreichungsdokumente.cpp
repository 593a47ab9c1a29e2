#include "LesewerftKern/Einreichung/Einreichungsdokumente.hpp"

#include "LesewerftKern/Blaetter/Bereiche.hpp"

#include <algorithm>

namespace LesewerftKern {

QString Einreichungsdokumente::rawValue(Einreichungsdokument d) {
    return d == Einreichungsdokument::anschreiben ? QStringLiteral("anschreiben") : QStringLiteral("antwort");
}

QString Einreichungsdokumente::titel(Einreichungsdokument d, const QString& sprache) {
    const bool en = sprache == QLatin1String("en");
    if (d == Einreichungsdokument::anschreiben) return en ? QStringLiteral("Cover letter") : QStringLiteral("Anschreiben");
    return en ? QStringLiteral("Response to reviewers") : QStringLiteral("Antwort an die Gutachter:innen");
}

std::vector<Textblatt> nachRang(std::vector<Textblatt> blaetter) {
    std::stable_sort(blaetter.begin(), blaetter.end(),
                     [](const Textblatt& a, const Textblatt& b) { return a.rang < b.rang; });
    return blaetter;
}

std::map<Einreichungsdokument, Textblatt> einreichungsdokumente(const std::vector<Textblatt>& blaetter,
                                                                const QString& projekt) {
    const QString bereich = einreichungsbereich(projekt);
    std::map<Einreichungsdokument, Textblatt> gefunden;
    for (const Textblatt& t : nachRang(blaetter)) {
        if (t.bereichId != bereich || t.geloescht) continue;
        const qsizetype ende = t.markdown.indexOf(QLatin1Char('\n'));
        const QString erste = (ende < 0 ? t.markdown : t.markdown.left(ende)).trimmed();
        for (Einreichungsdokument d : Einreichungsdokumente::allCases) {
            if (erste != QStringLiteral("# ") + Einreichungsdokumente::titel(d, QStringLiteral("de")) &&
                erste != QStringLiteral("# ") + Einreichungsdokumente::titel(d, QStringLiteral("en")))
                continue;
            gefunden.emplace(d, t);  // the first of a kind stays
            break;
        }
    }
    return gefunden;
}

}  // namespace LesewerftKern
