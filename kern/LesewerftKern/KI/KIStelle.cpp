#include "LesewerftKern/KI/KIStelle.hpp"

namespace LesewerftKern {

const QString kiStellenfrage = QStringLiteral("Schlag drei Fassungen für die markierte Stelle vor.");
const QString kiStellenanweisung = QStringLiteral(
    "Die markierte Stelle steht zwischen ⟦ und ⟧, der Text darum ist nur Zusammenhang. Schlag drei Fassungen nur für "
    "die markierte Stelle vor: jede anders, klarer, knapper oder treffender, in der Sprache der Stelle, im Ton einer "
    "wissenschaftlichen Arbeit, ohne neue Fakten. Lass jedes [Beleg] unverändert und in derselben Reihe stehen. "
    "Antworte nur in dieser Form:\n"
    "1. Fassung: der neue Wortlaut\n"
    "Warum: ein kurzer Satz\n"
    "2. Fassung: …\n"
    "Warum: …\n"
    "3. Fassung: …\n"
    "Warum: …\n"
    "\n");

namespace {

const QString kiStelleBeleg = QStringLiteral("[Beleg]");
const QString kiStelleWaehle = QStringLiteral("Wähl zuerst die Stelle aus, die du anders sagen willst.");

bool kiStelleAbsatzende(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2029) || c == QChar(0x2028) ||
           c == QChar(0x0085);
}

// Trimmed of spaces and tabs only.
QString kiStelleOhneRand(const QString& t) {
    qsizetype a = 0, e = t.size();
    while (a < e && (t[a] == QLatin1Char(' ') || t[a] == QLatin1Char('\t'))) ++a;
    while (e > a && (t[e - 1] == QLatin1Char(' ') || t[e - 1] == QLatin1Char('\t'))) --e;
    return t.mid(a, e - a);
}

std::optional<QString> kiStelleNachSchluessel(const QString& zeile, const QStringList& schluessel) {
    const qsizetype dp = zeile.indexOf(QLatin1Char(':'));
    if (dp < 0) return std::nullopt;
    QString wort;
    for (const QChar c : zeile.left(dp).toLower())
        if (c.isLetter()) wort += c;
    if (!schluessel.contains(wort)) return std::nullopt;
    QString rest = zeile.mid(dp + 1).trimmed();
    while (!rest.isEmpty() && (rest.front() == QLatin1Char('*') || rest.front() == QLatin1Char('_'))) rest.remove(0, 1);
    return rest.trimmed();
}

QString kiStelleOhneZeichen(const QString& text) {
    QString t = text;
    t.remove(QChar(0x27E6));
    t.remove(QChar(0x27E7));
    t = t.trimmed();
    static const QString auf = QStringLiteral("\u201E\u201C\"\u00AB\u00BB");
    static const QString zu = QStringLiteral("\u201C\u201D\"\u00BB\u00AB");
    if (t.size() > 1 && auf.contains(t.front()) && zu.contains(t.back())) t = t.mid(1, t.size() - 2).trimmed();
    return t;
}

}  // namespace

QString KIFassung::ersatz() const {
    QString t = text;
    return t.replace(kiStelleBeleg, QString(QChar(0xFFFC)));
}

KIKontextlage kiStelle(const Projekt& projekt, const Textblatt& blatt, const QString& name, const QString& text,
                       qsizetype stelle, qsizetype laenge) {
    if (blatt.projektId != projekt.id) return KIKontextlage::gesperrt(kiAndersProjekt);
    if (const auto sperre = kiRegelSperre(projekt)) return KIKontextlage::gesperrt(*sperre);
    if (stelle < 0 || laenge < 0 || text.size() < stelle + laenge) return KIKontextlage::gesperrt(kiStelleWaehle);
    const QString auswahl = text.mid(stelle, laenge);
    if (auswahl.trimmed().isEmpty()) return KIKontextlage::gesperrt(kiStelleWaehle);
    if (laenge > 2000)
        return KIKontextlage::gesperrt(QStringLiteral("Wähl höchstens einen Absatz. Für längere Stellen frag im Reiter „KI“."));
    // Every paragraph the selection touches, with its line end.
    qsizetype anfang = stelle;
    while (anfang > 0 && !kiStelleAbsatzende(text[anfang - 1])) --anfang;
    qsizetype ende = stelle + laenge;
    if (laenge == 0 || !kiStelleAbsatzende(text[ende - 1])) {
        while (ende < text.size() && !kiStelleAbsatzende(text[ende])) ++ende;
        if (ende < text.size()) {
            if (text[ende] == QLatin1Char('\r') && ende + 1 < text.size() && text[ende + 1] == QLatin1Char('\n')) ++ende;
            ++ende;
        }
    } else if (text[ende - 1] == QLatin1Char('\r') && ende < text.size() && text[ende] == QLatin1Char('\n')) {
        ++ende;
    }
    QString stelleText = text.mid(anfang, stelle - anfang) + QChar(0x27E6) + auswahl + QChar(0x27E7) +
                         text.mid(stelle + laenge, ende - stelle - laenge);
    stelleText = stelleText.trimmed();
    stelleText.replace(QChar(0xFFFC), kiStelleBeleg);
    return KIKontextlage::bereit(KIKontext{projekt.id, QStringLiteral("Blatt „") + name + QStringLiteral("“ (Auswahl mit ihrem Absatz)"),
                                           kiStellenanweisung + stelleText, Rechenkern::KiKontextart::eigenerText,
                                           KIGegenstand::ueberBlatt(blatt.id)});
}

QList<KIFassung> kiFassungen(const QString& antwort, const QString& statt) {
    QString vorlage = statt;
    vorlage.replace(QChar(0xFFFC), kiStelleBeleg);
    const qsizetype stuecke = vorlage.split(kiStelleBeleg).size();
    static const QStringList fassungsSchluessel{QStringLiteral("fassung"), QStringLiteral("version"), QStringLiteral("option")};
    static const QStringList grundSchluessel{QStringLiteral("warum"), QStringLiteral("grund"), QStringLiteral("why"),
                                             QStringLiteral("reason")};
    std::optional<QStringList> offen;
    std::optional<QStringList> gruende;
    QList<KIFassung> ergebnis;
    const auto schliesse = [&] {
        if (offen) {
            const QString t = kiStelleOhneZeichen(offen->join(QLatin1Char('\n')));
            if (!t.isEmpty() && t != vorlage && t.split(kiStelleBeleg).size() == stuecke)
                ergebnis.push_back(KIFassung{t, gruende ? gruende->join(QLatin1Char(' ')).trimmed() : QString()});
        }
        offen.reset();
        gruende.reset();
    };
    QStringList zeilen;
    QString zeile;
    for (const QChar c : antwort) {
        if (kiStelleAbsatzende(c)) {
            zeilen << zeile;
            zeile.clear();
        } else {
            zeile += c;
        }
    }
    zeilen << zeile;
    for (const QString& roh : zeilen) {
        const QString z = kiStelleOhneRand(roh);
        if (const auto rest = kiStelleNachSchluessel(z, fassungsSchluessel)) {
            schliesse();
            offen = rest->isEmpty() ? QStringList{} : QStringList{*rest};
            continue;
        }
        if (offen) {
            if (const auto rest = kiStelleNachSchluessel(z, grundSchluessel)) {
                gruende = QStringList{*rest};
                continue;
            }
        }
        if (z.isEmpty() || !offen) continue;
        if (gruende) *gruende << z;
        else *offen << z;
    }
    schliesse();
    return ergebnis.mid(0, 3);
}

}  // namespace LesewerftKern
