#include "LesewerftKern/Studie/Studienplan.hpp"

#include "LesewerftKern/Blaetter/Bereiche.hpp"

#include <algorithm>

namespace LesewerftKern {

namespace {

struct Planart {
    Plandokument art;
    const char* roh;
    const char* titel;
    const char* zweck;
    const char* punkte[4];
};

const Planart planarten[] = {
    {Plandokument::leitfaden, "leitfaden", "Interviewleitfaden",
     "Die Fragen für deine Gespräche: offen erzählen lassen, nachfragen, nichts vergessen.",
     {"Einstieg mit einer offenen Erzählaufforderung", "Themenblöcke mit Leitfrage und Nachfragen",
      "Abschluss: Was fehlt noch?", "Postskript nach dem Gespräch"}},
    {Plandokument::einwilligung, "einwilligung", "Einwilligungserklärung",
     "Was die Teilnehmenden vor dem Gespräch unterschreiben: Aufnahme, Abschrift, Zitate, Widerruf.",
     {"Studie und wer sie durchführt", "Wozu eingewilligt wird: Aufnahme, Abschrift, Zitate",
      "Freiwilligkeit und Widerruf", "Ort, Datum, Unterschrift"}},
    {Plandokument::datenschutz, "datenschutz", "Datenschutzinformation",
     "Was mit den Daten geschieht, nach Art. 13 DSGVO; geht mit der Einwilligung an alle Teilnehmenden.",
     {"Verantwortliche Stelle und Datenschutzbeauftragte", "Zweck und Rechtsgrundlage",
      "Speicherung, Löschung, Empfänger", "Rechte der Teilnehmenden"}},
    {Plandokument::ethik, "ethik", "Ethikantrag",
     "Die Gliederung, die Ethikkommissionen für Studien mit Menschen erwarten, mit deinen Angaben gefüllt.",
     {"Fragestellung und Methode", "Zugang zu den Teilnehmenden und Einwilligung",
      "Nutzen, Risiken, Umgang mit Belastung", "Datenschutz und Anlagen"}},
    {Plandokument::transkriptionsregeln, "transkriptionsregeln", "Transkriptionsregeln",
     "Wie die Gespräche abgeschrieben sind, damit alle Transkripte gleich aussehen; für Methodenteil und Anhang.",
     {"Wörtlich, leicht geglättet", "Pausen, Betonung, Unverständliches", "Sprecher und Zeitmarken",
      "Pseudonyme und Zeilen im Beleg"}},
};

const Planart& planart(Plandokument art) {
    for (const Planart& p : planarten)
        if (p.art == art) return p;
    return planarten[0];
}

bool planLeer(const QString& text) { return text.trimmed().isEmpty(); }

QString leitfadenVorlage(const QString& t, const QString& f) {
    return QStringLiteral(
               "# Interviewleitfaden\n\n"
               "**Studie:** %1\n\n"
               "**Forschungsfrage:** %2\n\n"
               "## Vor dem Gespräch\n\n"
               "- Begrüßen, für die Bereitschaft zum Gespräch danken und die Dauer nennen: etwa [60] Minuten.\n"
               "- Das Ziel der Studie in zwei Sätzen erklären.\n"
               "- Einwilligungserklärung und Datenschutzinformation besprechen und unterschreiben lassen.\n"
               "- Sagen, dass Pausen und ein Abbruch jederzeit möglich sind; dann die Aufnahme starten.\n\n"
               "## Einstieg\n\n"
               "„Erzählen Sie doch bitte einmal, wie [es dazu kam, dass …]. Sie können sich dafür so viel Zeit "
               "nehmen, wie Sie möchten.“\n\n"
               "Wenn die Erzählung stockt, helfen diese Fragen weiter:\n\n"
               "- „Wie ging es dann weiter?“\n"
               "- „Können Sie mir ein Beispiel erzählen, wie das war?“\n"
               "- „Was ging Ihnen da durch den Kopf?“\n\n"
               "## Themenblock 1: [Thema]\n\n"
               "Leitfrage: „[Offene Frage, die zum Erzählen einlädt]“\n\n"
               "Nachfragen, nur wenn es nicht von selbst zur Sprache kommt:\n\n"
               "- [Konkrete Nachfrage]\n"
               "- [Konkrete Nachfrage]\n\n"
               "## Themenblock 2: [Thema]\n\n"
               "Leitfrage: „[Offene Frage]“\n\n"
               "Nachfragen:\n\n"
               "- [Konkrete Nachfrage]\n\n"
               "## Abschluss\n\n"
               "- „Gibt es noch etwas, das Ihnen wichtig ist und das wir bisher nicht angesprochen haben?“\n"
               "- Falls geplant: den kurzen Fragebogen zu den Angaben zur Person ausfüllen lassen.\n"
               "- Für das Gespräch danken und eine Kontaktmöglichkeit für Fragen und für einen Widerruf dalassen.\n\n"
               "## Nach dem Gespräch\n\n"
               "Schreib gleich nach dem Gespräch ein Postskript: Ort, Dauer, Stimmung, Störungen und was dir "
               "aufgefallen ist. Halte es unter „Daten“ beim Interview fest.")
        .arg(t, f);
}

QString einwilligungVorlage(const QString& t) {
    const QString linie = QString(32, QLatin1Char('_'));
    return QStringLiteral(
               "# Einwilligungserklärung\n\n"
               "**Studie:** %1\n\n"
               "**Durchgeführt von:** [Name], [Hochschule], [E-Mail]\n\n"
               "Ich bin mündlich und schriftlich über Ziel, Ablauf und Dauer der Studie informiert worden. Ich "
               "konnte Fragen stellen, und sie wurden mir verständlich beantwortet. Die Datenschutzinformation habe "
               "ich erhalten.\n\n"
               "Ich willige ein,\n\n"
               "- an einem Interview teilzunehmen,\n"
               "- dass das Gespräch als Ton aufgenommen und wörtlich abgeschrieben (transkribiert) wird,\n"
               "- dass im Transkript Namen, Orte und andere Angaben, die auf mich schließen lassen, ersetzt werden,\n"
               "- dass kurze Ausschnitte aus dem pseudonymisierten Transkript in der Arbeit und in "
               "Veröffentlichungen zitiert werden.\n\n"
               "Meine Teilnahme ist freiwillig. Ich kann diese Einwilligung jederzeit ohne Angabe von Gründen "
               "widerrufen, ohne dass mir daraus Nachteile entstehen. Nach einem Widerruf werden meine Daten "
               "gelöscht. Die Rechtmäßigkeit der bis zum Widerruf erfolgten Verarbeitung bleibt davon unberührt "
               "(Art. 7 Abs. 3 DSGVO).\n\n"
               "Die Tonaufnahme wird gelöscht, sobald das Transkript geprüft ist, spätestens am [Datum].\n\n"
               "Ort, Datum: %2\n\n"
               "Unterschrift: %2\n\n"
               "Name in Druckbuchstaben: %2")
        .arg(t, linie);
}

QString datenschutzVorlage(const QString& t) {
    return QStringLiteral(
               "# Datenschutzinformation\n\n"
               "**Studie:** %1\n\n"
               "Mit dieser Information erfüllen wir unsere Pflicht nach Art. 13 DSGVO, Sie darüber zu informieren, "
               "wie Ihre personenbezogenen Daten in dieser Studie verarbeitet werden.\n\n"
               "## Verantwortlich\n\n"
               "Verantwortlich für die Verarbeitung Ihrer Daten ist [Name], [Hochschule, Anschrift], [E-Mail]. Die "
               "Datenschutzbeauftragte oder den Datenschutzbeauftragten der Hochschule erreichen Sie unter "
               "[Name, E-Mail].\n\n"
               "## Zweck und Rechtsgrundlage\n\n"
               "Ihre Daten werden ausschließlich für diese Studie verarbeitet: [Ziel der Studie in einem Satz]. "
               "Rechtsgrundlage ist Ihre Einwilligung nach Art. 6 Abs. 1 lit. a DSGVO; soweit Sie im Gespräch über "
               "Ihre Gesundheit sprechen, Ihre ausdrückliche Einwilligung nach Art. 9 Abs. 2 lit. a DSGVO.\n\n"
               "## Was gespeichert wird\n\n"
               "- die Tonaufnahme des Interviews,\n"
               "- das pseudonymisierte Transkript,\n"
               "- Ihre unterschriebene Einwilligungserklärung, getrennt von Aufnahme und Transkript aufbewahrt.\n\n"
               "Die Aufnahme wird auf dem Rechner der Studienleitung abgeschrieben und an keinen Internetdienst "
               "geschickt. Der Schlüssel, welche Namen wodurch ersetzt wurden, bleibt ebenfalls dort.\n\n"
               "## Wer die Daten sieht\n\n"
               "Ihre Daten sehen nur die Studienleitung und [die Betreuung der Arbeit]. Zitiert werden nur "
               "pseudonymisierte Ausschnitte. Ihre Daten werden nicht in Länder außerhalb der EU übermittelt.\n\n"
               "## Wie lange\n\n"
               "Die Tonaufnahme wird gelöscht, sobald das Transkript geprüft ist, spätestens am [Datum]. Transkript "
               "und Einwilligungserklärung werden [bis zum Ende der Aufbewahrungsfrist der Hochschule, etwa zehn "
               "Jahre,] aufbewahrt und danach gelöscht.\n\n"
               "## Ihre Rechte\n\n"
               "Sie haben das Recht auf Auskunft über Ihre Daten (Art. 15 DSGVO), auf Berichtigung (Art. 16 DSGVO), "
               "auf Löschung (Art. 17 DSGVO), auf Einschränkung der Verarbeitung (Art. 18 DSGVO) und auf "
               "Datenübertragbarkeit (Art. 20 DSGVO). Sie können Ihre Einwilligung jederzeit mit Wirkung für die "
               "Zukunft widerrufen (Art. 7 Abs. 3 DSGVO). Außerdem können Sie sich bei einer "
               "Datenschutzaufsichtsbehörde beschweren (Art. 77 DSGVO), etwa bei [der Behörde Ihres Bundeslands].\n\n"
               "Die Teilnahme ist freiwillig. Wenn Sie nicht teilnehmen oder Ihre Einwilligung später widerrufen, "
               "entstehen Ihnen daraus keine Nachteile.")
        .arg(t);
}

QString ethikVorlage(const QString& t, const QString& f) {
    return QStringLiteral(
               "# Ethikantrag\n\n"
               "## Angaben zum Vorhaben\n\n"
               "- Titel: %1\n"
               "- Antragstellende: [Name, Studiengang, Hochschule]\n"
               "- Betreuung: [Name]\n"
               "- Zeitraum der Datenerhebung: [von – bis]\n\n"
               "## Hintergrund und Fragestellung\n\n"
               "[Warum die Studie nötig ist, in wenigen Absätzen, mit Belegen.]\n\n"
               "Forschungsfrage: %2\n\n"
               "## Methode\n\n"
               "- Design: [etwa qualitative Interviewstudie]\n"
               "- Teilnehmende: [wer, wie viele, Ein- und Ausschlusskriterien]\n"
               "- Zugang: [wie Sie die Teilnehmenden gewinnen, wer anspricht]\n"
               "- Erhebung: [leitfadengestützte Interviews, Dauer, Ort]\n"
               "- Auswertung: [etwa inhaltlich strukturierende qualitative Inhaltsanalyse]\n\n"
               "## Aufklärung und Einwilligung\n\n"
               "[Wie Sie die Teilnehmenden mündlich und schriftlich aufklären, wie Sie ihre Einwilligung einholen "
               "und wie sie diese widerrufen können.]\n\n"
               "## Nutzen und Risiken\n\n"
               "[Welchen Nutzen die Studie hat, welche Belastungen das Gespräch auslösen kann und wie Sie damit "
               "umgehen, etwa mit Pausen, einem Abbruch und Hinweisen auf Beratungsangebote.]\n\n"
               "## Datenschutz\n\n"
               "[Wie Sie Aufnahme, Transkript und Einwilligung speichern, pseudonymisieren und wann Sie sie "
               "löschen.]\n\n"
               "## Interessenkonflikte und Finanzierung\n\n"
               "[Keine / welche.]\n\n"
               "## Anlagen\n\n"
               "- Interviewleitfaden\n"
               "- Einwilligungserklärung\n"
               "- Datenschutzinformation\n"
               "- [Anschreiben oder Aushang]")
        .arg(t, f);
}

QString transkriptionsregelnVorlage() {
    return QStringLiteral(
        "# Transkriptionsregeln\n\n"
        "Die Interviews wurden wörtlich nach einfachen Regeln transkribiert, angelehnt an das einfache "
        "Transkriptionssystem von Dresing und Pehl (2018, Praxisbuch Interview, Transkription & Analyse). "
        "[Streich, was du anders machst, und ergänze, was fehlt.]\n\n"
        "- **Wörtlich, leicht geglättet.** Es wird wörtlich abgeschrieben; Dialekt und Wortverschleifungen werden "
        "an das Schriftdeutsch angenähert, der Satzbau bleibt erhalten.\n"
        "- **Ohne Füllwörter.** Fülllaute wie „äh“ und „ähm“ und bedeutungslose Wortdoppelungen werden "
        "weggelassen.\n"
        "- **Pausen.** Pausen ab etwa drei Sekunden stehen als „(...)“.\n"
        "- **Betonung und Regungen.** Besonders betonte Wörter stehen in GROSSBUCHSTABEN; Lachen, Seufzen und "
        "Ähnliches stehen in Klammern, etwa „(lacht)“.\n"
        "- **Unverständliches.** Unverständliche Stellen stehen als „(unv.)“; ein vermuteter Wortlaut steht mit "
        "Fragezeichen in Klammern.\n"
        "- **Sprecher.** „I“ steht für die interviewende Person, „B“ für die befragte Person, „B1“, „B2“ bei "
        "mehreren; jeder Sprecherwechsel beginnt einen neuen Absatz.\n"
        "- **Zeitmarken.** Jeder Absatz trägt die Zeit, zu der er in der Aufnahme beginnt.\n"
        "- **Pseudonyme.** Namen von Personen, Orten und Einrichtungen sind ersetzt; der Schlüssel wird getrennt "
        "aufbewahrt.\n"
        "- **Belege.** Zitate nennen Interview und Absatz: „(I3, Z. 45)“ ist Absatz 45 von Interview 3.\n\n"
        "Die Abschrift wurde [mit Lesewerft auf dem eigenen Rechner vorgeschlagen und] beim Abhören der Aufnahme "
        "Absatz für Absatz geprüft und berichtigt.");
}

}  // namespace

namespace Plandokumente {

const std::vector<Plandokument>& alle() {
    static const std::vector<Plandokument> a{Plandokument::leitfaden, Plandokument::einwilligung,
                                             Plandokument::datenschutz, Plandokument::ethik,
                                             Plandokument::transkriptionsregeln};
    return a;
}

QString roh(Plandokument art) { return QString::fromUtf8(planart(art).roh); }

std::optional<Plandokument> aus(const QString& text) {
    for (const Planart& p : planarten)
        if (text == QLatin1String(p.roh)) return p.art;
    return std::nullopt;
}

QString titel(Plandokument art) { return QString::fromUtf8(planart(art).titel); }
QString zweck(Plandokument art) { return QString::fromUtf8(planart(art).zweck); }

QStringList punkte(Plandokument art) {
    QStringList l;
    for (const char* p : planart(art).punkte) l << QString::fromUtf8(p);
    return l;
}

QString vorlage(Plandokument art, const QString& titel_, const QString& frage) {
    const QString t = planLeer(titel_) ? QStringLiteral("[Titel der Studie]") : titel_;
    const QString f = planLeer(frage) ? QStringLiteral("[Deine Forschungsfrage]") : frage;
    switch (art) {
    case Plandokument::leitfaden: return leitfadenVorlage(t, f);
    case Plandokument::einwilligung: return einwilligungVorlage(t);
    case Plandokument::datenschutz: return datenschutzVorlage(t);
    case Plandokument::ethik: return ethikVorlage(t, f);
    case Plandokument::transkriptionsregeln: return transkriptionsregelnVorlage();
    }
    return {};
}

QString bereich(const QString& projekt) { return studienplanbereich(projekt); }

}  // namespace Plandokumente

std::map<Plandokument, Textblatt> plandokumente(const std::vector<Textblatt>& blaetter, const QString& projekt) {
    std::vector<const Textblatt*> sortiert;
    for (const Textblatt& b : blaetter) sortiert.push_back(&b);
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const Textblatt* a, const Textblatt* b) { return a->rang < b->rang; });
    const QString bereich = Plandokumente::bereich(projekt);
    std::map<Plandokument, Textblatt> gefunden;
    for (const Textblatt* b : sortiert) {
        if (b->bereichId != bereich || b->geloescht) continue;
        const qsizetype ende = b->markdown.indexOf(QLatin1Char('\n'));
        QString zeile = ende < 0 ? b->markdown : b->markdown.left(ende);
        // Spaces, tabs and other space characters, never line breaks.
        qsizetype a = 0, e = zeile.size();
        while (a < e && (zeile[a].category() == QChar::Separator_Space || zeile[a] == QLatin1Char('\t'))) ++a;
        while (e > a && (zeile[e - 1].category() == QChar::Separator_Space || zeile[e - 1] == QLatin1Char('\t'))) --e;
        zeile = zeile.mid(a, e - a);
        for (Plandokument art : Plandokumente::alle())
            if (zeile == QStringLiteral("# ") + Plandokumente::titel(art)) {
                gefunden.emplace(art, *b);  // a later sheet of the same kind is ignored
                break;
            }
    }
    return gefunden;
}

}  // namespace LesewerftKern
