#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Bibliothek/Studienlesen.hpp"
#include "LesewerftKern/Studie/Transkripttext.hpp"

#include <QLocale>
#include <QTimeZone>

namespace LesewerftKern {

namespace {

QString transkriptMarkdown(Verbindung& v, const QString& id) {
    const auto i = studienlesen::interview(v, id);
    if (!i) return {};
    QStringList bloecke{QStringLiteral("# Transkript ") + i->kuerzel};
    QStringList fakten;
    if (i->datum)
        fakten << QStringLiteral("am ") + QLocale(QLocale::German, QLocale::Germany)
                                               .toString(i->datum->toTimeZone(QTimeZone::systemTimeZone()).date(),
                                                         QStringLiteral("d. MMMM yyyy"));
    if (i->dauerMs && *i->dauerMs >= 60000) fakten << QString::number(*i->dauerMs / 60000) + QStringLiteral(" Minuten");
    if (!fakten.isEmpty()) bloecke << QStringLiteral("Interview ") + fakten.join(QStringLiteral(", ")) + QLatin1Char('.');
    int nummer = 0;
    for (const Interviewabsatz& a : studienlesen::absaetze(v, id)) {
        QString zeile = QStringLiteral("**") + QString::number(++nummer) + QStringLiteral("**") + QChar(0x2003);
        if (!a.sprecher.isEmpty()) zeile += a.sprecher + QStringLiteral(": ");
        zeile += a.text;
        if (a.vonMs) zeile += QStringLiteral(" *(") + zeitmarke(*a.vonMs) + QStringLiteral(")*");
        bloecke << zeile;
    }
    return bloecke.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

}  // namespace

QString Bibliothek::transkript(const QString& interview) {
    return lies([&](Verbindung& v) { return transkriptMarkdown(v, interview); });
}

Arbeitsausgabe Bibliothek::transkriptausgabe(const QString& projekt, const QStringList& interviews,
                                             const QString& stilCsl, const QDateTime& jetzt) {
    return lies([&](Verbindung& v) {
        const auto p = studienlesen::projekt(v, projekt);
        std::vector<Textblatt> blaetter;
        for (const QString& id : interviews) {
            if (v.ganzzahl("SELECT 1 FROM interview_absatz WHERE interview_id = ? LIMIT 1", id).value_or(0) == 0)
                continue;
            blaetter.push_back(studienlesen::studienblatt(id, projekt, std::int64_t(blaetter.size()),
                                                          transkriptMarkdown(v, id), true, jetzt));
        }
        return studienlesen::studienausgabe(QStringLiteral("Transkripte: ") + (p ? p->titel : QString()),
                                            std::move(blaetter), stilCsl, p, false);
    });
}

}  // namespace LesewerftKern
