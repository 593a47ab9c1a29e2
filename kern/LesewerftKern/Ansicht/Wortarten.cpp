#include "LesewerftKern/Ansicht/Wortarten.hpp"

#include <QFile>
#include <QHash>
#include <QSet>

#include <hunspell/hunspell.hxx>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <optional>

namespace LesewerftKern {

namespace {

QSet<QString> menge(std::initializer_list<const char*> woerter) {
    QSet<QString> m;
    for (const char* w : woerter) m.insert(QString::fromUtf8(w));
    return m;
}

// Closed word classes, lower case.
const QSet<QString>& deBindewoerter() {
    static const auto m = menge({"und", "oder", "aber", "sondern", "denn", "jedoch", "sowie", "sowohl", "weder",
                                 "entweder", "dass", "daß", "weil", "sooft", "wenn", "falls", "ob", "obwohl", "obgleich",
                                 "während", "nachdem", "bevor", "ehe", "damit", "sodass", "indem", "sofern", "soweit",
                                 "sobald", "solange", "seitdem", "als", "wie", "wohingegen", "beziehungsweise", "bzw"});
    return m;
}
const QSet<QString>& deAdverbien() {
    static const auto m = menge(
        {"sehr", "auch", "nur", "noch", "schon", "immer", "nie", "niemals", "oft", "selten", "hier", "dort", "da",
         "heute", "gestern", "morgen", "jetzt", "nun", "dann", "danach", "damals", "bald", "bereits", "gern", "gerne",
         "vielleicht", "leider", "zudem", "außerdem", "ebenfalls", "deshalb", "daher", "darum", "trotzdem", "dennoch",
         "allerdings", "zwar", "etwa", "fast", "kaum", "ganz", "genug", "eher", "meist", "meistens", "manchmal",
         "wieder", "sogar", "eben", "ja", "nein", "nicht", "also", "insbesondere", "hingegen", "ebenso", "sofort",
         "überall", "zusammen", "dabei", "dadurch", "dafür", "dagegen", "darauf", "darin", "daraus", "davon", "dazu",
         "hierbei", "hierzu", "wo", "wann", "warum", "wieso", "weshalb", "oben", "unten", "vorher", "nachher",
         "später", "zuerst", "zuletzt", "weiterhin", "somit", "folglich", "teilweise", "beispielsweise",
         "möglicherweise", "bisher", "stets", "erst", "mehr", "weniger", "besonders", "sonst", "überhaupt", "wohl",
         "gar", "recht", "lange", "einmal", "mal", "heraus", "hinein", "weg", "fort", "zurück", "vorbei", "bloß", "so",
         "doch", "hinaus", "herein", "hinauf", "herauf", "hinab", "herab", "hinunter", "herunter", "hinüber",
         "herüber", "voran", "vorwärts", "rückwärts", "geradezu", "ziemlich", "durchaus", "keineswegs", "eigentlich"});
    return m;
}
const QSet<QString>& deAndere() {
    static const auto m = menge(
        {"der", "die", "das", "den", "dem", "des", "ein", "eine", "einer", "einem", "einen", "eines", "kein", "keine",
         "keiner", "keinem", "keinen", "keines", "ich", "du", "er", "sie", "es", "wir", "ihr", "mich", "dich", "sich",
         "uns", "euch", "ihm", "ihn", "ihnen", "mir", "dir", "mein", "meine", "meiner", "meinem", "meinen", "meines",
         "dein", "deine", "deinem", "deinen", "deiner", "sein", "seine", "seiner", "seinem", "seinen", "seines", "ihre",
         "ihrer", "ihrem", "ihren", "ihres", "unser", "unsere", "unserer", "unserem", "unseren", "euer", "eure",
         "dieser", "diese", "dieses", "diesem", "diesen", "jener", "jene", "jenes", "jede", "jeder", "jedes", "jeden",
         "jedem", "welche", "welcher", "welches", "welchen", "welchem", "man", "alle", "allen", "aller", "alles",
         "viele", "vielen", "einige", "einigen", "manche", "etwas", "nichts", "wer", "was", "wem", "wen", "dessen",
         "deren", "in", "an", "auf", "aus", "bei", "mit", "nach", "von", "zu", "vor", "über", "unter", "zwischen",
         "durch", "für", "gegen", "ohne", "um", "bis", "seit", "trotz", "wegen", "im", "am", "ins", "zum", "zur", "vom",
         "beim", "ans", "aufs", "hinter", "neben", "innerhalb", "außerhalb", "laut", "gemäß", "bezüglich", "ab",
         "selber", "selbst", "vieles", "viel", "wenig", "weniges", "beide", "beiden", "andere", "anderen", "solche",
         "solchen", "derselbe", "dieselbe", "dasselbe"});
    return m;
}
const QSet<QString>& deHilfsverben() {
    static const auto m = menge(
        {"bin", "bist", "ist", "sind", "seid", "war", "waren", "warst", "wart", "gewesen", "habe", "hast", "hat",
         "haben", "habt", "hatte", "hatten", "gehabt", "werde", "wirst", "wird", "werden", "werdet", "wurde", "wurden",
         "worden", "geworden", "kann", "kannst", "können", "könnt", "konnte", "konnten", "muss", "musst", "müssen",
         "müsst", "musste", "mussten", "soll", "sollst", "sollen", "sollte", "sollten", "darf", "dürfen", "durfte",
         "durften", "will", "willst", "wollen", "wollte", "wollten", "mag", "mögen", "möchte", "möchten", "würde",
         "würden", "wäre", "wären", "hätte", "hätten", "könnte", "könnten", "müsste", "müssten", "sei", "seien"});
    return m;
}
const QSet<QString>& deHoeflich() {
    static const auto m = menge({"Sie", "Ihr", "Ihre", "Ihrer", "Ihrem", "Ihren", "Ihres", "Ihnen"});
    return m;
}

const QSet<QString>& enBindewoerter() {
    static const auto m = menge({"and", "or", "but", "nor", "because", "although", "though", "while", "whereas", "if",
                                 "unless", "whether", "until", "since"});
    return m;
}
const QSet<QString>& enAdverbien() {
    static const auto m = menge(
        {"not", "very", "also", "often", "always", "never", "sometimes", "usually", "here", "there", "then", "now",
         "soon", "too", "quite", "rather", "just", "only", "even", "still", "already", "again", "almost", "perhaps",
         "however", "therefore", "thus", "moreover", "furthermore", "indeed", "ever", "yet", "ago", "away",
         "together", "instead", "else", "later", "today", "yesterday", "tomorrow", "how", "when", "where", "why",
         "more", "most", "less", "least", "so", "well", "once", "far", "up", "down", "out", "back", "forth",
         "altogether", "everywhere", "somewhere", "anywhere", "nowhere", "otherwise", "hence", "rather"});
    return m;
}
const QSet<QString>& enBegleiter() {
    static const auto m = menge({"the", "a", "an", "this", "these", "those", "my", "your", "his", "her", "its", "our",
                                 "their", "some", "any", "each", "every", "no", "another", "such", "many", "much",
                                 "few", "several", "all", "both", "whose"});
    return m;
}
const QSet<QString>& enAndere() {
    static const auto m = menge(
        {"that", "either", "neither", "i", "you", "he", "she", "it", "we", "they", "me", "him", "us", "them", "myself",
         "yourself", "himself", "herself", "itself", "ourselves", "themselves", "of", "in", "on", "at", "by", "for",
         "with", "about", "against", "between", "into", "through", "during", "before", "after", "above", "below",
         "to", "from", "off", "over", "under", "who", "whom", "which", "what", "as", "than", "one", "nothing",
         "something", "anything", "everything", "upon", "within", "without", "among", "per", "via", "mine", "yours",
         "hers", "ours", "theirs", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
         "twelve", "twenty", "thirty", "forty", "fifty", "hundred", "thousand", "million", "first", "second", "third"});
    return m;
}
const QSet<QString>& enHilfsverben() {
    static const auto m = menge({"is", "are", "was", "were", "be", "been", "being", "am", "has", "have", "had", "do",
                                 "does", "did", "will", "would", "shall", "should", "can", "could", "may", "might",
                                 "must"});
    return m;
}
// Past forms of common irregular verbs, which the dictionary lists as words
// of their own without affix classes.
const QSet<QString>& enUnregelmaessig() {
    static const auto m = menge(
        {"brought", "gave", "given", "met", "went", "gone", "came", "took", "taken", "made", "said", "saw", "seen",
         "knew", "known", "thought", "found", "told", "became", "become", "left", "felt", "kept", "began", "begun",
         "held", "stood", "heard", "meant", "ran", "wrote", "written", "spoke", "spoken", "got", "gotten", "did",
         "done", "ate", "eaten", "fell", "fallen", "brought", "bought", "caught", "taught", "fought", "sought",
         "built", "sent", "spent", "lost", "paid", "led", "grew", "grown", "drew", "drawn", "chose", "chosen",
         "rose", "risen", "wore", "worn", "won", "understood", "forgot", "forgotten", "gives", "goes"});
    return m;
}
const QSet<QString>& enSubjekte() {
    static const auto m = menge({"i", "you", "he", "she", "we", "they", "who", "to"});
    return m;
}

bool endetAuf(const QString& wort, std::initializer_list<const char*> endungen, qsizetype mindestRest = 2) {
    for (const char* e : endungen) {
        const QString endung = QString::fromUtf8(e);
        if (wort.size() >= endung.size() + mindestRest && wort.endsWith(endung)) return true;
    }
    return false;
}

bool deAdjektivform(const QString& w) {
    static const char* stamm[] = {"ig", "lich", "isch", "bar", "sam", "los", "haft", "voll", "iv", "al", "ell", "ent",
                                  "ant", "är", "ös"};
    for (const char* s : stamm)
        for (const char* flexion : {"", "e", "en", "er", "es", "em", "ere", "eren", "erer", "ste", "sten"}) {
            const QString endung = QString::fromUtf8(s) + QString::fromUtf8(flexion);
            if (w.size() >= endung.size() + 2 && w.endsWith(endung)) return true;
        }
    return false;
}

// Affix classes of a dictionary stem: what it can be.
struct Klassen {
    bool substantiv = false;
    bool verb = false;
    bool adjektiv = false;
    bool abgeleitet = false;  // the word is not the stem itself
    bool bekannt = false;
};

}  // namespace

struct Wortarten::Innen {
    std::unique_ptr<Hunspell> de, en;
    QHash<QString, QString> deFlaggen, enFlaggen;

    static void lies(const QString& pfad, QHash<QString, QString>& flaggen) {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) return;
        const QByteArray alles = f.readAll();
        bool erste = true;
        for (const QByteArray& zeile : alles.split('\n')) {
            if (erste) {
                erste = false;
                continue;
            }
            if (zeile.isEmpty()) continue;
            qsizetype ende = 0;
            while (ende < zeile.size() && zeile[ende] != '/' && zeile[ende] != '\t' && zeile[ende] != ' ') ++ende;
            const QString wort = QString::fromUtf8(zeile.constData(), ende);
            QString fl;
            if (ende < zeile.size() && zeile[ende] == '/') {
                qsizetype e = ende + 1;
                while (e < zeile.size() && zeile[e] != '\t' && zeile[e] != ' ' && zeile[e] != '\r') ++e;
                fl = QString::fromUtf8(zeile.constData() + ende + 1, e - ende - 1);
            }
            flaggen[wort] += fl + QLatin1Char('|');
        }
    }

    Klassen deKlassen(const QString& wort) const {
        Klassen k;
        if (!de || !de->spell(wort.toStdString())) return k;
        k.bekannt = true;
        for (const std::string& s : de->stem(wort.toStdString())) {
            const QString stamm = QString::fromStdString(s);
            if (stamm != wort) k.abgeleitet = true;
            const auto it = deFlaggen.constFind(stamm);
            if (it == deFlaggen.constEnd()) continue;
            if (stamm.at(0).isUpper()) {
                k.substantiv = true;
                continue;
            }
            for (const QString& fl : it->split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                if (fl.contains(QLatin1Char('X')) || fl.contains(QLatin1Char('Y')) || fl.contains(QLatin1Char('W')))
                    k.verb = true;
                if (fl.contains(QLatin1Char('A'))) k.adjektiv = true;
            }
        }
        return k;
    }

    Klassen enKlassen(const QString& wort) const {
        Klassen k;
        if (!en || !en->spell(wort.toStdString())) return k;
        k.bekannt = true;
        for (const std::string& s : en->stem(wort.toStdString())) {
            const QString stamm = QString::fromStdString(s);
            if (stamm != wort) k.abgeleitet = true;
            const auto it = enFlaggen.constFind(stamm);
            if (it == enFlaggen.constEnd()) continue;
            for (const QString& fl : it->split(QLatin1Char('|'))) {
                if (fl.contains(QLatin1Char('M')) || fl.contains(QLatin1Char('S'))) k.substantiv = true;
                if (fl.contains(QLatin1Char('D')) || fl.contains(QLatin1Char('G'))) k.verb = true;
                if (fl.contains(QLatin1Char('T'))) k.adjektiv = true;
            }
        }
        return k;
    }
};

Wortarten::Wortarten(const QString& ordner) : innen_(std::make_unique<Innen>()) {
    const auto lade = [&](const char* name, std::unique_ptr<Hunspell>& h, QHash<QString, QString>& flaggen) {
        const QString aff = ordner + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".aff");
        const QString dic = ordner + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".dic");
        if (!QFile::exists(aff) || !QFile::exists(dic)) return;
        h = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
        Innen::lies(dic, flaggen);
    };
    lade("de_DE", innen_->de, innen_->deFlaggen);
    lade("en_US", innen_->en, innen_->enFlaggen);
}

Wortarten::~Wortarten() = default;

Wortarten& Wortarten::geteilt() {
    static Wortarten schicht;
    return schicht;
}

bool Wortarten::hatWoerterbuecher() const { return innen_->de && innen_->en; }

namespace {

icu::UnicodeString alsIcuText(const QString& text) {
    // Read-only alias of the QString's UTF-16 buffer: positions stay UTF-16.
    return icu::UnicodeString(false, reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

template <class F>
void jedesWort(const QString& text, F&& f) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createWordInstance(icu::Locale::getGerman(), status));
    if (U_FAILURE(status)) return;
    const icu::UnicodeString u = alsIcuText(text);
    it->setText(u);
    int32_t anfang = it->first();
    for (int32_t ende = it->next(); ende != icu::BreakIterator::DONE; anfang = ende, ende = it->next()) {
        const int32_t art = it->getRuleStatus();
        const bool buchstaben = art >= UBRK_WORD_LETTER && art < UBRK_WORD_IDEO_LIMIT;
        const bool zahl = art >= UBRK_WORD_NUMBER && art < UBRK_WORD_NUMBER_LIMIT;
        if (buchstaben || zahl) f(anfang, ende - anfang, zahl);
    }
}

}  // namespace

Textsprache Wortarten::sprache(const QString& text) const {
    static const auto deutsch = menge({"der", "die", "das", "und", "ist", "nicht", "ein", "eine", "zu", "den", "von",
                                       "mit", "sich", "des", "auf", "für", "im", "dem", "werden", "wird", "sind"});
    static const auto englisch = menge({"the", "and", "is", "of", "to", "in", "that", "it", "for", "was", "with",
                                        "as", "on", "are", "be", "this", "by", "an", "which", "have"});
    long long de = 0, en = 0;
    jedesWort(text, [&](qsizetype von, qsizetype laenge, bool) {
        const QString w = text.mid(von, laenge).toLower();
        if (deutsch.contains(w)) ++de;
        if (englisch.contains(w)) ++en;
    });
    if (de == 0 && en == 0) return Textsprache::unbekannt;
    return en > de ? Textsprache::englisch : Textsprache::deutsch;
}

std::vector<Satzstelle> Wortarten::saetze(const QString& text, qsizetype von, qsizetype bis) {
    std::vector<Satzstelle> liste;
    if (bis <= von) return liste;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createSentenceInstance(icu::Locale::getGerman(), status));
    if (U_FAILURE(status)) return liste;
    const icu::UnicodeString u(false, reinterpret_cast<const char16_t*>(text.utf16()) + von, int32_t(bis - von));
    it->setText(u);
    int32_t anfang = it->first();
    for (int32_t ende = it->next(); ende != icu::BreakIterator::DONE; anfang = ende, ende = it->next())
        liste.push_back({von + anfang, ende - anfang});
    return liste;
}

std::vector<Wortstelle> Wortarten::woerter(const QString& text, Textsprache sprache) const {
    std::vector<Wortstelle> liste;
    std::vector<bool> zahlen;
    jedesWort(text, [&](qsizetype von, qsizetype laenge, bool zahl) {
        liste.push_back({von, laenge, Wortart::andere});
        zahlen.push_back(zahl);
    });
    if (liste.empty()) return liste;

    // Words that open a sentence: their capital says nothing about the class.
    std::vector<bool> anfang(liste.size(), false);
    {
        const auto s = saetze(text, 0, text.size());
        std::size_t w = 0;
        for (const Satzstelle& satz : s) {
            while (w < liste.size() && liste[w].stelle < satz.stelle) ++w;
            if (w < liste.size()) anfang[w] = true;
        }
        anfang[0] = true;
    }

    std::lock_guard<std::mutex> halt(sperre_);
    const bool englisch = sprache == Textsprache::englisch;
    QHash<QString, Klassen> gesehen;
    const auto klassen = [&](const QString& wort) {
        auto it = gesehen.constFind(wort);
        if (it != gesehen.constEnd()) return *it;
        const Klassen k = englisch ? innen_->enKlassen(wort) : innen_->deKlassen(wort);
        gesehen.insert(wort, k);
        return k;
    };

    QString vorher;  // the previous word, lower case
    Wortart vorherArt = Wortart::andere;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        Wortstelle& w = liste[i];
        const QString wort = text.mid(w.stelle, w.laenge);
        const QString klein = wort.toLower();
        const bool gross = wort.at(0).isUpper();
        Wortart art = Wortart::andere;
        if (zahlen[i]) {
            art = Wortart::andere;
        } else if (!englisch) {
            const bool offen = !gross || anfang[i];  // the capital does not decide
            if (gross && deHoeflich().contains(wort) && !anfang[i]) art = Wortart::andere;
            else if (offen && deBindewoerter().contains(klein)) art = Wortart::bindewort;
            else if (offen && deAdverbien().contains(klein)) art = Wortart::adverb;
            else if (offen && deAndere().contains(klein)) art = Wortart::andere;
            else if (offen && deHilfsverben().contains(klein)) art = Wortart::verb;
            else if (gross && !anfang[i]) art = Wortart::substantiv;
            else {
                const Klassen k = klassen(wort);
                if (gross && (k.substantiv || !k.bekannt)) {
                    // A capital at the start: a noun when the dictionary knows
                    // one, otherwise what the small form is.
                    const Klassen kl = k.substantiv ? k : klassen(klein);
                    if (k.substantiv || !kl.bekannt) art = Wortart::substantiv;
                    else if (kl.verb) art = Wortart::verb;
                    else if (kl.adjektiv) art = Wortart::adjektiv;
                    else art = deAdjektivform(klein) ? Wortart::adjektiv : Wortart::substantiv;
                } else if (k.verb && k.adjektiv && deAndere().contains(vorher) &&
                           endetAuf(klein, {"e", "en", "er", "es", "em"}, 2))
                    art = Wortart::adjektiv;  // "des kühlen Brunnens": after an article
                else if (k.verb && !(k.adjektiv && deAdjektivform(klein))) art = Wortart::verb;
                else if (k.adjektiv) art = Wortart::adjektiv;
                else if (deAdjektivform(klein)) art = Wortart::adjektiv;
                else if (gross) art = Wortart::substantiv;
                else art = Wortart::verb;  // lower case, no closed class, no adjective: mostly a verb form
            }
        } else {
            if (enBindewoerter().contains(klein)) art = Wortart::bindewort;
            else if (enAdverbien().contains(klein)) art = Wortart::adverb;
            else if (enBegleiter().contains(klein) || enAndere().contains(klein)) art = Wortart::andere;
            else if (enHilfsverben().contains(klein)) art = Wortart::verb;
            else if (gross && !anfang[i]) art = Wortart::substantiv;
            else {
                const Klassen k = klassen(klein);
                const bool nachBegleiter = enBegleiter().contains(vorher) || vorherArt == Wortart::adjektiv;
                const bool nachSubjekt = enSubjekte().contains(vorher) || enHilfsverben().contains(vorher) ||
                                         vorherArt == Wortart::adverb;
                const bool adjEndung = endetAuf(klein, {"ous", "ful", "ive", "able", "ible", "al", "ic", "less",
                                                        "ant", "ent", "ary", "ish", "ical"});
                const bool nomEndung = endetAuf(klein, {"tion", "sion", "ment", "ness", "ity", "ance", "ence", "ism",
                                                        "ist", "ship", "hood", "er", "or", "ure", "age"});
                const bool nurSubstantiv = k.substantiv && !k.adjektiv && !k.verb;
                if (enUnregelmaessig().contains(klein)) art = Wortart::verb;
                else if (endetAuf(klein, {"ly"}, 3) && (k.abgeleitet || !k.substantiv)) art = Wortart::adverb;
                else if (nurSubstantiv && !nachSubjekt) art = Wortart::substantiv;
                else if (k.adjektiv && endetAuf(klein, {"er", "est"}, 2) && k.abgeleitet) art = Wortart::adjektiv;
                else if (nachSubjekt && k.verb) art = Wortart::verb;
                else if (endetAuf(klein, {"ing", "ed"}, 2) && k.verb && k.abgeleitet && !nachBegleiter)
                    art = Wortart::verb;
                else if ((k.adjektiv || adjEndung) && !nomEndung && (!k.substantiv || !nachSubjekt))
                    art = nachBegleiter && k.substantiv && !adjEndung && !k.adjektiv ? Wortart::substantiv
                                                                                     : Wortart::adjektiv;
                else if (k.substantiv || nomEndung) art = Wortart::substantiv;
                else if (k.verb) art = Wortart::verb;
                else art = Wortart::substantiv;
            }
        }
        w.art = art;
        vorher = klein;
        vorherArt = art;
    }
    return liste;
}

}  // namespace LesewerftKern
