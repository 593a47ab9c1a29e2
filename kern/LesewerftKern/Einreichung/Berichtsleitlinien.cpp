#include "LesewerftKern/Einreichung/Berichtsleitlinien.hpp"

namespace LesewerftKern {

namespace {

struct Leitlinieneintrag {
    const char* nummer;
    const char* thema;
    const char* topic;
    const char* inhalt;
};

struct Leitlinienabschnitt {
    const char* abschnitt;
    const char* section;
    std::vector<Leitlinieneintrag> eintraege;
};

const std::vector<Leitlinienabschnitt>& prismaPunkte() {
    static const std::vector<Leitlinienabschnitt> t = {
        {"Titel", "Title", {
            {"1", "Titel", "Title",
             "Den Bericht als systematische Übersichtsarbeit kennzeichnen."},
        }},
        {"Abstract", "Abstract", {
            {"2", "Abstract", "Abstract",
             "Nach der Checkliste PRISMA 2020 für Abstracts."},
        }},
        {"Einleitung", "Introduction", {
            {"3", "Begründung", "Rationale",
             "Begründung der Übersicht vor dem Hintergrund des bisherigen Wissens."},
            {"4", "Ziele", "Objectives",
             "Ausdrücklich die Ziele oder Fragen, die die Übersicht beantwortet."},
        }},
        {"Methode", "Methods", {
            {"5", "Eignungskriterien", "Eligibility criteria",
             "Ein- und Ausschlusskriterien; wie die Studien für die Synthesen gruppiert wurden."},
            {"6", "Informationsquellen", "Information sources",
             "Alle durchsuchten Datenbanken, Register, Websites, Organisationen und Literaturlisten, je mit Datum der letzten Suche."},
            {"7", "Suchstrategie", "Search strategy",
             "Die vollständigen Suchstrategien aller Datenbanken, Register und Websites, mit Filtern und Einschränkungen."},
            {"8", "Auswahlprozess", "Selection process",
             "Wie über den Einschluss entschieden wurde: wie viele Personen je Treffer und Bericht, ob unabhängig, welche Automatisierung."},
            {"9", "Datenerhebung", "Data collection process",
             "Wie Daten aus den Berichten erhoben wurden: wie viele Personen, ob unabhängig, Rückfragen bei Studienautor:innen, Automatisierung."},
            {"10a", "Datenelemente: Endpunkte", "Data items",
             "Alle gesuchten Endpunkte definieren; ob alle passenden Ergebnisse gesucht wurden, sonst wie ausgewählt."},
            {"10b", "Datenelemente: weitere Variablen", "Data items",
             "Alle anderen gesuchten Variablen (z. B. Teilnehmende, Intervention, Förderung) und Annahmen bei fehlenden Angaben."},
            {"11", "Verzerrungsrisiko der Studien", "Study risk of bias assessment",
             "Wie das Verzerrungsrisiko der Studien bewertet wurde: Werkzeug, Zahl der Bewertenden, ob unabhängig."},
            {"12", "Effektmaße", "Effect measures",
             "Je Endpunkt die Effektmaße der Synthese (z. B. relatives Risiko, Mittelwertdifferenz)."},
            {"13a", "Synthese: Zuordnung", "Synthesis methods",
             "Wie entschieden wurde, welche Studien in welche Synthese eingehen."},
            {"13b", "Synthese: Datenaufbereitung", "Synthesis methods",
             "Wie Daten für Darstellung oder Synthese aufbereitet wurden, z. B. fehlende Kennzahlen, Umrechnungen."},
            {"13c", "Synthese: Darstellung", "Synthesis methods",
             "Wie Ergebnisse einzelner Studien und der Synthesen in Tabellen oder Grafiken gezeigt werden."},
            {"13d", "Synthese: Verfahren", "Synthesis methods",
             "Syntheseverfahren mit Begründung; bei Metaanalyse Modell, Prüfung der Heterogenität, Software."},
            {"13e", "Synthese: Heterogenität", "Synthesis methods",
             "Wie mögliche Ursachen der Heterogenität untersucht wurden (z. B. Subgruppen, Metaregression)."},
            {"13f", "Synthese: Sensitivität", "Synthesis methods",
             "Sensitivitätsanalysen zur Robustheit der Syntheseergebnisse."},
            {"14", "Berichtsverzerrung", "Reporting bias assessment",
             "Wie das Risiko einer Verzerrung durch fehlende Ergebnisse bewertet wurde."},
            {"15", "Vertrauenswürdigkeit", "Certainty assessment",
             "Wie die Vertrauenswürdigkeit der Evidenz je Endpunkt bewertet wurde (z. B. GRADE)."},
        }},
        {"Ergebnisse", "Results", {
            {"16a", "Studienauswahl", "Study selection",
             "Von den gefundenen Treffern bis zu den eingeschlossenen Studien, am besten mit Flussdiagramm."},
            {"16b", "Studienauswahl: Ausschlüsse", "Study selection",
             "Studien, die passend scheinen, aber ausgeschlossen wurden, mit Grund."},
            {"17", "Studienmerkmale", "Study characteristics",
             "Jede eingeschlossene Studie zitieren und ihre Merkmale zeigen."},
            {"18", "Verzerrungsrisiko in den Studien", "Risk of bias in studies",
             "Die Bewertung des Verzerrungsrisikos jeder eingeschlossenen Studie."},
            {"19", "Ergebnisse einzelner Studien", "Results of individual studies",
             "Für alle Endpunkte je Studie Kennzahlen je Gruppe und Effektschätzer mit Präzision, am besten in Tabellen oder Grafiken."},
            {"20a", "Synthesen: Studien", "Results of syntheses",
             "Je Synthese kurz Merkmale und Verzerrungsrisiko der beitragenden Studien."},
            {"20b", "Synthesen: Ergebnisse", "Results of syntheses",
             "Ergebnisse aller Synthesen; bei Metaanalyse Schätzer mit Präzision und Maße der Heterogenität."},
            {"20c", "Synthesen: Heterogenität", "Results of syntheses",
             "Ergebnisse aller Untersuchungen der Heterogenität."},
            {"20d", "Synthesen: Sensitivität", "Results of syntheses",
             "Ergebnisse aller Sensitivitätsanalysen."},
            {"21", "Berichtsverzerrung", "Reporting biases",
             "Je Synthese das Risiko einer Verzerrung durch fehlende Ergebnisse."},
            {"22", "Vertrauenswürdigkeit der Evidenz", "Certainty of evidence",
             "Je Endpunkt die Vertrauenswürdigkeit der Evidenz."},
        }},
        {"Diskussion", "Discussion", {
            {"23a", "Deutung", "Discussion",
             "Allgemeine Deutung der Ergebnisse im Licht anderer Evidenz."},
            {"23b", "Grenzen der Evidenz", "Discussion",
             "Grenzen der eingeschlossenen Evidenz."},
            {"23c", "Grenzen der Übersicht", "Discussion",
             "Grenzen des eigenen Vorgehens."},
            {"23d", "Folgerungen", "Discussion",
             "Folgerungen für Praxis, Politik und Forschung."},
        }},
        {"Weitere Angaben", "Other information", {
            {"24a", "Registrierung", "Registration and protocol",
             "Register und Registriernummer der Übersicht, sonst dass sie nicht registriert wurde."},
            {"24b", "Protokoll", "Registration and protocol",
             "Wo das Protokoll zugänglich ist, sonst dass keins erstellt wurde."},
            {"24c", "Abweichungen", "Registration and protocol",
             "Änderungen gegenüber Registrierung oder Protokoll, mit Begründung."},
            {"25", "Förderung", "Support",
             "Finanzielle und andere Unterstützung und die Rolle der Geldgebenden."},
            {"26", "Interessenkonflikte", "Competing interests",
             "Interessenkonflikte der Autor:innen."},
            {"27", "Verfügbarkeit von Daten und Code", "Availability of data, code and other materials",
             "Was öffentlich zugänglich ist und wo: Erhebungsbögen, extrahierte Daten, Analysedaten, Code, weiteres Material."},
        }},
    };
    return t;
}

const std::vector<Leitlinienabschnitt>& coreqPunkte() {
    static const std::vector<Leitlinienabschnitt> t = {
        {"Forschungsteam und Reflexivität", "Research team and reflexivity", {
            {"1", "Interviewer:in", "Interviewer/facilitator",
             "Wer hat die Interviews oder Fokusgruppen geführt?"},
            {"2", "Qualifikation", "Credentials",
             "Welche Abschlüsse hatte die forschende Person (z. B. PhD, MSc)?"},
            {"3", "Beruf", "Occupation",
             "Welchen Beruf übte sie zur Zeit der Studie aus?"},
            {"4", "Geschlecht", "Gender",
             "Welches Geschlecht hat die forschende Person?"},
            {"5", "Erfahrung und Schulung", "Experience and training",
             "Welche Erfahrung oder Schulung hatte sie?"},
            {"6", "Beziehung vorab", "Relationship established",
             "Bestand vor Beginn der Studie eine Beziehung zu den Teilnehmenden?"},
            {"7", "Wissen der Teilnehmenden", "Participant knowledge of the interviewer",
             "Was wussten die Teilnehmenden über die forschende Person, z. B. Ziele, Gründe für die Studie?"},
            {"8", "Merkmale der Interviewer:in", "Interviewer characteristics",
             "Was wird über sie berichtet, z. B. Vorannahmen, Interessen am Thema?"},
        }},
        {"Studiendesign", "Study design", {
            {"9", "Methodische Ausrichtung", "Methodological orientation and Theory",
             "Welche Ausrichtung liegt zugrunde, z. B. Grounded Theory, Phänomenologie, Inhaltsanalyse?"},
            {"10", "Stichprobe", "Sampling",
             "Wie wurden Teilnehmende ausgewählt, z. B. gezielt, Schneeball?"},
            {"11", "Ansprache", "Method of approach",
             "Wie wurden sie angesprochen, z. B. persönlich, Telefon, E-Mail?"},
            {"12", "Stichprobengröße", "Sample size",
             "Wie viele Personen nahmen teil?"},
            {"13", "Nichtteilnahme", "Non-participation",
             "Wie viele lehnten ab oder stiegen aus, und warum?"},
            {"14", "Ort der Erhebung", "Setting of data collection",
             "Wo wurden die Daten erhoben, z. B. zu Hause, Klinik, Arbeitsplatz?"},
            {"15", "Weitere Anwesende", "Presence of non-participants",
             "War außer Teilnehmenden und Forschenden noch jemand dabei?"},
            {"16", "Beschreibung der Stichprobe", "Description of sample",
             "Wichtige Merkmale der Stichprobe, z. B. Demografie, Zeitpunkt."},
            {"17", "Leitfaden", "Interview guide",
             "Wurden Fragen und Impulse vorgegeben? Wurde der Leitfaden erprobt?"},
            {"18", "Wiederholte Interviews", "Repeat interviews",
             "Gab es Folgeinterviews, und wie viele?"},
            {"19", "Aufzeichnung", "Audio/visual recording",
             "Wurde mit Ton oder Bild aufgezeichnet?"},
            {"20", "Feldnotizen", "Field notes",
             "Wurden während oder nach dem Gespräch Notizen gemacht?"},
            {"21", "Dauer", "Duration",
             "Wie lange dauerten Interviews oder Fokusgruppen?"},
            {"22", "Datensättigung", "Data saturation",
             "Wurde die Sättigung besprochen?"},
            {"23", "Rückgabe der Transkripte", "Transcripts returned",
             "Bekamen Teilnehmende die Transkripte zur Durchsicht oder Korrektur?"},
        }},
        {"Analyse und Ergebnisse", "Analysis and findings", {
            {"24", "Zahl der Kodierenden", "Number of data coders",
             "Wie viele Personen haben kodiert?"},
            {"25", "Kodierbaum", "Description of the coding tree",
             "Wird der Kodierbaum beschrieben?"},
            {"26", "Herleitung der Themen", "Derivation of themes",
             "Wurden die Themen vorab festgelegt oder aus den Daten gewonnen?"},
            {"27", "Software", "Software",
             "Mit welcher Software wurden die Daten verwaltet?"},
            {"28", "Rückmeldung der Teilnehmenden", "Participant checking",
             "Haben Teilnehmende zu den Ergebnissen Rückmeldung gegeben?"},
            {"29", "Zitate", "Quotations presented",
             "Belegen Zitate die Themen, und ist jedes Zitat gekennzeichnet (z. B. Nummer der Person)?"},
            {"30", "Daten und Ergebnisse stimmig", "Data and findings consistent",
             "Passen die gezeigten Daten zu den Ergebnissen?"},
            {"31", "Hauptthemen klar", "Clarity of major themes",
             "Sind die Hauptthemen klar dargestellt?"},
            {"32", "Nebenthemen klar", "Clarity of minor themes",
             "Werden abweichende Fälle oder Nebenthemen beschrieben?"},
        }},
    };
    return t;
}

const std::vector<Leitlinienabschnitt>& srqrPunkte() {
    static const std::vector<Leitlinienabschnitt> t = {
        {"Titel und Abstract", "Title and abstract", {
            {"S1", "Titel", "Title",
             "Kurz Art und Thema der Studie; als qualitativ kennzeichnen oder Ansatz bzw. Erhebung nennen."},
            {"S2", "Abstract", "Abstract",
             "Die wichtigsten Elemente im Format der Zeitschrift: Hintergrund, Ziel, Methode, Ergebnisse, Schluss."},
        }},
        {"Einleitung", "Introduction", {
            {"S3", "Problemstellung", "Problem formulation",
             "Das untersuchte Problem und seine Bedeutung; Theorie und Forschungsstand."},
            {"S4", "Ziel oder Fragestellung", "Purpose or research question",
             "Ziel der Studie und konkrete Fragen."},
        }},
        {"Methode", "Methods", {
            {"S5", "Ansatz und Paradigma", "Qualitative approach and research paradigm",
             "Qualitativer Ansatz (z. B. Grounded Theory, Phänomenologie), leitende Theorie, Paradigma, Begründung."},
            {"S6", "Forschende und Reflexivität", "Researcher characteristics and reflexivity",
             "Merkmale der Forschenden, die die Studie beeinflussen können, und wie sie mit Fragen, Methode und Ergebnissen zusammenwirken."},
            {"S7", "Kontext", "Context",
             "Ort und wichtige Umstände, mit Begründung."},
            {"S8", "Stichprobenstrategie", "Sampling strategy",
             "Wie und warum Personen, Dokumente oder Ereignisse ausgewählt wurden; wann nicht mehr weiter (z. B. Sättigung)."},
            {"S9", "Ethik", "Ethical issues pertaining to human subjects",
             "Ethikvotum und Einwilligung, sonst warum nicht; Vertraulichkeit und Datensicherheit."},
            {"S10", "Erhebungsmethoden", "Data collection methods",
             "Art der Daten und Vorgehen: Zeitraum, iteratives Vorgehen, Triangulation, Anpassungen, Begründung."},
            {"S11", "Instrumente und Technik", "Data collection instruments and technologies",
             "Leitfäden, Fragebögen, Geräte; ob sie sich im Lauf der Studie änderten."},
            {"S12", "Untersuchungseinheiten", "Units of study",
             "Zahl und Merkmale der Teilnehmenden, Dokumente oder Ereignisse; Grad der Beteiligung."},
            {"S13", "Datenaufbereitung", "Data processing",
             "Transkription, Datenverwaltung und -sicherheit, Kodierung, Anonymisierung von Auszügen."},
            {"S14", "Datenanalyse", "Data analysis",
             "Wie Themen und Schlüsse entwickelt wurden, wer analysierte, mit Bezug auf den Ansatz und Begründung."},
            {"S15", "Vertrauenswürdigkeit", "Techniques to enhance trustworthiness",
             "Verfahren wie Member Checking, Audit Trail, Triangulation, mit Begründung."},
        }},
        {"Ergebnisse", "Results/findings", {
            {"S16", "Synthese und Deutung", "Synthesis and interpretation",
             "Die Hauptergebnisse, gegebenenfalls ein Modell oder eine Theorie."},
            {"S17", "Bezug zu den Daten", "Links to empirical data",
             "Belege wie Zitate, Feldnotizen oder Auszüge für die Ergebnisse."},
        }},
        {"Diskussion", "Discussion", {
            {"S18", "Einordnung und Beitrag", "Integration with prior work, implications, transferability, and contribution(s) to the field",
             "Kurz die Hauptergebnisse, Bezug zur bisherigen Forschung, Übertragbarkeit, eigener Beitrag zum Fach."},
            {"S19", "Grenzen", "Limitations",
             "Vertrauenswürdigkeit und Grenzen der Ergebnisse."},
        }},
        {"Weitere Angaben", "Other", {
            {"S20", "Interessenkonflikte", "Conflicts of interest",
             "Mögliche Einflüsse auf Durchführung und Schlüsse und wie damit umgegangen wurde."},
            {"S21", "Förderung", "Funding",
             "Förderung und andere Unterstützung; Rolle der Geldgebenden bei Erhebung, Deutung und Bericht."},
        }},
    };
    return t;
}

const std::vector<Leitlinienabschnitt>& strobePunkte() {
    static const std::vector<Leitlinienabschnitt> t = {
        {"Titel und Abstract", "Title and abstract", {
            {"1a", "Titel und Abstract: Design", "Title and abstract",
             "Das Studiendesign in Titel oder Abstract mit einem gängigen Begriff nennen."},
            {"1b", "Titel und Abstract: Zusammenfassung", "Title and abstract",
             "Im Abstract ausgewogen zusammenfassen, was getan und was gefunden wurde."},
        }},
        {"Einleitung", "Introduction", {
            {"2", "Hintergrund und Begründung", "Background/rationale",
             "Wissenschaftlicher Hintergrund und Begründung der Untersuchung."},
            {"3", "Ziele", "Objectives",
             "Konkrete Ziele, mit vorab festgelegten Hypothesen."},
        }},
        {"Methode", "Methods", {
            {"4", "Studiendesign", "Study design",
             "Die wichtigsten Elemente des Designs früh im Text."},
            {"5", "Setting", "Setting",
             "Ort, Umfeld und Zeiträume von Rekrutierung, Exposition, Nachbeobachtung und Erhebung."},
            {"6a", "Teilnehmende: Auswahl", "Participants",
             "Eignungskriterien, Herkunft und Auswahl der Teilnehmenden (Kohorte mit Nachbeobachtung; Fall-Kontroll: Fälle und Kontrollen mit Begründung)."},
            {"6b", "Teilnehmende: Matching", "Participants",
             "Bei gematchten Studien die Kriterien und die Zahl der Exponierten bzw. der Kontrollen je Fall."},
            {"7", "Variablen", "Variables",
             "Alle Endpunkte, Expositionen, Prädiktoren, möglichen Störgrößen und Effektmodifikatoren definieren; Diagnosekriterien."},
            {"8", "Datenquellen und Messung", "Data sources/measurement",
             "Je Variable Datenquelle und Messmethode; Vergleichbarkeit zwischen Gruppen."},
            {"9", "Bias", "Bias",
             "Maßnahmen gegen mögliche Verzerrungen."},
            {"10", "Studiengröße", "Study size",
             "Wie die Studiengröße zustande kam."},
            {"11", "Quantitative Variablen", "Quantitative variables",
             "Wie quantitative Variablen in der Analyse behandelt und gegebenenfalls gruppiert wurden, und warum."},
            {"12a", "Statistik: Verfahren", "Statistical methods",
             "Alle statistischen Verfahren, auch zur Kontrolle von Störgrößen."},
            {"12b", "Statistik: Subgruppen", "Statistical methods",
             "Verfahren für Subgruppen und Interaktionen."},
            {"12c", "Statistik: fehlende Daten", "Statistical methods",
             "Umgang mit fehlenden Daten."},
            {"12d", "Statistik: Verluste, Matching, Stichprobe", "Statistical methods",
             "Je nach Design: Verluste in der Nachbeobachtung, Berücksichtigung des Matchings oder der Stichprobenstrategie."},
            {"12e", "Statistik: Sensitivität", "Statistical methods",
             "Sensitivitätsanalysen."},
        }},
        {"Ergebnisse", "Results", {
            {"13a", "Teilnehmende: Zahlen", "Participants",
             "Zahl der Personen in jeder Phase: geprüft, geeignet, eingeschlossen, nachbeobachtet, analysiert."},
            {"13b", "Teilnehmende: Gründe", "Participants",
             "Gründe für die Nichtteilnahme in jeder Phase."},
            {"13c", "Teilnehmende: Flussdiagramm", "Participants",
             "Ein Flussdiagramm erwägen."},
            {"14a", "Deskriptive Daten: Merkmale", "Descriptive data",
             "Merkmale der Teilnehmenden, Expositionen und mögliche Störgrößen."},
            {"14b", "Deskriptive Daten: fehlende Werte", "Descriptive data",
             "Zahl der Teilnehmenden mit fehlenden Daten je Variable."},
            {"14c", "Deskriptive Daten: Nachbeobachtung", "Descriptive data",
             "Kohorte: Dauer der Nachbeobachtung zusammenfassen."},
            {"15", "Endpunktdaten", "Outcome data",
             "Zahl der Ereignisse oder zusammenfassende Maße (je nach Design über die Zeit oder je Expositionskategorie)."},
            {"16a", "Hauptergebnisse: Schätzer", "Main results",
             "Rohe und adjustierte Schätzer mit Präzision; für welche Störgrößen adjustiert wurde und warum."},
            {"16b", "Hauptergebnisse: Kategorien", "Main results",
             "Kategoriengrenzen, wenn stetige Variablen kategorisiert wurden."},
            {"16c", "Hauptergebnisse: absolutes Risiko", "Main results",
             "Gegebenenfalls relatives in absolutes Risiko für einen sinnvollen Zeitraum übersetzen."},
            {"17", "Weitere Analysen", "Other analyses",
             "Weitere Analysen, z. B. Subgruppen, Interaktionen, Sensitivität."},
        }},
        {"Diskussion", "Discussion", {
            {"18", "Hauptergebnisse", "Key results",
             "Die wichtigsten Ergebnisse mit Bezug zu den Zielen."},
            {"19", "Grenzen", "Limitations",
             "Grenzen der Studie, mögliche Verzerrung oder Unschärfe, mit Richtung und Ausmaß."},
            {"20", "Deutung", "Interpretation",
             "Vorsichtige Gesamtdeutung mit Blick auf Ziele, Grenzen, Mehrfachtests und andere Evidenz."},
            {"21", "Übertragbarkeit", "Generalisability",
             "Übertragbarkeit (externe Validität) der Ergebnisse."},
        }},
        {"Weitere Angaben", "Other information", {
            {"22", "Förderung", "Funding",
             "Förderung und Rolle der Geldgebenden, gegebenenfalls auch für die Ursprungsstudie."},
        }},
    };
    return t;
}

const std::vector<Leitlinienabschnitt>& consortPunkte() {
    static const std::vector<Leitlinienabschnitt> t = {
        {"Titel und Abstract", "Title and abstract", {
            {"1a", "Titel", "Title and structured abstract",
             "Als randomisierte Studie kennzeichnen."},
            {"1b", "Strukturiertes Abstract", "Title and structured abstract",
             "Strukturierte Zusammenfassung von Design, Methode, Ergebnissen und Schlüssen (nach CONSORT für Abstracts)."},
        }},
        {"Offene Wissenschaft", "Open science", {
            {"2", "Registrierung", "Trial registration",
             "Studienregister, Registriernummer mit Adresse und Datum der Registrierung."},
            {"3", "Protokoll und Analyseplan", "Protocol and statistical analysis plan",
             "Wo Studienprotokoll und statistischer Analyseplan zugänglich sind."},
            {"4", "Datenteilung", "Data sharing",
             "Wo und wie anonymisierte Einzeldaten mit Datenwörterbuch, Code und weiteres Material zugänglich sind."},
            {"5a", "Förderung", "Funding and conflicts of interest",
             "Förderung und andere Unterstützung (z. B. Arzneimittel); Rolle der Geldgebenden bei Planung, Durchführung, Analyse und Bericht."},
            {"5b", "Interessenkonflikte", "Funding and conflicts of interest",
             "Finanzielle und andere Interessenkonflikte der Autor:innen."},
        }},
        {"Einleitung", "Introduction", {
            {"6", "Hintergrund und Begründung", "Background and rationale",
             "Wissenschaftlicher Hintergrund und Begründung."},
            {"7", "Ziele", "Objectives",
             "Konkrete Ziele zu Nutzen und Schaden."},
        }},
        {"Methode", "Methods", {
            {"8", "Beteiligung von Patient:innen", "Patient and public involvement",
             "Wie Patient:innen oder Öffentlichkeit an Planung, Durchführung und Bericht beteiligt waren, sonst dass nicht."},
            {"9", "Studiendesign", "Trial design",
             "Art der Studie (z. B. parallel, Crossover), Zuteilungsverhältnis und Rahmen (z. B. Überlegenheit, Nichtunterlegenheit)."},
            {"10", "Änderungen am Protokoll", "Changes to trial protocol",
             "Wichtige Änderungen nach Studienbeginn, auch nicht vorab festgelegte Endpunkte oder Analysen, mit Gründen."},
            {"11", "Setting", "Trial setting",
             "Umfeld (z. B. Gemeinde, Krankenhaus) und Orte (Länder, Zentren) der Studie."},
            {"12a", "Eignungskriterien: Teilnehmende", "Eligibility criteria",
             "Eignungskriterien der Teilnehmenden."},
            {"12b", "Eignungskriterien: Zentren und Durchführende", "Eligibility criteria",
             "Gegebenenfalls Eignungskriterien für Zentren und für die Personen, die die Intervention erbringen."},
            {"13", "Intervention und Vergleich", "Intervention and comparator",
             "Intervention und Vergleich so genau, dass man sie wiederholen kann; wo weiteres Material zugänglich ist."},
            {"14", "Endpunkte", "Outcomes",
             "Vorab festgelegte primäre und sekundäre Endpunkte mit Messgröße, Auswertungsmaß, Zusammenfassung und Zeitpunkt."},
            {"15", "Schäden", "Harms",
             "Wie Schäden definiert und erfasst wurden (z. B. systematisch oder nicht)."},
            {"16a", "Fallzahl", "Sample size",
             "Wie die Fallzahl bestimmt wurde, mit allen Annahmen."},
            {"16b", "Zwischenanalysen", "Sample size",
             "Zwischenanalysen und Abbruchregeln."},
            {"17a", "Randomisierung: Sequenz", "Randomisation: Sequence generation",
             "Wer die Zuteilungsfolge erzeugt hat und wie."},
            {"17b", "Randomisierung: Art", "Randomisation: Sequence generation",
             "Art der Randomisierung und Einschränkungen (z. B. Stratifizierung, Blöcke und Blockgröße)."},
            {"18", "Verdeckte Zuteilung", "Randomisation: Allocation concealment mechanism",
             "Wie die Zuteilungsfolge umgesetzt und bis zur Zuteilung verborgen wurde."},
            {"19", "Umsetzung", "Randomisation: Implementation",
             "Ob die Personen, die aufnahmen und zuteilten, die Zuteilungsfolge kannten."},
            {"20a", "Verblindung: wer", "Blinding",
             "Wer nach der Zuteilung verblindet war (z. B. Teilnehmende, Behandelnde, Auswertende)."},
            {"20b", "Verblindung: wie", "Blinding",
             "Wie verblindet wurde und wie ähnlich die Interventionen waren."},
            {"21a", "Statistik: Gruppenvergleich", "Statistical methods",
             "Statistische Verfahren des Gruppenvergleichs für primäre und sekundäre Endpunkte, auch Schäden."},
            {"21b", "Statistik: Analysepopulation", "Statistical methods",
             "Wer in jede Analyse einging (z. B. alle Randomisierten) und in welcher Gruppe."},
            {"21c", "Statistik: fehlende Daten", "Statistical methods",
             "Umgang mit fehlenden Daten in der Analyse."},
            {"21d", "Statistik: weitere Analysen", "Statistical methods",
             "Verfahren weiterer Analysen (z. B. Subgruppen, Sensitivität), vorab festgelegte von nachträglichen getrennt."},
        }},
        {"Ergebnisse", "Results", {
            {"22a", "Fluss der Teilnehmenden", "Participant flow, including flow diagram",
             "Je Gruppe die Zahl der Randomisierten, Behandelten und für den primären Endpunkt Ausgewerteten."},
            {"22b", "Verluste und Ausschlüsse", "Participant flow, including flow diagram",
             "Je Gruppe Verluste und Ausschlüsse nach der Randomisierung, mit Gründen."},
            {"23a", "Rekrutierung", "Recruitment",
             "Zeiträume von Rekrutierung und Nachbeobachtung für Nutzen und Schaden."},
            {"23b", "Ende der Studie", "Recruitment",
             "Gegebenenfalls, warum die Studie endete oder abgebrochen wurde."},
            {"24a", "Erbrachte Intervention", "Intervention and comparator delivery",
             "Intervention und Vergleich, wie sie tatsächlich erbracht wurden: von wem, Adhärenz, Treue zum Plan."},
            {"24b", "Begleitbehandlung", "Intervention and comparator delivery",
             "Begleitbehandlungen je Gruppe."},
            {"25", "Ausgangsdaten", "Baseline data",
             "Tabelle der demografischen und klinischen Ausgangsmerkmale je Gruppe."},
            {"26", "Ausgewertete Zahlen und Schätzer", "Numbers analysed, outcomes and estimation",
             "Je Endpunkt und Gruppe: Zahl der Ausgewerteten, Ergebnis, Effektschätzer mit Präzision; binär absolut und relativ."},
            {"27", "Schäden", "Harms",
             "Alle Schäden und unerwünschten Ereignisse je Gruppe."},
            {"28", "Weitere Analysen", "Ancillary analyses",
             "Alle weiteren Analysen, vorab festgelegte von nachträglichen getrennt."},
        }},
        {"Diskussion", "Discussion", {
            {"29", "Deutung", "Interpretation",
             "Deutung passend zu den Ergebnissen, Nutzen und Schaden abwägend, mit Blick auf andere Evidenz."},
            {"30", "Grenzen", "Limitations",
             "Grenzen der Studie: mögliche Verzerrung, Unschärfe, Übertragbarkeit, Mehrfachtests."},
        }},
    };
    return t;
}

std::vector<Leitlinienpunkt> leitlinienliste(const std::vector<Leitlinienabschnitt>& tabelle) {
    std::vector<Leitlinienpunkt> punkte;
    for (const Leitlinienabschnitt& a : tabelle)
        for (const Leitlinieneintrag& e : a.eintraege)
            punkte.push_back({QString::fromUtf8(e.nummer), QString::fromUtf8(a.abschnitt), QString::fromUtf8(a.section),
                              QString::fromUtf8(e.thema), QString::fromUtf8(e.topic), QString::fromUtf8(e.inhalt)});
    return punkte;
}

struct Leitlinienangaben {
    const char* roh;
    const char* titel;
    const char* wofuer;
    const char* nachweis;
    const char* seite;
};

const Leitlinienangaben& angabenDerLeitlinie(Berichtsleitlinie l) {
    static const Leitlinienangaben angaben[] = {
        {"prisma2020", "PRISMA 2020", "Systematische Übersichtsarbeiten", "Page et al. (2021), BMJ 372:n71", "prisma"},
        {"coreq", "COREQ", "Interviews und Fokusgruppen",
         "Tong et al. (2007), Int J Qual Health Care 19(6):349–357", "coreq"},
        {"srqr", "SRQR", "Qualitative Forschung allgemein", "O'Brien et al. (2014), Acad Med 89(9):1245–1251", "srqr"},
        {"strobe", "STROBE", "Beobachtungsstudien", "von Elm et al. (2007), Lancet 370(9596):1453–1457", "strobe"},
        {"consort2025", "CONSORT 2025", "Randomisierte kontrollierte Studien", "Hopewell et al. (2025), BMJ 389:e081123",
         "consort"},
    };
    return angaben[static_cast<int>(l)];
}

// The public library of reporting guidelines for health research.
const char* const leitlinienbibliothek = "https://www.equator-network.org";

}  // namespace

size_t qHash(const Leitlinienpunkt& p, size_t seed) {
    return qHashMulti(seed, p.nummer, p.abschnitt, p.section, p.thema, p.topic, p.inhalt);
}

QString Berichtsleitlinien::rawValue(Berichtsleitlinie l) { return QString::fromUtf8(angabenDerLeitlinie(l).roh); }
std::optional<Berichtsleitlinie> Berichtsleitlinien::ausRawValue(const QString& text) {
    for (Berichtsleitlinie l : allCases)
        if (rawValue(l) == text) return l;
    return std::nullopt;
}
QString Berichtsleitlinien::titel(Berichtsleitlinie l) { return QString::fromUtf8(angabenDerLeitlinie(l).titel); }
QString Berichtsleitlinien::wofuer(Berichtsleitlinie l) { return QString::fromUtf8(angabenDerLeitlinie(l).wofuer); }
QString Berichtsleitlinien::nachweis(Berichtsleitlinie l) { return QString::fromUtf8(angabenDerLeitlinie(l).nachweis); }
QUrl Berichtsleitlinien::adresse(Berichtsleitlinie l) {
    return QUrl(QString::fromUtf8(leitlinienbibliothek) + QStringLiteral("/reporting-guidelines/") +
                QString::fromUtf8(angabenDerLeitlinie(l).seite) + QLatin1Char('/'));
}

const std::vector<Leitlinienpunkt>& Berichtsleitlinien::punkte(Berichtsleitlinie l) {
    static const std::vector<Leitlinienpunkt> prisma = leitlinienliste(prismaPunkte());
    static const std::vector<Leitlinienpunkt> coreq = leitlinienliste(coreqPunkte());
    static const std::vector<Leitlinienpunkt> srqr = leitlinienliste(srqrPunkte());
    static const std::vector<Leitlinienpunkt> strobe = leitlinienliste(strobePunkte());
    static const std::vector<Leitlinienpunkt> consort = leitlinienliste(consortPunkte());
    switch (l) {
        case Berichtsleitlinie::prisma2020: return prisma;
        case Berichtsleitlinie::coreq: return coreq;
        case Berichtsleitlinie::srqr: return srqr;
        case Berichtsleitlinie::strobe: return strobe;
        case Berichtsleitlinie::consort2025: break;
    }
    return consort;
}

QString Berichtsleitlinien::schluessel(Berichtsleitlinie l, const Leitlinienpunkt& punkt) {
    return rawValue(l) + QLatin1Char(':') + punkt.nummer;
}

int Berichtsleitlinien::erledigt(Berichtsleitlinie l, const Fundstellen& fundstellen) {
    int n = 0;
    for (const Leitlinienpunkt& p : punkte(l))
        if (!fundstellen.value(schluessel(l, p)).trimmed().isEmpty()) ++n;
    return n;
}

QString Berichtsleitlinien::checkliste(Berichtsleitlinie l, const Fundstellen& fundstellen, const QString& sprache) {
    const bool en = sprache == QLatin1String("en");
    const QString adresstext = adresse(l).toString();
    QString s = en ? QStringLiteral("# ") + titel(l) + QStringLiteral(" checklist")
                   : QStringLiteral("# Checkliste ") + titel(l);
    s += QStringLiteral("\n\n");
    s += (en ? QStringLiteral("According to ") : QStringLiteral("Nach ")) + nachweis(l) + QStringLiteral("; ") + adresstext;
    s += QStringLiteral("\n\n");
    s += en ? QStringLiteral("| Section | No. | Topic | Location |") : QStringLiteral("| Abschnitt | Nr. | Thema | Fundstelle |");
    s += QStringLiteral("\n| --- | --- | --- | --- |");
    QString vorher;
    bool erste = true;
    for (const Leitlinienpunkt& p : punkte(l)) {
        const QString name = en ? p.section : p.abschnitt;
        const QString zelle = erste || name != vorher ? name : QString();
        erste = false;
        vorher = name;
        QString ort = fundstellen.value(schluessel(l, p));
        ort.replace(QLatin1Char('|'), QLatin1Char('/'));
        s += QStringLiteral("\n| ") + zelle + QStringLiteral(" | ") + p.nummer + QStringLiteral(" | ") +
             (en ? p.topic : p.thema) + QStringLiteral(" | ") + ort.trimmed() + QStringLiteral(" |");
    }
    return s + QLatin1Char('\n');
}

}  // namespace LesewerftKern
