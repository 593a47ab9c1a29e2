#include "LesewerftKern/KI/KIFragen.hpp"

#include "LesewerftKern/Ansicht/Wortarten.hpp"
#include "LesewerftKern/KI/KIErklaerung.hpp"
#include "LesewerftKern/Netz/Suchdienst.hpp"
#include "LesewerftKern/Netz/Zahlsaetze.hpp"

namespace LesewerftKern {

const QString kiAndersProjekt = QStringLiteral("Das gehört zu einem anderen Projekt. So geht nichts hinaus.");

namespace {

const QChar kiFragenObjekt(0xFFFC);

}  // namespace

std::optional<QString> nichtLeer(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t;
}

qsizetype kiSkalare(const QString& text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        ++n;
    }
    return n;
}

QString kiSkalarPrefix(const QString& text, qsizetype n) {
    qsizetype i = 0;
    for (qsizetype k = 0; k < n && i < text.size(); ++k) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        ++i;
    }
    return text.left(i);
}

QStringList kiSaetze(const QString& text) {
    QStringList liste;
    for (const Satzstelle& s : Wortarten::saetze(text, 0, text.size())) liste.push_back(text.mid(s.stelle, s.laenge));
    return liste;
}

QString kiBlatttext(const QString& markdown) {
    return QString::fromStdString(Rechenkern::liesBelege(markdown.toStdString()).text);
}

QString kiSieht(const QString& blatt, const std::optional<QString>& auswahl) {
    if (const auto a = auswahl ? nichtLeer(*auswahl) : std::nullopt) {
        qsizetype n = 0;
        for (const QString& s : kiSaetze(*a))
            if (nichtLeer(s)) ++n;
        return QStringLiteral("Blatt „") + blatt + QStringLiteral("“ (Auswahl: ") +
               (n <= 1 ? QStringLiteral("1 Satz") : QString::number(n) + QStringLiteral(" Sätze")) + QLatin1Char(')');
    }
    return QStringLiteral("Blatt „") + blatt + QStringLiteral("“ (ganzes Blatt)");
}

KIKontextlage kiKontext(const Projekt& projekt, const Textblatt& blatt, const QString& name, const QString& text,
                        const std::optional<QString>& auswahl) {
    if (blatt.projektId != projekt.id) return KIKontextlage::gesperrt(kiAndersProjekt);
    if (const auto sperre = kiRegelSperre(projekt)) return KIKontextlage::gesperrt(*sperre);
    const bool mitAuswahl = auswahl && nichtLeer(*auswahl);
    QString inhalt = mitAuswahl ? *auswahl : text;
    inhalt.replace(kiFragenObjekt, QStringLiteral("[Beleg]"));
    const auto getrimmt = nichtLeer(inhalt);
    if (!getrimmt) return KIKontextlage::gesperrt(QStringLiteral("Das Blatt ist noch leer. Schreib zuerst etwas."));
    return KIKontextlage::bereit(KIKontext{projekt.id, kiSieht(name, auswahl), *getrimmt,
                                           Rechenkern::KiKontextart::eigenerText, KIGegenstand::ueberBlatt(blatt.id)});
}

bool veroeffentlicht(const Quelle& q) {
    for (const auto& k : {q.doi, q.pmid, q.openalex})
        if (k && nichtLeer(*k)) return true;
    if (!q.herkunft) return false;
    return *q.herkunft == QLatin1String("crossref") || Suchdienst::aus(*q.herkunft).has_value();
}

QString kurz(const Rechenkern::Anzeige& anzeige) {
    const QString autoren = QString::fromStdString(anzeige.autoren);
    const qsizetype komma = autoren.indexOf(QStringLiteral(", "));
    return (komma < 0 ? autoren : autoren.left(komma)) + QLatin1Char(' ') + QString::fromStdString(anzeige.jahr);
}

KIKontextlage kiKontext(const Projekt& projekt, const Quelle& quelle, bool imProjekt,
                        const std::optional<std::vector<Markierung>>& markierungen,
                        const std::optional<QString>& volltext) {
    if (!imProjekt) return KIKontextlage::gesperrt(kiAndersProjekt);
    if (const auto sperre = kiRegelSperre(projekt)) return KIKontextlage::gesperrt(*sperre);
    std::optional<Rechenkern::Anzeige> anzeige;
    try {
        anzeige = Rechenkern::anzeige(quelle.cslJson.toStdString());
    } catch (...) {
    }
    const QString kurzname = anzeige ? kurz(*anzeige) : QStringLiteral("Diese Quelle");
    if (quelle.nieAnKI())
        return KIKontextlage::gesperrt(QStringLiteral("„") + kurzname + QStringLiteral("“ stammt aus ") +
                                       (*quelle.herkunft == QLatin1String("cinahl") ? QStringLiteral("CINAHL")
                                                                                    : QStringLiteral("EBSCO")) +
                                       QStringLiteral(" und geht darum nie an eine KI."));
    QStringList zeilen;
    QStringList teile{QStringLiteral("Titel")};
    zeilen << QStringLiteral("Titel: ") + (anzeige ? QString::fromStdString(anzeige->titel) : QStringLiteral("Ohne Titel"));
    if (anzeige) {
        if (!anzeige->autoren.empty()) zeilen << QStringLiteral("Autor:innen: ") + QString::fromStdString(anzeige->autoren);
        if (!anzeige->jahr.empty()) zeilen << QStringLiteral("Jahr: ") + QString::fromStdString(anzeige->jahr);
        if (const auto abstract = nichtLeer(QString::fromStdString(anzeige->zusammenfassung))) {
            zeilen << QStringLiteral("Abstract: ") + QString::fromStdString(anzeige->zusammenfassung);
            teile << QStringLiteral("Abstract");
        }
    }
    if (markierungen && !markierungen->empty()) {
        zeilen << QStringLiteral("Markierungen:");
        for (const Markierung& m : *markierungen) {
            QString z = QStringLiteral("„") + m.text + QStringLiteral("“");
            if (!m.seitenzahl.isEmpty()) z += QStringLiteral(" (S. ") + m.seitenzahl + QLatin1Char(')');
            zeilen << z;
        }
        teile << (markierungen->size() == 1 ? QStringLiteral("deine Markierung")
                                            : QStringLiteral("deine %1 Markierungen").arg(markierungen->size()));
    }
    const bool publiziert = veroeffentlicht(quelle);
    const Rechenkern::KiKontextart art =
        publiziert ? Rechenkern::KiKontextart::veroeffentlicht : Rechenkern::KiKontextart::quelle;
    if (const auto pdf = volltext ? nichtLeer(*volltext) : std::nullopt) {
        const qsizetype grenze = Rechenkern::kiKontextgrenze(art);
        const qsizetype raum =
            std::max<qsizetype>(0, grenze - kiSkalare(zeilen.join(QLatin1Char('\n')) + QStringLiteral("\nText des PDFs:\n")));
        const qsizetype laenge = kiSkalare(*pdf);
        const bool gekuerzt = laenge > raum;
        const QString geht = gekuerzt ? kiSkalarPrefix(*pdf, raum) : *pdf;
        zeilen << QStringLiteral("Text des PDFs:\n") + geht;
        const qsizetype n = gekuerzt ? raum : laenge;
        teile << (gekuerzt ? QStringLiteral("die ersten ") + tausender(n) + QStringLiteral(" Zeichen des PDFs")
                           : QStringLiteral("den Volltext (PDF, ") + tausender(n) + QStringLiteral(" Zeichen)"));
    }
    KIKontext k;
    k.projekt = projekt.id;
    k.text = zeilen.join(QLatin1Char('\n'));
    k.sieht = aufzaehlung(teile) + QStringLiteral(" von „") + kurzname + QStringLiteral("“");
    k.art = art;
    k.gegenstand = KIGegenstand::ueberQuelle(quelle.id);
    return KIKontextlage::bereit(std::move(k));
}

// ---- labels --------------------------------------------------------------------

QString woerter(std::int64_t hinein, std::int64_t heraus) {
    return tausender(hinein) + QStringLiteral(" Wörter hinein, ") + tausender(heraus) + QStringLiteral(" heraus");
}

QString kiModellangabe(const KIAuskunft& a) {
    const QString name = QString::fromStdString(Rechenkern::kiModellname(a.modell.toStdString()));
    switch (a.herkunft.art) {
        case KIHerkunft::konto:
            return a.herkunft.name == QLatin1String("Anthropic") ? name : a.modell + QStringLiteral(" bei ") + a.herkunft.name;
        case KIHerkunft::lokal:
            return a.modell + QStringLiteral(" in ") + a.herkunft.name;
        case KIHerkunft::kontingent:
            return name;
        case KIHerkunft::apple:
            return appleModellname;
    }
    return name;
}

QString kiMetazeile(const KIAuskunft& a, bool kosten) {
    QStringList teile;
    teile << (a.herkunft.art == KIHerkunft::apple ? appleModellname
                                                  : QString::fromStdString(Rechenkern::kiModellname(a.modell.toStdString())));
    switch (a.herkunft.art) {
        case KIHerkunft::lokal:
        case KIHerkunft::apple:
            teile << QStringLiteral("auf diesem Rechner");
            break;
        case KIHerkunft::kontingent:
            teile << QStringLiteral("Kontingent der Stationswarte");
            break;
        case KIHerkunft::konto:
            if (a.herkunft.name == QLatin1String("Anthropic")) {
                if (kosten) teile << QString::fromStdString(Rechenkern::kostenText(a.kostenMikro));
            } else {
                teile << a.herkunft.name;
                if (kosten && a.woerterHinein + a.woerterHeraus > 0) teile << woerter(a.woerterHinein, a.woerterHeraus);
            }
            break;
    }
    return teile.join(QStringLiteral(" · "));
}

QString kiOhneBelege(const QString& text) {
    QString t = text;
    t.remove(kiFragenObjekt);
    if (!Rechenkern::liesBelege(t.toStdString()).belege.empty()) t.replace(QLatin1Char('@'), QStringLiteral("\\@"));
    return t;
}

QString kiMaterial(const KIAuskunft& a, const QDateTime& am, const QTimeZone& zone) {
    return QStringLiteral("> Von ") + kiModellangabe(a) + QStringLiteral(" erzeugt am ") +
           kopfzeit(am, zone, QLocale(QStringLiteral("de_DE"))) + QStringLiteral(", noch nicht geprüft. ") +
           QStringLiteral("Frage: „") + a.frage + QStringLiteral("“ zu ") + a.sieht + QStringLiteral(".\n\n") +
           kiOhneBelege(a.text);
}

QString kiFragesatz(const Rechenkern::KiFehler& fehler) {
    if (std::holds_alternative<Rechenkern::KiFehler::Ablehnung>(fehler.fall))
        return QStringLiteral("Die KI hat diese Frage abgelehnt. Formulier sie anders.");
    if (std::holds_alternative<Rechenkern::KiFehler::KeinNetz>(fehler.fall))
        return QStringLiteral("Kein Netz. Für eine Antwort braucht die App eine Verbindung ins Internet.");
    return QString::fromStdString(Rechenkern::kiFehlersatz(fehler));
}

// ---- summary of a study ----------------------------------------------------------

std::vector<KIAbschnitt> KIAbschnitt::vorgabe() { return {fragestellung, methode, teilnehmende, ergebnisse, grenzen}; }

QString KIAbschnitt::rawValue() const {
    switch (fall) {
        case fragestellung: return QStringLiteral("fragestellung");
        case methode: return QStringLiteral("methode");
        case teilnehmende: return QStringLiteral("teilnehmende");
        case ergebnisse: return QStringLiteral("ergebnisse");
        case grenzen: return QStringLiteral("grenzen");
        case pflege: return QStringLiteral("pflege");
    }
    return {};
}

QString KIAbschnitt::titel() const {
    switch (fall) {
        case fragestellung: return QStringLiteral("Fragestellung");
        case methode: return QStringLiteral("Methode");
        case teilnehmende: return QStringLiteral("Teilnehmende");
        case ergebnisse: return QStringLiteral("Ergebnisse");
        case grenzen: return QStringLiteral("Grenzen");
        case pflege: return QStringLiteral("Bedeutung für die Pflege");
    }
    return {};
}

std::vector<KIAbschnitt> KIAbschnitt::lies(const std::optional<QString>& text) {
    const QStringList teile = text.value_or(QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    std::vector<KIAbschnitt> gefunden;
    for (Fall f : allCases) {
        if (teile.contains(KIAbschnitt(f).rawValue())) gefunden.push_back(f);
    }
    return gefunden.empty() ? vorgabe() : gefunden;
}

QString kiZusammenfassenFrage(const std::vector<KIAbschnitt>& abschnitte, bool zwischenzeilen) {
    const std::vector<KIAbschnitt> liste = abschnitte.empty() ? KIAbschnitt::vorgabe() : abschnitte;
    QStringList titel;
    for (const KIAbschnitt& a : liste) titel << a.titel();
    const QString aufgezaehlt = aufzaehlung(titel);
    if (!zwischenzeilen)
        return QStringLiteral("Fasse die Studie zusammen: ") + aufgezaehlt + QStringLiteral(", in höchstens zehn Sätzen.");
    return QStringLiteral("Fasse die Studie zusammen: ") + aufgezaehlt +
           QStringLiteral(". Beginn jeden Teil mit einer eigenen Zeile, die nur seinen Namen trägt, etwa „") +
           titel.first() + QStringLiteral("“. Höchstens zehn Sätze.");
}

void erlaubeKI(Projekt& projekt) { projekt.kiRegel = QStringLiteral("erlaubt"); }

}  // namespace LesewerftKern
