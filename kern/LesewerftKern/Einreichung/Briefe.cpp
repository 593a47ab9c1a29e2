#include "LesewerftKern/Einreichung/Briefe.hpp"

#include <QLocale>
#include <QStringList>

namespace LesewerftKern {

namespace {

bool englischerBrief(const QString& sprache) { return sprache == QLatin1String("en"); }

QString nochOffenPlatzhalter(bool en) { return en ? QStringLiteral("[missing]") : QStringLiteral("[noch offen]"); }

const Autorin* erstesKontakt(const std::vector<const Autorin*>& autoren) {
    for (const Autorin* a : autoren)
        if (a->korrespondenz) return a;
    return nullptr;
}

}  // namespace

QString hoch(long long zahl) {
    static const QString ziffern = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString s;
    for (QChar c : QString::number(zahl))
        if (c.isDigit()) s += ziffern[c.unicode() - '0'];
    return s;
}

QString creditErklaerung(const std::vector<Autorin>& autoren, const QString& sprache) {
    QStringList saetze;
    for (const Autorin& a : autoren) {
        const auto rollen = a.rollenfolge();
        if (a.name.isEmpty() || rollen.empty()) continue;
        QStringList titel;
        for (Autorenrolle r : rollen) titel << Autorenrollen::titel(r, sprache);
        saetze << a.name + QStringLiteral(": ") + titel.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    return saetze.join(QLatin1Char(' '));
}

QString titelseite(const QString& titel, const Einreichung& einreichung, const QString& sprache,
                   const std::optional<int>& woerter) {
    const bool en = englischerBrief(sprache);
    std::vector<const Autorin*> autoren;
    for (const Autorin& a : einreichung.autoren)
        if (!a.name.trimmed().isEmpty()) autoren.push_back(&a);
    QStringList absaetze;
    // 1. Title.
    const QString t = titel.trimmed();
    absaetze << QStringLiteral("# ") + (t.isEmpty() ? (en ? QStringLiteral("[Title]") : QStringLiteral("[Titel]")) : t);
    // 2. Byline.
    QStringList einrichtungen;
    for (const Autorin* a : autoren) {
        const QString e = a->einrichtung.trimmed();
        if (!e.isEmpty() && !einrichtungen.contains(e)) einrichtungen << e;
    }
    QStringList namen;
    for (const Autorin* a : autoren) {
        QString n = a->name.trimmed();
        const QString e = a->einrichtung.trimmed();
        if (einrichtungen.size() >= 2 && !e.isEmpty()) n += hoch(einrichtungen.indexOf(e) + 1);
        namen << n;
    }
    absaetze << (namen.isEmpty() ? (en ? QStringLiteral("[Authors]") : QStringLiteral("[Autor:innen]"))
                                 : namen.join(QStringLiteral(", ")));
    // 3. Affiliations.
    if (einrichtungen.size() == 1)
        absaetze << einrichtungen.first();
    else if (einrichtungen.size() >= 2)
        for (qsizetype i = 0; i < einrichtungen.size(); ++i) absaetze << hoch(i + 1) + QLatin1Char(' ') + einrichtungen[i];
    // 4. ORCID.
    QStringList ids;
    for (const Autorin* a : autoren)
        if (const auto o = orcid(a->orcid)) ids << a->name.trimmed() + QLatin1Char(' ') + orcidAdresse(*o);
    if (!ids.isEmpty()) absaetze << QStringLiteral("ORCID: ") + ids.join(QStringLiteral("; "));
    // 5. Contact.
    if (const Autorin* k = erstesKontakt(autoren)) {
        QStringList teile;
        for (const QString& s : {k->name.trimmed(), k->einrichtung.trimmed(), k->email.trimmed()})
            if (!s.isEmpty()) teile << s;
        absaetze << (en ? QStringLiteral("Corresponding author: ") : QStringLiteral("Korrespondenz: ")) +
                        teile.join(QStringLiteral(", "));
    }
    // 6. Word count.
    if (woerter)
        absaetze << (en ? QStringLiteral("Word count: ") : QStringLiteral("Wörter im Manuskript: ")) +
                        QLocale(en ? QStringLiteral("en_US") : QStringLiteral("de_DE")).toString(*woerter);
    // 7. Contributions.
    absaetze << (en ? QStringLiteral("## Author contributions (CRediT)")
                    : QStringLiteral("## Beiträge der Autor:innen (CRediT)"));
    std::vector<Autorin> benannt;
    for (const Autorin* a : autoren) {
        benannt.push_back(*a);
        benannt.back().name = a->name.trimmed();
    }
    const QString credit = creditErklaerung(benannt, sprache);
    absaetze << (credit.isEmpty() ? nochOffenPlatzhalter(en) : credit);
    // 8. Declarations.
    for (Einreichungserklaerung e : Einreichungserklaerungen::allCases) {
        const QString text = einreichung.erklaerung(e).trimmed();
        if (e == Einreichungserklaerung::dank && text.isEmpty()) continue;
        absaetze << QStringLiteral("## ") + Einreichungserklaerungen::titel(e, sprache);
        absaetze << (text.isEmpty() ? nochOffenPlatzhalter(en) : text);
    }
    return absaetze.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

QString anschreiben(const QString& titel, const Einreichung& einreichung, const QString& sprache,
                    const std::optional<QString>& zeitschrift, const QDate& datum) {
    const bool en = englischerBrief(sprache);
    const Autorin* sender = nullptr;
    for (const Autorin& a : einreichung.autoren)
        if (a.korrespondenz) {
            sender = &a;
            break;
        }
    if (!sender && !einreichung.autoren.empty()) sender = &einreichung.autoren.front();
    const QString name = sender && !sender->name.trimmed().isEmpty() ? sender->name.trimmed() : QStringLiteral("[Name]");
    QStringList block{name};
    if (sender)
        for (const QString& s : {sender->einrichtung.trimmed(), sender->email.trimmed()})
            if (!s.isEmpty()) block << s;
    const bool mehrere = einreichung.autoren.size() > 1;
    const QString t = titel.trimmed().isEmpty() ? (en ? QStringLiteral("[Title]") : QStringLiteral("[Titel]"))
                                                : titel.trimmed();
    const QString z = zeitschrift && !zeitschrift->trimmed().isEmpty()
                          ? zeitschrift->trimmed()
                          : (en ? QStringLiteral("[Journal]") : QStringLiteral("[Zeitschrift]"));
    const QString tag = en ? QLocale(QStringLiteral("en_US")).toString(datum, QStringLiteral("MMMM d, yyyy"))
                           : QLocale(QStringLiteral("de_DE")).toString(datum, QStringLiteral("d. MMMM yyyy"));
    const QString konflikte = einreichung.erklaerung(Einreichungserklaerung::interessen).trimmed();
    const QString konfliktsatz =
        !konflikte.isEmpty() ? konflikte
                             : (en ? QStringLiteral("[Declaration of conflicts of interest]")
                                   : QStringLiteral("[Erklärung zu Interessenkonflikten]"));
    QStringList a;
    if (en) {
        a << QStringLiteral("# Cover letter") << block.join(QLatin1Char('\n')) << tag << QStringLiteral("Dear Editor,");
        a << QStringLiteral("Please find enclosed ") + (mehrere ? QStringLiteral("our") : QStringLiteral("my")) +
                 QStringLiteral(" manuscript entitled “") + t + QStringLiteral("”, which ") +
                 (mehrere ? QStringLiteral("we") : QStringLiteral("I")) +
                 QStringLiteral(" submit for consideration as an original article in ") + z + QLatin1Char('.');
        a << QStringLiteral("[Two or three sentences: what the study asks, what it shows, and why it matters to the "
                            "readers of ") +
                 z + QStringLiteral(".]");
        a << QStringLiteral("This manuscript has not been published elsewhere and is not under consideration by another "
                            "journal.") +
                 (mehrere ? QStringLiteral(" All authors have read and approved the submitted version.") : QString()) +
                 QLatin1Char(' ') + konfliktsatz;
        a << QStringLiteral("Sincerely,") << name + (mehrere ? QStringLiteral("\non behalf of all authors") : QString());
    } else {
        a << QStringLiteral("# Anschreiben") << block.join(QLatin1Char('\n')) << tag
          << QStringLiteral("An die Herausgeber:innen von ") + z << QStringLiteral("Sehr geehrte Herausgeber:innen,");
        a << (mehrere ? QStringLiteral("wir reichen unser Manuskript „") : QStringLiteral("ich reiche mein Manuskript „")) +
                 t + QStringLiteral("“ als Originalarbeit zur Begutachtung in ") + z + QStringLiteral(" ein.");
        a << QStringLiteral("[Zwei, drei Sätze: was die Arbeit fragt, was sie zeigt und warum es die Leser:innen von ") +
                 z + QStringLiteral(" angeht.]");
        a << QStringLiteral("Das Manuskript ist nicht an anderer Stelle veröffentlicht und liegt keiner anderen "
                            "Zeitschrift zur Begutachtung vor.") +
                 (mehrere ? QStringLiteral(" Alle Autor:innen haben die eingereichte Fassung gelesen und stimmen der "
                                           "Einreichung zu.")
                          : QString()) +
                 QLatin1Char(' ') + konfliktsatz;
        a << QStringLiteral("Mit freundlichen Grüßen")
          << name + (mehrere ? QStringLiteral("\nim Namen aller Autor:innen") : QString());
    }
    return a.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

}  // namespace LesewerftKern
