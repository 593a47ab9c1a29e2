// The 29 appraisal forms built into the program, as the texts that every
// appraisal made with one of them keeps as its copy. They are stored data:
// a text changes only together with a new "fassung" of its form, never in
// place, or the copies in existing libraries would no longer match it.

#include "bogen/mitgeliefert.hpp"

namespace rechenkern::bogen {

namespace {

constexpr std::array<std::string_view, 29> TEXTE = {
    // leitfragen-intervention
    R"bogen({
  "format": 1,
  "kennung": "leitfragen-intervention",
  "name": "Leitfragen von Lesewerft: Interventionsstudie",
  "fassung": "1",
  "herausgeber": "Lesewerft",
  "design": "intervention",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "trifft-nicht-zu",
      "titel": "Trifft nicht zu"
    }
  ],
  "gesamturteil": {
    "titel": "Vertrauen in die Ergebnisse",
    "antworten": [
      {
        "kennung": "hoch",
        "titel": "hoch"
      },
      {
        "kennung": "mittel",
        "titel": "mittel"
      },
      {
        "kennung": "gering",
        "titel": "gering"
      }
    ]
  },
  "abschnitte": [
    {
      "titel": "Frage und Anlage",
      "fragen": [
        {
          "nummer": "1",
          "text": "Ist klar, wer untersucht wurde, was verglichen wurde und woran der Erfolg gemessen wird?",
          "hinweis": "Teilnehmende, Maßnahme, Vergleich und Hauptzielgröße stehen meist am Ende der Einleitung oder am Anfang des Methodenteils."
        },
        {
          "nummer": "2",
          "text": "Passt die Anlage der Studie zu ihrer Frage?",
          "hinweis": "Die Anlage steht im Titel, im Abstract oder am Anfang des Methodenteils, etwa randomisiert kontrolliert oder vorher und nachher; prüf, ob sie die Wirkung einer Maßnahme zeigen kann."
        }
      ]
    },
    {
      "titel": "Zuteilung",
      "fragen": [
        {
          "nummer": "3",
          "text": "Wurden die Teilnehmenden per Zufall auf die Gruppen verteilt, und blieb die Zuteilung bis dahin verborgen?",
          "hinweis": "Such im Methodenteil nach „Randomisierung“ und „verdeckter Zuteilung“ (allocation concealment), etwa nach Umschlägen oder einer zentralen Vergabe."
        },
        {
          "nummer": "4",
          "text": "Waren die Gruppen zu Beginn vergleichbar?",
          "hinweis": "Die erste Tabelle zeigt Alter, Schwere der Erkrankung und andere wichtige Einflüsse je Gruppe."
        }
      ]
    },
    {
      "titel": "Durchführung",
      "fragen": [
        {
          "nummer": "5",
          "text": "Wussten Teilnehmende, Behandelnde und Auswertende nicht, wer zu welcher Gruppe gehörte?",
          "hinweis": "Die Verblindung steht im Methodenteil; ist sie nicht möglich, sollte die Studie sagen, wie sie damit umgeht."
        },
        {
          "nummer": "6",
          "text": "Wurden die Gruppen abgesehen von der Maßnahme gleich behandelt?",
          "hinweis": "Vergleich im Methodenteil, was beide Gruppen sonst an Versorgung, Kontakten und Messungen bekamen."
        },
        {
          "nummer": "7",
          "text": "Wurden alle Teilnehmenden bis zum Ende begleitet, und ist erklärt, wer ausschied und warum?",
          "hinweis": "Das Flussdiagramm, meist die erste Abbildung, zeigt je Gruppe, wie viele begannen, ausschieden und ausgewertet wurden."
        }
      ]
    },
    {
      "titel": "Messung und Auswertung",
      "fragen": [
        {
          "nummer": "8",
          "text": "Wurde die Hauptzielgröße verlässlich und in beiden Gruppen gleich gemessen?",
          "hinweis": "Im Methodenteil unter „Messinstrumente“ oder „Endpunkte“; achte auf Angaben zur Güte der Instrumente und zu den Zeitpunkten der Messung."
        },
        {
          "nummer": "9",
          "text": "Wurden die Teilnehmenden in der Gruppe ausgewertet, der sie zugeteilt waren?",
          "hinweis": "Such im Methodenteil nach „Intention-to-treat“ und vergleiche die Zahlen im Flussdiagramm mit denen der Ergebnistabellen."
        },
        {
          "nummer": "10",
          "text": "War die Studie groß genug, um einen Unterschied zu finden?",
          "hinweis": "Die Fallzahlplanung (Poweranalyse) steht im Methodenteil, meist unter „Stichprobengröße“ oder „Statistik“."
        }
      ]
    },
    {
      "titel": "Ergebnis und Bedeutung",
      "fragen": [
        {
          "nummer": "11",
          "text": "Wie groß ist die Wirkung, und wie genau ist sie geschätzt?",
          "hinweis": "Die Ergebnistabellen nennen Unterschiede, Effektgrößen und Konfidenzintervalle; ein schmales Intervall heißt eine genaue Schätzung."
        },
        {
          "nummer": "12",
          "text": "Wurden Nutzen, Schaden und Aufwand gegeneinander abgewogen?",
          "hinweis": "Nebenwirkungen und unerwünschte Ereignisse stehen im Ergebnisteil, Kosten und Aufwand oft in der Diskussion."
        },
        {
          "nummer": "13",
          "text": "Lassen sich die Ergebnisse auf deine Frage und deine Versorgung übertragen?",
          "hinweis": "Vergleiche Setting und Teilnehmende aus dem Methodenteil mit deiner Praxis; die Diskussion nennt oft selbst die Grenzen der Übertragbarkeit."
        }
      ]
    }
  ]
}
)bogen",
    // leitfragen-beobachtung
    R"bogen({
  "format": 1,
  "kennung": "leitfragen-beobachtung",
  "name": "Leitfragen von Lesewerft: Beobachtungsstudie",
  "fassung": "1",
  "herausgeber": "Lesewerft",
  "design": "beobachtung",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "trifft-nicht-zu",
      "titel": "Trifft nicht zu"
    }
  ],
  "gesamturteil": {
    "titel": "Vertrauen in die Ergebnisse",
    "antworten": [
      {
        "kennung": "hoch",
        "titel": "hoch"
      },
      {
        "kennung": "mittel",
        "titel": "mittel"
      },
      {
        "kennung": "gering",
        "titel": "gering"
      }
    ]
  },
  "abschnitte": [
    {
      "titel": "Frage und Anlage",
      "fragen": [
        {
          "nummer": "1",
          "text": "Ist klar, wer untersucht wurde, welcher Einfluss betrachtet wurde und welches Ergebnis zählt?",
          "hinweis": "Population, Einflussgröße (Exposition) und Zielgröße stehen meist am Ende der Einleitung oder am Anfang des Methodenteils."
        },
        {
          "nummer": "2",
          "text": "Passt die Anlage als Kohorten-, Fall-Kontroll- oder Querschnittstudie zur Frage?",
          "hinweis": "Die Anlage steht im Titel, im Abstract oder am Anfang des Methodenteils; eine Frage nach Ursachen braucht einen zeitlichen Ablauf."
        }
      ]
    },
    {
      "titel": "Auswahl",
      "fragen": [
        {
          "nummer": "3",
          "text": "Wurden die Teilnehmenden so ausgewählt, dass sie die gemeinte Gruppe abbilden?",
          "hinweis": "Im Methodenteil unter „Stichprobe“ oder „Rekrutierung“ stehen Ort, Zeitraum sowie Ein- und Ausschlusskriterien."
        },
        {
          "nummer": "4",
          "text": "Stammen die verglichenen Gruppen aus derselben Grundgesamtheit?",
          "hinweis": "Vergleiche, woher Fälle und Kontrollen oder Exponierte und Nicht-Exponierte kommen; die erste Tabelle zeigt ihre Merkmale."
        }
      ]
    },
    {
      "titel": "Messung",
      "fragen": [
        {
          "nummer": "5",
          "text": "Wurde der Einfluss bei allen gleich und verlässlich erfasst?",
          "hinweis": "Im Methodenteil steht, wie die Exposition erfasst wurde: aus Akten, durch Befragung oder mit einem Messinstrument."
        },
        {
          "nummer": "6",
          "text": "Wurde das Ergebnis bei allen gleich und verlässlich erfasst?",
          "hinweis": "Such im Methodenteil nach der Festlegung und Messung der Zielgröße und danach, ob die Messenden die Gruppen kannten."
        },
        {
          "nummer": "7",
          "text": "War die Beobachtungszeit lang genug, und ist klar, wer verloren ging?",
          "hinweis": "Dauer der Nachbeobachtung und Ausfälle stehen im Methodenteil oder am Anfang des Ergebnisteils, oft in einem Flussdiagramm."
        }
      ]
    },
    {
      "titel": "Störgrößen und Auswertung",
      "fragen": [
        {
          "nummer": "8",
          "text": "Wurden wichtige Störgrößen benannt und in der Auswertung berücksichtigt?",
          "hinweis": "Im Abschnitt zur Statistik steht, wofür adjustiert wurde; die Ergebnistabellen zeigen oft rohe und adjustierte Werte nebeneinander."
        },
        {
          "nummer": "9",
          "text": "Passt die statistische Auswertung zu den Daten und zur Frage?",
          "hinweis": "Der Abschnitt „Statistische Analyse“ nennt die Verfahren; prüf, ob fehlende Werte und Untergruppen erklärt sind."
        }
      ]
    },
    {
      "titel": "Ergebnis und Bedeutung",
      "fragen": [
        {
          "nummer": "10",
          "text": "Wie stark ist der gefundene Zusammenhang, und wie genau ist er geschätzt?",
          "hinweis": "Die Ergebnistabellen nennen Odds Ratio, relatives Risiko oder Hazard Ratio mit Konfidenzintervall."
        },
        {
          "nummer": "11",
          "text": "Spricht das Ergebnis für einen echten Zusammenhang und nicht nur für Zufall oder Verzerrung?",
          "hinweis": "Die Diskussion nennt Stärken und Schwächen; achte auf eine Dosis-Wirkungs-Beziehung und darauf, ob andere Studien Ähnliches fanden."
        },
        {
          "nummer": "12",
          "text": "Lassen sich die Ergebnisse auf deine Frage und deine Versorgung übertragen?",
          "hinweis": "Vergleiche Setting und Teilnehmende aus dem Methodenteil mit deiner Praxis; die Diskussion nennt oft selbst die Grenzen der Übertragbarkeit."
        }
      ]
    }
  ]
}
)bogen",
    // leitfragen-qualitativ
    R"bogen({
  "format": 1,
  "kennung": "leitfragen-qualitativ",
  "name": "Leitfragen von Lesewerft: Qualitative Studie",
  "fassung": "1",
  "herausgeber": "Lesewerft",
  "design": "qualitativ",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "trifft-nicht-zu",
      "titel": "Trifft nicht zu"
    }
  ],
  "gesamturteil": {
    "titel": "Vertrauen in die Ergebnisse",
    "antworten": [
      {
        "kennung": "hoch",
        "titel": "hoch"
      },
      {
        "kennung": "mittel",
        "titel": "mittel"
      },
      {
        "kennung": "gering",
        "titel": "gering"
      }
    ]
  },
  "abschnitte": [
    {
      "titel": "Frage und Ansatz",
      "fragen": [
        {
          "nummer": "1",
          "text": "Ist klar, was die Studie verstehen oder beschreiben will?",
          "hinweis": "Ziel und Forschungsfrage stehen meist am Ende der Einleitung."
        },
        {
          "nummer": "2",
          "text": "Passen ein qualitativer Ansatz und das gewählte Verfahren zur Frage?",
          "hinweis": "Im Methodenteil steht der Ansatz, etwa Grounded Theory, Phänomenologie oder Inhaltsanalyse, oft mit einer Begründung."
        }
      ]
    },
    {
      "titel": "Teilnehmende und Feld",
      "fragen": [
        {
          "nummer": "3",
          "text": "Wurden die Teilnehmenden so ausgewählt, dass sie zur Frage etwas zu sagen haben?",
          "hinweis": "Unter „Stichprobe“ oder „Sampling“ im Methodenteil steht, wie und warum gerade diese Menschen gewählt wurden."
        },
        {
          "nummer": "4",
          "text": "Ist das Feld beschrieben, in dem die Daten entstanden?",
          "hinweis": "Ort, Einrichtung und Zugang zum Feld stehen im Methodenteil; eine Tabelle beschreibt oft die Teilnehmenden."
        }
      ]
    },
    {
      "titel": "Daten",
      "fragen": [
        {
          "nummer": "5",
          "text": "Ist klar, wie die Daten erhoben wurden?",
          "hinweis": "Im Methodenteil stehen Interviews, Beobachtungen oder Dokumente mit Dauer und Aufzeichnung; der Leitfaden liegt oft im Anhang."
        },
        {
          "nummer": "6",
          "text": "Wurde erhoben, bis nichts Neues mehr hinzukam?",
          "hinweis": "Such im Methodenteil nach „Sättigung“ und nach einer Begründung für die Zahl der Interviews."
        }
      ]
    },
    {
      "titel": "Forschende",
      "fragen": [
        {
          "nummer": "7",
          "text": "Beschreiben die Forschenden ihre eigene Rolle und ihren Einfluss?",
          "hinweis": "Such nach „Reflexivität“ oder „Rolle der Forschenden“, im Methodenteil oder in der Diskussion."
        },
        {
          "nummer": "8",
          "text": "Wurden ethische Fragen bedacht und Einwilligungen eingeholt?",
          "hinweis": "Ethikvotum und Einwilligung stehen am Ende des Methodenteils oder in einem eigenen Abschnitt."
        }
      ]
    },
    {
      "titel": "Auswertung",
      "fragen": [
        {
          "nummer": "9",
          "text": "Ist nachvollziehbar, wie aus den Daten die Ergebnisse wurden?",
          "hinweis": "Der Abschnitt zur Auswertung nennt die Schritte, etwa Kodieren und Kategorienbildung; eine Tabelle oder Abbildung zeigt oft das Kategoriensystem."
        },
        {
          "nummer": "10",
          "text": "Werden die Ergebnisse mit Zitaten belegt, auch mit abweichenden Stimmen?",
          "hinweis": "Im Ergebnisteil stehen Zitate der Teilnehmenden; achte darauf, ob auch Widersprüche vorkommen."
        },
        {
          "nummer": "11",
          "text": "Wurde die Auswertung abgesichert, etwa durch mehrere Auswertende oder Rückmeldungen der Teilnehmenden?",
          "hinweis": "Such im Methodenteil nach „Triangulation“, „Member Check“ oder „Peer Debriefing“."
        }
      ]
    },
    {
      "titel": "Bedeutung",
      "fragen": [
        {
          "nummer": "12",
          "text": "Was tragen die Ergebnisse zu deiner Frage und zur Praxis bei?",
          "hinweis": "Die Diskussion ordnet die Ergebnisse in die Literatur ein und nennt Folgen für die Praxis; prüf, ob das Feld deinem ähnelt."
        }
      ]
    }
  ]
}
)bogen",
    // leitfragen-uebersicht
    R"bogen({
  "format": 1,
  "kennung": "leitfragen-uebersicht",
  "name": "Leitfragen von Lesewerft: Systematische Übersichtsarbeit",
  "fassung": "1",
  "herausgeber": "Lesewerft",
  "design": "uebersicht",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "trifft-nicht-zu",
      "titel": "Trifft nicht zu"
    }
  ],
  "gesamturteil": {
    "titel": "Vertrauen in die Ergebnisse",
    "antworten": [
      {
        "kennung": "hoch",
        "titel": "hoch"
      },
      {
        "kennung": "mittel",
        "titel": "mittel"
      },
      {
        "kennung": "gering",
        "titel": "gering"
      }
    ]
  },
  "abschnitte": [
    {
      "titel": "Frage und Plan",
      "fragen": [
        {
          "nummer": "1",
          "text": "Ist die Frage der Übersichtsarbeit klar gestellt?",
          "hinweis": "Population, Maßnahme, Vergleich und Zielgrößen stehen am Ende der Einleitung oder am Anfang des Methodenteils."
        },
        {
          "nummer": "2",
          "text": "Wurde das Vorgehen vorab in einem Protokoll festgelegt?",
          "hinweis": "Such im Methodenteil nach einer Registrierung, etwa bei PROSPERO, oder nach einem veröffentlichten Protokoll."
        }
      ]
    },
    {
      "titel": "Suche und Auswahl",
      "fragen": [
        {
          "nummer": "3",
          "text": "Wurde breit genug gesucht?",
          "hinweis": "Der Abschnitt zur Suche nennt Datenbanken, Zeitraum und Suchbegriffe; die ganze Suchstrategie steht oft im Anhang."
        },
        {
          "nummer": "4",
          "text": "Wurde auch nach unveröffentlichten Studien und in weiteren Quellen gesucht?",
          "hinweis": "Such im Methodenteil nach Studienregistern, grauer Literatur, Handsuche und Referenzlisten."
        },
        {
          "nummer": "5",
          "text": "Sind die Kriterien für Ein- und Ausschluss klar und passend?",
          "hinweis": "Die Ein- und Ausschlusskriterien stehen im Methodenteil, oft in einer eigenen Tabelle."
        },
        {
          "nummer": "6",
          "text": "Haben mindestens zwei Personen unabhängig voneinander ausgewählt und Daten entnommen?",
          "hinweis": "Im Methodenteil unter „Studienauswahl“ und „Datenextraktion“; das Flussdiagramm zeigt, wie viele Treffer wo ausschieden."
        }
      ]
    },
    {
      "titel": "Eingeschlossene Studien",
      "fragen": [
        {
          "nummer": "7",
          "text": "Sind die eingeschlossenen Studien ausreichend beschrieben?",
          "hinweis": "Eine Tabelle der eingeschlossenen Studien nennt Design, Teilnehmende, Maßnahme und Ergebnisse."
        },
        {
          "nummer": "8",
          "text": "Wurde die Qualität der eingeschlossenen Studien mit einem passenden Instrument bewertet?",
          "hinweis": "Der Methodenteil nennt das Instrument, etwa RoB 2; die Bewertung steht in einer Tabelle oder Abbildung im Ergebnisteil."
        }
      ]
    },
    {
      "titel": "Zusammenführung",
      "fragen": [
        {
          "nummer": "9",
          "text": "Wurden die Studien angemessen zusammengeführt?",
          "hinweis": "Such im Methodenteil nach „Metaanalyse“ oder „narrativer Synthese“ und prüf, ob die Studien dafür ähnlich genug sind."
        },
        {
          "nummer": "10",
          "text": "Wurden Unterschiede zwischen den Studien und eine mögliche Publikationsverzerrung geprüft?",
          "hinweis": "Heterogenität (etwa I²) und Funnel Plot stehen im Ergebnisteil, oft bei den Forest Plots."
        }
      ]
    },
    {
      "titel": "Ergebnis und Bedeutung",
      "fragen": [
        {
          "nummer": "11",
          "text": "Was ist das Hauptergebnis, und wie genau ist es geschätzt?",
          "hinweis": "Forest Plots und die Zusammenfassung der Ergebnisse zeigen die gepoolten Effekte mit Konfidenzintervall."
        },
        {
          "nummer": "12",
          "text": "Wird eingeschätzt, wie vertrauenswürdig die Evidenz ist?",
          "hinweis": "Such nach einer Bewertung mit GRADE oder einer Tabelle „Summary of findings“."
        },
        {
          "nummer": "13",
          "text": "Lassen sich die Ergebnisse auf deine Frage und deine Versorgung übertragen?",
          "hinweis": "Vergleiche die Settings in der Tabelle der eingeschlossenen Studien mit deiner Praxis; die Diskussion nennt die Grenzen."
        }
      ]
    }
  ]
}
)bogen",
    // leitfragen-leitlinie
    R"bogen({
  "format": 1,
  "kennung": "leitfragen-leitlinie",
  "name": "Leitfragen von Lesewerft: Leitlinie",
  "fassung": "1",
  "herausgeber": "Lesewerft",
  "design": "leitlinie",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "trifft-nicht-zu",
      "titel": "Trifft nicht zu"
    }
  ],
  "gesamturteil": {
    "titel": "Vertrauen in die Ergebnisse",
    "antworten": [
      {
        "kennung": "hoch",
        "titel": "hoch"
      },
      {
        "kennung": "mittel",
        "titel": "mittel"
      },
      {
        "kennung": "gering",
        "titel": "gering"
      }
    ]
  },
  "abschnitte": [
    {
      "titel": "Ziel und Geltung",
      "fragen": [
        {
          "nummer": "1",
          "text": "Sind Ziel und Fragen der Leitlinie klar beschrieben?",
          "hinweis": "Ziele und Schlüsselfragen stehen in der Einleitung der Leitlinie oder im Leitlinienreport."
        },
        {
          "nummer": "2",
          "text": "Ist klar, für welche Menschen und welche Versorgung die Leitlinie gilt?",
          "hinweis": "Zielgruppe, Versorgungsbereich und Anwendende stehen am Anfang, oft unter „Geltungsbereich“."
        }
      ]
    },
    {
      "titel": "Beteiligte",
      "fragen": [
        {
          "nummer": "3",
          "text": "Waren alle wichtigen Berufsgruppen an der Entwicklung beteiligt?",
          "hinweis": "Die beteiligten Fachgesellschaften und Personen stehen am Anfang oder im Leitlinienreport; achte auf die Pflege."
        },
        {
          "nummer": "4",
          "text": "Wurden Sicht und Wünsche der Betroffenen einbezogen?",
          "hinweis": "Such im Leitlinienreport nach einer Patientenvertretung oder nach Befragungen von Betroffenen."
        }
      ]
    },
    {
      "titel": "Evidenz",
      "fragen": [
        {
          "nummer": "5",
          "text": "Wurde systematisch nach Evidenz gesucht?",
          "hinweis": "Der Leitlinienreport (Methodenreport) nennt Datenbanken, Suchzeitraum und Suchstrategien."
        },
        {
          "nummer": "6",
          "text": "Ist beschrieben, nach welchen Kriterien die Evidenz ausgewählt wurde?",
          "hinweis": "Im Methodenreport stehen die Ein- und Ausschlusskriterien und die Bewertung der Studien."
        },
        {
          "nummer": "7",
          "text": "Ist beschrieben, wie stark die Evidenz hinter jeder Empfehlung ist?",
          "hinweis": "Evidenzgrade und Empfehlungsstärken stehen neben den Empfehlungen, ihre Erklärung in einer Tabelle am Anfang."
        }
      ]
    },
    {
      "titel": "Empfehlungen",
      "fragen": [
        {
          "nummer": "8",
          "text": "Sind die Empfehlungen eindeutig und leicht zu finden?",
          "hinweis": "Empfehlungen stehen meist hervorgehoben in Kästen; die Kurzfassung fasst sie zusammen."
        },
        {
          "nummer": "9",
          "text": "Ist klar, wie die Empfehlungen beschlossen wurden?",
          "hinweis": "Such im Leitlinienreport nach dem Konsensverfahren, etwa einer strukturierten Konsensuskonferenz, und nach den Abstimmungsergebnissen."
        }
      ]
    },
    {
      "titel": "Unabhängigkeit",
      "fragen": [
        {
          "nummer": "10",
          "text": "Ist die Leitlinie unabhängig von denen, die sie bezahlt haben?",
          "hinweis": "Finanzierung und Unabhängigkeit stehen im Leitlinienreport, oft unter „Redaktionelle Unabhängigkeit“."
        },
        {
          "nummer": "11",
          "text": "Wurden Interessenkonflikte offengelegt und berücksichtigt?",
          "hinweis": "Die Erklärungen zu Interessenkonflikten und der Umgang mit ihnen stehen im Anhang oder im Leitlinienreport."
        }
      ]
    },
    {
      "titel": "Anwendung",
      "fragen": [
        {
          "nummer": "12",
          "text": "Ist die Leitlinie aktuell und in deiner Versorgung anwendbar?",
          "hinweis": "Datum und Gültigkeit stehen auf dem Titelblatt; Hinweise zur Umsetzung, zu Hindernissen und Kosten stehen meist im letzten Kapitel."
        }
      ]
    }
  ]
}
)bogen",
    // casp-rct
    R"bogen({
  "format": 1,
  "kennung": "casp-rct",
  "name": "CASP: RCT (Antwortbogen)",
  "fassung": "2024",
  "herausgeber": "Critical Appraisal Skills Programme (CASP)",
  "adresse": "https://casp-uk.net/casp-tools-checklists/randomised-controlled-trial-rct-checklist/",
  "design": "intervention",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    }
  ],
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4a"
        },
        {
          "nummer": "4b"
        },
        {
          "nummer": "4c"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        },
        {
          "nummer": "11"
        }
      ]
    }
  ]
}
)bogen",
    // casp-kohorte
    R"bogen({
  "format": 1,
  "kennung": "casp-kohorte",
  "name": "CASP: Kohortenstudie (Antwortbogen)",
  "fassung": "2024",
  "herausgeber": "Critical Appraisal Skills Programme (CASP)",
  "adresse": "https://casp-uk.net/casp-tools-checklists/cohort-study-checklist/",
  "design": "beobachtung",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    }
  ],
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5a"
        },
        {
          "nummer": "5b"
        },
        {
          "nummer": "6a"
        },
        {
          "nummer": "6b"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        },
        {
          "nummer": "11"
        },
        {
          "nummer": "12"
        }
      ]
    }
  ]
}
)bogen",
    // casp-qualitativ
    R"bogen({
  "format": 1,
  "kennung": "casp-qualitativ",
  "name": "CASP: Qualitative Studie (Antwortbogen)",
  "fassung": "2024",
  "herausgeber": "Critical Appraisal Skills Programme (CASP)",
  "adresse": "https://casp-uk.net/casp-tools-checklists/qualitative-studies-checklist/",
  "design": "qualitativ",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    }
  ],
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        }
      ]
    }
  ]
}
)bogen",
    // casp-uebersicht
    R"bogen({
  "format": 1,
  "kennung": "casp-uebersicht",
  "name": "CASP: Systematische Übersichtsarbeit (Antwortbogen)",
  "fassung": "2024",
  "herausgeber": "Critical Appraisal Skills Programme (CASP)",
  "adresse": "https://casp-uk.net/casp-tools-checklists/systematic-review-checklist/",
  "design": "uebersicht",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    }
  ],
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        }
      ]
    }
  ]
}
)bogen",
    // rob2
    R"bogen({
  "format": 1,
  "kennung": "rob2",
  "name": "RoB 2 (Antwortbogen)",
  "fassung": "22. August 2019",
  "herausgeber": "RoB 2 Development Group (Cochrane)",
  "adresse": "https://www.riskofbias.info/welcome/rob-2-0-tool/current-version-of-rob-2",
  "design": "intervention",
  "antworten": [
    {
      "kennung": "niedrig",
      "titel": "niedrig"
    },
    {
      "kennung": "einige-bedenken",
      "titel": "einige Bedenken"
    },
    {
      "kennung": "hoch",
      "titel": "hoch"
    }
  ],
  "gesamturteil": {
    "titel": "Verzerrungsrisiko insgesamt",
    "antworten": [
      {
        "kennung": "niedrig",
        "titel": "niedrig"
      },
      {
        "kennung": "einige-bedenken",
        "titel": "einige Bedenken"
      },
      {
        "kennung": "hoch",
        "titel": "hoch"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "Bereich 1"
        },
        {
          "nummer": "Bereich 2"
        },
        {
          "nummer": "Bereich 3"
        },
        {
          "nummer": "Bereich 4"
        },
        {
          "nummer": "Bereich 5"
        }
      ]
    }
  ]
}
)bogen",
    // behrens-langer-intervention
    R"bogen({
  "format": 1,
  "kennung": "behrens-langer-intervention",
  "name": "Behrens & Langer: Interventionsstudie (Antwortbogen)",
  "fassung": "V 1.4",
  "herausgeber": "Behrens, J. & Langer, G.",
  "adresse": "https://www.hogrefe.com/de/",
  "hinweis": "Die Note gilt dem Teil des Originals, bei dem sie dort steht.",
  "design": "intervention",
  "gesamturteil": {
    "titel": "Note",
    "antworten": [
      {
        "kennung": "1",
        "titel": "1"
      },
      {
        "kennung": "2",
        "titel": "2"
      },
      {
        "kennung": "3",
        "titel": "3"
      },
      {
        "kennung": "4",
        "titel": "4"
      },
      {
        "kennung": "5",
        "titel": "5"
      },
      {
        "kennung": "6",
        "titel": "6"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        },
        {
          "nummer": "11"
        },
        {
          "nummer": "12"
        },
        {
          "nummer": "13"
        },
        {
          "nummer": "14"
        }
      ]
    }
  ]
}
)bogen",
    // behrens-langer-qualitativ
    R"bogen({
  "format": 1,
  "kennung": "behrens-langer-qualitativ",
  "name": "Behrens & Langer: Qualitative Studie (Antwortbogen)",
  "fassung": "V 1.2",
  "herausgeber": "Behrens, J. & Langer, G.",
  "adresse": "https://www.hogrefe.com/de/",
  "hinweis": "Die Note gilt dem Teil des Originals, bei dem sie dort steht.",
  "design": "qualitativ",
  "gesamturteil": {
    "titel": "Note",
    "antworten": [
      {
        "kennung": "1",
        "titel": "1"
      },
      {
        "kennung": "2",
        "titel": "2"
      },
      {
        "kennung": "3",
        "titel": "3"
      },
      {
        "kennung": "4",
        "titel": "4"
      },
      {
        "kennung": "5",
        "titel": "5"
      },
      {
        "kennung": "6",
        "titel": "6"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        },
        {
          "nummer": "11"
        },
        {
          "nummer": "12"
        }
      ]
    }
  ]
}
)bogen",
    // behrens-langer-uebersicht
    R"bogen({
  "format": 1,
  "kennung": "behrens-langer-uebersicht",
  "name": "Behrens & Langer: Systematische Übersichtsarbeit (Antwortbogen)",
  "fassung": "V 1.2",
  "herausgeber": "Behrens, J. & Langer, G.",
  "adresse": "https://www.hogrefe.com/de/",
  "hinweis": "Die Note gilt dem Teil des Originals, bei dem sie dort steht.",
  "design": "uebersicht",
  "gesamturteil": {
    "titel": "Note",
    "antworten": [
      {
        "kennung": "1",
        "titel": "1"
      },
      {
        "kennung": "2",
        "titel": "2"
      },
      {
        "kennung": "3",
        "titel": "3"
      },
      {
        "kennung": "4",
        "titel": "4"
      },
      {
        "kennung": "5",
        "titel": "5"
      },
      {
        "kennung": "6",
        "titel": "6"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        },
        {
          "nummer": "11"
        },
        {
          "nummer": "12"
        }
      ]
    }
  ]
}
)bogen",
    // mmat-qualitativ
    R"bogen({
  "format": 1,
  "kennung": "mmat-qualitativ",
  "name": "MMAT: Qualitative Studie (Antwortbogen)",
  "fassung": "2018",
  "herausgeber": "Hong, Q. N., Pluye, P., Fàbregues, S., Bartlett, G., Boardman, F., Cargo, M., Dagenais, P., Gagnon, M.-P., Griffiths, F., Nicolau, B., O’Cathain, A., Rousseau, M.-C. & Vedel, I.",
  "adresse": "https://mixedmethodsappraisaltoolpublic.pbworks.com/",
  "hinweis": "Eine Gesamtpunktzahl raten die Autoren ab: Sieh dir die Antworten einzeln an. Ist S1 oder S2 nicht mit Ja beantwortet, ist die weitere Bewertung womöglich nicht sinnvoll.",
  "design": "qualitativ",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "nicht-beurteilbar",
      "titel": "Nicht beurteilbar"
    }
  ],
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "S1"
        },
        {
          "nummer": "S2"
        },
        {
          "nummer": "1.1"
        },
        {
          "nummer": "1.2"
        },
        {
          "nummer": "1.3"
        },
        {
          "nummer": "1.4"
        },
        {
          "nummer": "1.5"
        }
      ]
    }
  ]
}
)bogen",
    // mmat-rct
    R"bogen({
  "format": 1,
  "kennung": "mmat-rct",
  "name": "MMAT: Randomisierte kontrollierte Studie (Antwortbogen)",
  "fassung": "2018",
  "herausgeber": "Hong, Q. N., Pluye, P., Fàbregues, S., Bartlett, G., Boardman, F., Cargo, M., Dagenais, P., Gagnon, M.-P., Griffiths, F., Nicolau, B., O’Cathain, A., Rousseau, M.-C. & Vedel, I.",
  "adresse": "https://mixedmethodsappraisaltoolpublic.pbworks.com/",
  "hinweis": "Eine Gesamtpunktzahl raten die Autoren ab: Sieh dir die Antworten einzeln an. Ist S1 oder S2 nicht mit Ja beantwortet, ist die weitere Bewertung womöglich nicht sinnvoll.",
  "design": "intervention",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "nicht-beurteilbar",
      "titel": "Nicht beurteilbar"
    }
  ],
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "S1"
        },
        {
          "nummer": "S2"
        },
        {
          "nummer": "2.1"
        },
        {
          "nummer": "2.2"
        },
        {
          "nummer": "2.3"
        },
        {
          "nummer": "2.4"
        },
        {
          "nummer": "2.5"
        }
      ]
    }
  ]
}
)bogen",
    // mmat-nichtrandomisiert
    R"bogen({
  "format": 1,
  "kennung": "mmat-nichtrandomisiert",
  "name": "MMAT: Nicht randomisierte Studie (Antwortbogen)",
  "fassung": "2018",
  "herausgeber": "Hong, Q. N., Pluye, P., Fàbregues, S., Bartlett, G., Boardman, F., Cargo, M., Dagenais, P., Gagnon, M.-P., Griffiths, F., Nicolau, B., O’Cathain, A., Rousseau, M.-C. & Vedel, I.",
  "adresse": "https://mixedmethodsappraisaltoolpublic.pbworks.com/",
  "hinweis": "Eine Gesamtpunktzahl raten die Autoren ab: Sieh dir die Antworten einzeln an. Ist S1 oder S2 nicht mit Ja beantwortet, ist die weitere Bewertung womöglich nicht sinnvoll.",
  "design": "beobachtung",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "nicht-beurteilbar",
      "titel": "Nicht beurteilbar"
    }
  ],
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "S1"
        },
        {
          "nummer": "S2"
        },
        {
          "nummer": "3.1"
        },
        {
          "nummer": "3.2"
        },
        {
          "nummer": "3.3"
        },
        {
          "nummer": "3.4"
        },
        {
          "nummer": "3.5"
        }
      ]
    }
  ]
}
)bogen",
    // mmat-deskriptiv
    R"bogen({
  "format": 1,
  "kennung": "mmat-deskriptiv",
  "name": "MMAT: Quantitativ-deskriptive Studie (Antwortbogen)",
  "fassung": "2018",
  "herausgeber": "Hong, Q. N., Pluye, P., Fàbregues, S., Bartlett, G., Boardman, F., Cargo, M., Dagenais, P., Gagnon, M.-P., Griffiths, F., Nicolau, B., O’Cathain, A., Rousseau, M.-C. & Vedel, I.",
  "adresse": "https://mixedmethodsappraisaltoolpublic.pbworks.com/",
  "hinweis": "Eine Gesamtpunktzahl raten die Autoren ab: Sieh dir die Antworten einzeln an. Ist S1 oder S2 nicht mit Ja beantwortet, ist die weitere Bewertung womöglich nicht sinnvoll.",
  "design": "beobachtung",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "nicht-beurteilbar",
      "titel": "Nicht beurteilbar"
    }
  ],
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "S1"
        },
        {
          "nummer": "S2"
        },
        {
          "nummer": "4.1"
        },
        {
          "nummer": "4.2"
        },
        {
          "nummer": "4.3"
        },
        {
          "nummer": "4.4"
        },
        {
          "nummer": "4.5"
        }
      ]
    }
  ]
}
)bogen",
    // mmat-mixed
    R"bogen({
  "format": 1,
  "kennung": "mmat-mixed",
  "name": "MMAT: Mixed-Methods-Studie (Antwortbogen)",
  "fassung": "2018",
  "herausgeber": "Hong, Q. N., Pluye, P., Fàbregues, S., Bartlett, G., Boardman, F., Cargo, M., Dagenais, P., Gagnon, M.-P., Griffiths, F., Nicolau, B., O’Cathain, A., Rousseau, M.-C. & Vedel, I.",
  "adresse": "https://mixedmethodsappraisaltoolpublic.pbworks.com/",
  "hinweis": "Eine Gesamtpunktzahl raten die Autoren ab: Sieh dir die Antworten einzeln an. Ist S1 oder S2 nicht mit Ja beantwortet, ist die weitere Bewertung womöglich nicht sinnvoll. Die qualitative und die quantitative Teilstudie bewertest du dazu mit dem passenden MMAT-Bogen (1 und 2, 3 oder 4).",
  "design": "mixed",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "nicht-beurteilbar",
      "titel": "Nicht beurteilbar"
    }
  ],
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "S1"
        },
        {
          "nummer": "S2"
        },
        {
          "nummer": "5.1"
        },
        {
          "nummer": "5.2"
        },
        {
          "nummer": "5.3"
        },
        {
          "nummer": "5.4"
        },
        {
          "nummer": "5.5"
        }
      ]
    }
  ]
}
)bogen",
    // jbi-rct
    R"bogen({
  "format": 1,
  "kennung": "jbi-rct",
  "name": "JBI: Randomisierte kontrollierte Studie (Antwortbogen)",
  "fassung": "2023",
  "herausgeber": "JBI",
  "adresse": "https://jbi.global/critical-appraisal-tools",
  "hinweis": "Einige Fragen stehen im Original je Endpunkt oder Ergebnis. Weicht dein Urteil zwischen ihnen ab, schreib es in die Begründung.",
  "design": "intervention",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "nicht-zutreffend",
      "titel": "Nicht zutreffend"
    }
  ],
  "gesamturteil": {
    "titel": "Gesamtbewertung",
    "antworten": [
      {
        "kennung": "einschliessen",
        "titel": "Einschließen"
      },
      {
        "kennung": "ausschliessen",
        "titel": "Ausschließen"
      },
      {
        "kennung": "weitere-informationen",
        "titel": "Weitere Informationen einholen"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        },
        {
          "nummer": "11"
        },
        {
          "nummer": "12"
        },
        {
          "nummer": "13"
        }
      ]
    }
  ]
}
)bogen",
    // jbi-quasi
    R"bogen({
  "format": 1,
  "kennung": "jbi-quasi",
  "name": "JBI: Quasi-experimentelle Studie (Antwortbogen)",
  "fassung": "2024",
  "herausgeber": "JBI",
  "adresse": "https://jbi.global/critical-appraisal-tools",
  "hinweis": "Einige Fragen stehen im Original je Endpunkt oder Ergebnis. Weicht dein Urteil zwischen ihnen ab, schreib es in die Begründung.",
  "design": "intervention",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "nicht-zutreffend",
      "titel": "Nicht zutreffend"
    }
  ],
  "gesamturteil": {
    "titel": "Gesamtbewertung",
    "antworten": [
      {
        "kennung": "einschliessen",
        "titel": "Einschließen"
      },
      {
        "kennung": "ausschliessen",
        "titel": "Ausschließen"
      },
      {
        "kennung": "weitere-informationen",
        "titel": "Weitere Informationen einholen"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        }
      ]
    }
  ]
}
)bogen",
    // jbi-kohorte
    R"bogen({
  "format": 1,
  "kennung": "jbi-kohorte",
  "name": "JBI: Kohortenstudie (Antwortbogen)",
  "fassung": "2025",
  "herausgeber": "JBI",
  "adresse": "https://jbi.global/critical-appraisal-tools",
  "hinweis": "Einige Fragen stehen im Original je Endpunkt oder Ergebnis. Weicht dein Urteil zwischen ihnen ab, schreib es in die Begründung.",
  "design": "beobachtung",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "nicht-zutreffend",
      "titel": "Nicht zutreffend"
    }
  ],
  "gesamturteil": {
    "titel": "Gesamtbewertung",
    "antworten": [
      {
        "kennung": "einschliessen",
        "titel": "Einschließen"
      },
      {
        "kennung": "ausschliessen",
        "titel": "Ausschließen"
      },
      {
        "kennung": "weitere-informationen",
        "titel": "Weitere Informationen einholen"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        },
        {
          "nummer": "11"
        }
      ]
    }
  ]
}
)bogen",
    // jbi-fall-kontroll
    R"bogen({
  "format": 1,
  "kennung": "jbi-fall-kontroll",
  "name": "JBI: Fall-Kontroll-Studie (Antwortbogen)",
  "fassung": "2020",
  "herausgeber": "JBI",
  "adresse": "https://jbi.global/critical-appraisal-tools",
  "design": "beobachtung",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "nicht-zutreffend",
      "titel": "Nicht zutreffend"
    }
  ],
  "gesamturteil": {
    "titel": "Gesamtbewertung",
    "antworten": [
      {
        "kennung": "einschliessen",
        "titel": "Einschließen"
      },
      {
        "kennung": "ausschliessen",
        "titel": "Ausschließen"
      },
      {
        "kennung": "weitere-informationen",
        "titel": "Weitere Informationen einholen"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        }
      ]
    }
  ]
}
)bogen",
    // jbi-querschnitt
    R"bogen({
  "format": 1,
  "kennung": "jbi-querschnitt",
  "name": "JBI: Analytische Querschnittstudie (Antwortbogen)",
  "fassung": "2026",
  "herausgeber": "JBI",
  "adresse": "https://jbi.global/critical-appraisal-tools",
  "hinweis": "Einige Fragen stehen im Original je Endpunkt oder Ergebnis. Weicht dein Urteil zwischen ihnen ab, schreib es in die Begründung.",
  "design": "beobachtung",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "nicht-zutreffend",
      "titel": "Nicht zutreffend"
    }
  ],
  "gesamturteil": {
    "titel": "Gesamtbewertung",
    "antworten": [
      {
        "kennung": "einschliessen",
        "titel": "Einschließen"
      },
      {
        "kennung": "ausschliessen",
        "titel": "Ausschließen"
      },
      {
        "kennung": "weitere-informationen",
        "titel": "Weitere Informationen einholen"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        }
      ]
    }
  ]
}
)bogen",
    // jbi-praevalenz
    R"bogen({
  "format": 1,
  "kennung": "jbi-praevalenz",
  "name": "JBI: Prävalenzstudie (Antwortbogen)",
  "fassung": "2020",
  "herausgeber": "JBI",
  "adresse": "https://jbi.global/critical-appraisal-tools",
  "design": "beobachtung",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "nicht-zutreffend",
      "titel": "Nicht zutreffend"
    }
  ],
  "gesamturteil": {
    "titel": "Gesamtbewertung",
    "antworten": [
      {
        "kennung": "einschliessen",
        "titel": "Einschließen"
      },
      {
        "kennung": "ausschliessen",
        "titel": "Ausschließen"
      },
      {
        "kennung": "weitere-informationen",
        "titel": "Weitere Informationen einholen"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        }
      ]
    }
  ]
}
)bogen",
    // jbi-fallserie
    R"bogen({
  "format": 1,
  "kennung": "jbi-fallserie",
  "name": "JBI: Fallserie (Antwortbogen)",
  "fassung": "2020",
  "herausgeber": "JBI",
  "adresse": "https://jbi.global/critical-appraisal-tools",
  "design": "beobachtung",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "nicht-zutreffend",
      "titel": "Nicht zutreffend"
    }
  ],
  "gesamturteil": {
    "titel": "Gesamtbewertung",
    "antworten": [
      {
        "kennung": "einschliessen",
        "titel": "Einschließen"
      },
      {
        "kennung": "ausschliessen",
        "titel": "Ausschließen"
      },
      {
        "kennung": "weitere-informationen",
        "titel": "Weitere Informationen einholen"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        }
      ]
    }
  ]
}
)bogen",
    // jbi-qualitativ
    R"bogen({
  "format": 1,
  "kennung": "jbi-qualitativ",
  "name": "JBI: Qualitative Studie (Antwortbogen)",
  "fassung": "2024",
  "herausgeber": "JBI",
  "adresse": "https://jbi.global/critical-appraisal-tools",
  "design": "qualitativ",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    }
  ],
  "gesamturteil": {
    "titel": "Gesamtbewertung",
    "antworten": [
      {
        "kennung": "einschliessen",
        "titel": "Einschließen"
      },
      {
        "kennung": "ausschliessen",
        "titel": "Ausschließen"
      },
      {
        "kennung": "weitere-informationen",
        "titel": "Weitere Informationen einholen"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        }
      ]
    }
  ]
}
)bogen",
    // jbi-uebersicht
    R"bogen({
  "format": 1,
  "kennung": "jbi-uebersicht",
  "name": "JBI: Systematische Übersichtsarbeit (Antwortbogen)",
  "fassung": "2020",
  "herausgeber": "JBI",
  "adresse": "https://jbi.global/critical-appraisal-tools",
  "design": "uebersicht",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "nicht-zutreffend",
      "titel": "Nicht zutreffend"
    }
  ],
  "gesamturteil": {
    "titel": "Gesamtbewertung",
    "antworten": [
      {
        "kennung": "einschliessen",
        "titel": "Einschließen"
      },
      {
        "kennung": "ausschliessen",
        "titel": "Ausschließen"
      },
      {
        "kennung": "weitere-informationen",
        "titel": "Weitere Informationen einholen"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        },
        {
          "nummer": "11"
        }
      ]
    }
  ]
}
)bogen",
    // jbi-meinung
    R"bogen({
  "format": 1,
  "kennung": "jbi-meinung",
  "name": "JBI: Expertenmeinung (Antwortbogen)",
  "fassung": "2020",
  "herausgeber": "JBI",
  "adresse": "https://jbi.global/critical-appraisal-tools",
  "design": "meinung",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "unklar",
      "titel": "Unklar"
    },
    {
      "kennung": "nicht-zutreffend",
      "titel": "Nicht zutreffend"
    }
  ],
  "gesamturteil": {
    "titel": "Gesamtbewertung",
    "antworten": [
      {
        "kennung": "einschliessen",
        "titel": "Einschließen"
      },
      {
        "kennung": "ausschliessen",
        "titel": "Ausschließen"
      },
      {
        "kennung": "weitere-informationen",
        "titel": "Weitere Informationen einholen"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        }
      ]
    }
  ]
}
)bogen",
    // amstar-2
    R"bogen({
  "format": 1,
  "kennung": "amstar-2",
  "name": "AMSTAR 2 (Antwortbogen)",
  "fassung": "2017",
  "herausgeber": "Shea, B. J., Reeves, B. C., Wells, G., Thuku, M., Hamel, C., Moran, J., Moher, D., Tugwell, P., Welch, V., Kristjansson, E. & Henry, D. A.",
  "adresse": "https://amstar.ca/Amstar-2.php",
  "hinweis": "Im Original nur Ja oder Nein bei 1, 3, 5, 6, 10, 13, 14 und 16; dazu „Teilweise ja“ bei 2, 4, 7, 8 und 9; „Keine Metaanalyse“ bei 11, 12 und 15. Kritische Bereiche nach den Autoren: 2, 4, 7, 9, 11, 13 und 15. Eine Gesamtpunktzahl ist nicht vorgesehen.",
  "design": "uebersicht",
  "antworten": [
    {
      "kennung": "ja",
      "titel": "Ja"
    },
    {
      "kennung": "teilweise-ja",
      "titel": "Teilweise ja"
    },
    {
      "kennung": "nein",
      "titel": "Nein"
    },
    {
      "kennung": "keine-metaanalyse",
      "titel": "Keine Metaanalyse"
    }
  ],
  "gesamturteil": {
    "titel": "Vertrauen in die Ergebnisse",
    "antworten": [
      {
        "kennung": "hoch",
        "titel": "Hoch"
      },
      {
        "kennung": "moderat",
        "titel": "Moderat"
      },
      {
        "kennung": "gering",
        "titel": "Gering"
      },
      {
        "kennung": "kritisch-gering",
        "titel": "Kritisch gering"
      }
    ]
  },
  "abschnitte": [
    {
      "fragen": [
        {
          "nummer": "1"
        },
        {
          "nummer": "2"
        },
        {
          "nummer": "3"
        },
        {
          "nummer": "4"
        },
        {
          "nummer": "5"
        },
        {
          "nummer": "6"
        },
        {
          "nummer": "7"
        },
        {
          "nummer": "8"
        },
        {
          "nummer": "9"
        },
        {
          "nummer": "10"
        },
        {
          "nummer": "11"
        },
        {
          "nummer": "12"
        },
        {
          "nummer": "13"
        },
        {
          "nummer": "14"
        },
        {
          "nummer": "15"
        },
        {
          "nummer": "16"
        }
      ]
    }
  ]
}
)bogen",
};

}  // namespace

const std::array<std::string_view, 29>& mitgelieferte_texte() { return TEXTE; }

}  // namespace rechenkern::bogen
