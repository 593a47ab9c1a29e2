#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Bibliothek/Studienlesen.hpp"

namespace LesewerftKern {

namespace {

QString codebuchText(Verbindung& v, const QString& projekt, const std::optional<QString>& nur) {
    const Kodierzahlen zahlen = studienlesen::kodierzahlen(v, projekt, nur);
    QStringList eintraege;
    for (const Kategorie& k : studienlesen::kategorien(v, projekt)) {
        QStringList bloecke{(k.ober ? QStringLiteral("## ") : QStringLiteral("# ")) + k.name};
        const QString definition = k.definition.trimmed();
        if (!definition.isEmpty()) bloecke << QStringLiteral("**Definition:** ") + definition;
        const QString regel = k.regel.trimmed();
        if (!regel.isEmpty()) bloecke << QStringLiteral("**Kodierregel:** ") + regel;
        std::vector<Kodierstelle> anker;
        for (const Kodierstelle& s : studienlesen::fundstellen(studienlesen::kodierstellen(v, k.id), nur))
            if (s.anker) anker.push_back(s);
        if (!anker.empty()) {
            bloecke << (anker.size() > 1 ? QStringLiteral("**Ankerbeispiele:**") : QStringLiteral("**Ankerbeispiel:**"));
            for (const Kodierstelle& s : anker)
                bloecke << QStringLiteral("> \u201E") + s.text + QStringLiteral("\u201C ") + s.beleg();
        }
        std::int64_t stellen = 0, interviews = 0;
        if (const auto it = zahlen.find(k.id); it != zahlen.end())
            for (std::int64_t n : *it) {
                stellen += n;
                ++interviews;
            }
        bloecke << QStringLiteral("*") +
                       (k.induktiv ? QStringLiteral("Induktiv gebildet") : QStringLiteral("Deduktiv gebildet")) +
                       QStringLiteral("; ") +
                       (stellen == 1 ? QStringLiteral("1 Stelle") : QString::number(stellen) + QStringLiteral(" Stellen")) +
                       QStringLiteral(" in ") +
                       (interviews == 1 ? QStringLiteral("1 Interview")
                                        : QString::number(interviews) + QStringLiteral(" Interviews")) +
                       QStringLiteral(".*");
        eintraege << bloecke.join(QStringLiteral("\n\n"));
    }
    return eintraege.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

}  // namespace

QString Bibliothek::codebuch(const QString& projekt, const std::optional<QString>& nur) {
    return lies([&](Verbindung& v) { return codebuchText(v, projekt, nur); });
}

Arbeitsausgabe Bibliothek::codebuchausgabe(const QString& projekt, const QString& stilCsl,
                                           const std::optional<QString>& nur, const QDateTime& jetzt) {
    return lies([&](Verbindung& v) {
        const auto p = studienlesen::projekt(v, projekt);
        std::vector<Textblatt> blaetter{studienlesen::studienblatt(QStringLiteral("codebuch"), projekt, 0,
                                                                   codebuchText(v, projekt, nur), false, jetzt)};
        return studienlesen::studienausgabe(QStringLiteral("Codebuch: ") + (p ? p->titel : QString()),
                                            std::move(blaetter), stilCsl, p, true);
    });
}

}  // namespace LesewerftKern
