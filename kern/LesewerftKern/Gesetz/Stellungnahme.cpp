#include "LesewerftKern/Gesetz/Stellungnahme.hpp"

#include "LesewerftKern/Gesetz/Synopse.hpp"
#include "LesewerftKern/Grund/Muster.hpp"

namespace LesewerftKern {

namespace {

// A piece of a cell as table text: escaped so that it neither ends the cell
// nor starts emphasis; a changed piece with words in bold, its outer blanks
// kept outside the marks so that the bold takes.
QString stellungnahmeStueck(const Wortstueck& s) {
    QString t = s.text;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'|', QStringLiteral("\\|"));
    t.replace(u'*', QStringLiteral("\\*"));
    if (!s.geaendert) return t;
    qsizetype a = 0, e = t.size();
    while (a < e && t[a].isSpace()) ++a;
    while (e > a && t[e - 1].isSpace()) --e;
    if (a == e) return t;
    return t.left(a) + QStringLiteral("**") + t.mid(a, e - a) + QStringLiteral("**") + t.mid(e);
}

QString stellungnahmeZelle(const Synopsenzelle& z) {
    if (const auto* v = std::get_if<Synopsenzelle::Vermerk>(&z.fall)) return v->text;
    QString aus;
    for (const Wortstueck& s : std::get<Synopsenzelle::Text>(z.fall).stuecke) aus += stellungnahmeStueck(s);
    return aus;
}

// "Absatz 2", "die Absätze 1 und 3", "die Absätze 1, 2 und 4".
QString stellungnahmeListe(const QStringList& nummern) {
    if (nummern.size() == 1) return QStringLiteral("Absatz ") + nummern.front();
    return QStringLiteral("die Absätze ") + nummern.mid(0, nummern.size() - 1).join(QStringLiteral(", ")) +
           QStringLiteral(" und ") + nummern.back();
}

// The last clause joined with " und ", the others with ", ".
QString stellungnahmeReihe(const QStringList& teile) {
    if (teile.size() == 1) return teile.front();
    return teile.mid(0, teile.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + teile.back();
}

}  // namespace

std::vector<QStringList> synopse(const Norm& norm) {
    const Synopse s = synopsenzellen(norm, true);
    std::vector<QStringList> aus{s.kopf};
    for (const auto& zeile : s.zeilen) {
        QStringList zellen;
        for (const Synopsenzelle& z : zeile) zellen << stellungnahmeZelle(z);
        aus.push_back(std::move(zellen));
    }
    return aus;
}

std::optional<QString> inhaltssatz(const Norm& norm) {
    static const Muster nummer = Muster::fest(QStringLiteral("^\\((\\d+[a-z]?)\\)"));
    QStringList neu, weg;
    int dazu = 0;
    for (std::size_t i = 0; i < norm.absaetze.size(); ++i) {
        const Normabsatz& a = norm.absaetze[i];
        if (!a.entwurf) continue;
        if (a.alt.isEmpty()) {
            if (!a.entwurf->trimmed().isEmpty()) ++dazu;
            continue;
        }
        const auto f = nummer.erster(a.alt);
        const QString n = f ? f->gruppe(a.alt, 1) : QString::number(i + 1);
        (a.entwurf->isEmpty() ? weg : neu) << n;
    }
    QStringList saetze;
    if (!neu.isEmpty()) saetze << QStringLiteral("fasst ") + stellungnahmeListe(neu) + QStringLiteral(" neu");
    if (!weg.isEmpty()) saetze << QStringLiteral("hebt ") + stellungnahmeListe(weg) + QStringLiteral(" auf");
    if (dazu == 1)
        saetze << QStringLiteral("fügt einen Absatz an");
    else if (dazu > 1)
        saetze << QStringLiteral("fügt ") + QString::number(dazu) + QStringLiteral(" Absätze an");
    if (saetze.isEmpty()) return std::nullopt;
    return QStringLiteral("Der Entwurf ") + stellungnahmeReihe(saetze) + QLatin1Char('.');
}

QString stellungnahmeabschnitt(const Norm& norm) {
    const QString zitat = norm.zitat();
    QString t = QStringLiteral("## ") + zitat;
    if (!norm.titel.isEmpty()) t += QStringLiteral(" – ") + norm.titel;
    t += QStringLiteral("\n\n### Inhalt\n\n") + inhaltssatz(norm).value_or(QString());
    t += QStringLiteral("\n\n### Bewertung\n\n\n\n### Änderungsvorschlag\n\nTabelle: Synopse zu ") + zitat;
    QStringList zeilen;
    const std::vector<QStringList> tabelle = synopse(norm);
    for (std::size_t i = 0; i < tabelle.size(); ++i) {
        zeilen << QStringLiteral("| ") + tabelle[i].join(QStringLiteral(" | ")) + QStringLiteral(" |");
        if (i == 0) {
            QStringList striche;
            for (qsizetype k = 0; k < tabelle[0].size(); ++k) striche << QStringLiteral("---");
            zeilen << QStringLiteral("| ") + striche.join(QStringLiteral(" | ")) + QStringLiteral(" |");
        }
    }
    return t + QStringLiteral("\n\n") + zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace LesewerftKern
