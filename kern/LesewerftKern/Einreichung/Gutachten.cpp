#include "LesewerftKern/Einreichung/Gutachten.hpp"

#include "LesewerftKern/Grund/Muster.hpp"

#include <algorithm>
#include <string>

namespace LesewerftKern {

namespace {

const Muster& gutachtenkopf() {
    static const Muster m = Muster::fest(
        QStringLiteral(
            R"(^\s*#*\s*(?:(?:comments?|anmerkungen|kommentare)\s+(?:from|of|by|von|der|des)\s+(?:the\s+)?)?(?:(?:reviewer|referee|gutachter(?:in|:in|\*in|_in)?|gutachten|review)\s*#?\s*(\d{1,2})|((?:associate\s+|academic\s+|handling\s+)?editor|herausgeber(?:in|:in)?|redaktion|schriftleitung))[\s:#.\-)"
            "\u2013\u2014"
            R"(]*(?:(?:comments?|kommentare|anmerkungen)(?:\s+(?:to|for|an)\s+(?:the\s+|die\s+)?(?:authors?|autor\S*))?)?[\s:.\-)"
            "\u2013\u2014"
            R"(]*$)"),
        Muster::Optionen{false, false});
    return m;
}
const Muster& kommentarmarke() {
    static const Muster m = Muster::fest(
        QStringLiteral(
            R"(^\s*(?:\(?\d{1,3}[.)]|(?:comment|kommentar|point|punkt|anmerkung|remark|issue|question|frage)\s*#?\s*\d{1,3}\s*[:.)\-)"
            "\u2013"
            R"(]?|[-)"
            "\u2022*\u2013"
            R"(])(?:\s+|$))"),
        Muster::Optionen{false, false});
    return m;
}
const Muster& antwortzeile() {
    static const Muster m = Muster::fest(QStringLiteral(R"(^\*\*(?:Antwort|Response):\*\*(.*)$)"));
    return m;
}
const Muster& rundenzeile() {
    static const Muster m = Muster::fest(QStringLiteral(R"(^##\s.*,\s(?:Runde|round)\s(\d+)\s*$)"));
    return m;
}

bool istGutachtenUmbruch(QChar c) {
    switch (c.unicode()) {
        case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029: return true;
        default: return false;
    }
}

// Every heading names a reviewer, a review or the editor in one of these
// words: a line without any of them needs no run of the pattern.
bool kannKopfSein(const QString& zeile) {
    // Letters beyond ASCII may fold onto these words (the Kelvin sign onto
    // "k"): such a line goes to the pattern as it is.
    std::string klein;
    klein.reserve(std::size_t(zeile.size()));
    for (QChar c : zeile) {
        if (c.unicode() > 0x7f) return true;
        const char a = char(c.unicode());
        klein.push_back(a >= 'A' && a <= 'Z' ? char(a + 32) : a);
    }
    static const char* const woerter[] = {"review", "referee", "gutachte", "editor", "herausgeber", "redaktion",
                                          "schriftleitung"};
    for (const char* w : woerter)
        if (klein.find(w) != std::string::npos) return true;
    return false;
}

// A marker begins, after white space, with a digit, "(", a dash, bullet or
// asterisk, or the first letter of one of its words: any other line needs no
// run of the pattern. (Every character the pattern's white space takes is
// white space here too, so no line that could match is passed over.)
bool kannMarkeHaben(const QString& zeile) {
    for (QChar c : zeile) {
        if (c.isSpace()) continue;
        if (c.isDigit() || c.unicode() > 0x7f) return true;
        switch (c.toLower().unicode()) {
            case '(': case '-': case '*': case 'c': case 'k': case 'p': case 'a': case 'r': case 'i': case 'q': case 'f':
                return true;
            default: return false;
        }
    }
    return false;
}

// Where the comment marker of each line ends; -1 for a line without one.
std::vector<qsizetype> markenenden(const QStringList& zeilen) {
    std::vector<qsizetype> enden;
    enden.reserve(std::size_t(zeilen.size()));
    for (const QString& z : zeilen) {
        if (!kannMarkeHaben(z)) {
            enden.push_back(-1);
            continue;
        }
        const auto f = kommentarmarke().erster(z);
        enden.push_back(f && f->von == 0 ? f->bis : -1);
    }
    return enden;
}

}  // namespace

const QString gutachterwort = QStringLiteral("Gutachter:in");

size_t qHash(const Gutachtende& g, size_t seed) { return qHashMulti(seed, int(g.art), g.nummer); }
size_t qHash(const Gutachten& g, size_t seed) { return qHashMulti(seed, g.wer, g.kommentare); }

QStringList gutachtenzeilen(const QString& text) {
    QStringList zeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (istGutachtenUmbruch(text[i])) {
            zeilen << text.mid(anfang, i - anfang);
            anfang = i + 1;
        }
    zeilen << text.mid(anfang);
    return zeilen;
}

QStringList absaetze(const QStringList& zeilen) {
    QStringList ergebnis;
    QString offen;
    bool hatOffen = false;
    for (const QString& roh : zeilen) {
        const QString z = roh.trimmed();
        if (z.isEmpty()) {
            if (hatOffen && !offen.isEmpty()) ergebnis << offen;
            offen.clear();
            hatOffen = false;
            continue;
        }
        if (!hatOffen) {
            offen = z;
            hatOffen = true;
        } else {
            if (!offen.endsWith(QLatin1Char('-'))) offen += QLatin1Char(' ');
            offen += z;
        }
    }
    if (hatOffen && !offen.isEmpty()) ergebnis << offen;
    return ergebnis;
}

QStringList kommentare(const QStringList& zeilen) {
    const std::vector<qsizetype> enden = markenenden(zeilen);
    if (std::all_of(enden.begin(), enden.end(), [](qsizetype e) { return e < 0; })) return absaetze(zeilen);
    std::vector<QStringList> gruppen(1);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (enden[std::size_t(i)] >= 0)
            gruppen.push_back(QStringList{zeilen[i].mid(enden[std::size_t(i)])});
        else
            gruppen.back() << zeilen[i];
    }
    QStringList ergebnis = absaetze(gruppen.front());
    for (std::size_t i = 1; i < gruppen.size(); ++i) {
        const QString k = absaetze(gruppen[i]).join(QStringLiteral("\n\n"));
        if (!k.isEmpty()) ergebnis << k;
    }
    return ergebnis;
}

std::vector<Gutachten> gutachten(const QString& text) {
    struct Block {
        Gutachtende wer;
        QStringList zeilen;
    };
    std::vector<Block> bloecke{{Gutachtende::ohne(), {}}};
    for (const QString& z : gutachtenzeilen(text)) {
        if (const auto f = kannKopfSein(z) ? gutachtenkopf().ganz(z) : std::nullopt) {
            bloecke.push_back({f->hat(1) ? Gutachtende::gutachter(f->gruppe(z, 1).toInt()) : Gutachtende::herausgeber(),
                               {}});
            continue;
        }
        bloecke.back().zeilen << z;
    }
    if (bloecke.size() >= 2) bloecke.front().wer = Gutachtende::herausgeber();
    std::vector<Gutachten> ergebnis;
    for (const Block& b : bloecke) {
        const QStringList k = kommentare(b.zeilen);
        if (!k.isEmpty()) ergebnis.push_back({b.wer, k});
    }
    return ergebnis;
}

QString gutachtenantwort(const std::vector<Gutachten>& liste, const QString& sprache, int runde) {
    const bool en = sprache == QLatin1String("en");
    QStringList a;
    if (runde <= 1) {
        a << (en ? QStringLiteral("# Response to reviewers") : QStringLiteral("# Antwort an die Gutachter:innen"));
        a << (en ? QStringLiteral("We thank the editor and the reviewers for their careful reading. Our responses follow "
                                  "each comment, together with the changes made to the manuscript.")
                 : QStringLiteral("Wir danken der Herausgeberin oder dem Herausgeber und den Gutachter:innen für die "
                                  "sorgfältige Durchsicht. Unsere Antworten stehen unter jedem Kommentar, mit den "
                                  "Änderungen im Manuskript."));
    }
    for (const Gutachten& g : liste) {
        QString name;
        switch (g.wer.art) {
            case Gutachtende::Art::gutachter:
                name = (en ? QStringLiteral("Reviewer ") : gutachterwort + QLatin1Char(' ')) + QString::number(g.wer.nummer);
                break;
            case Gutachtende::Art::herausgeber:
                name = en ? QStringLiteral("Editor") : QStringLiteral("Herausgeber:in");
                break;
            case Gutachtende::Art::ohne: name = en ? QStringLiteral("Comments") : QStringLiteral("Kommentare"); break;
        }
        if (runde >= 2) name += (en ? QStringLiteral(", round ") : QStringLiteral(", Runde ")) + QString::number(runde);
        a << QStringLiteral("## ") + name;
        int k = 0;
        for (const QString& kommentar : g.kommentare) {
            ++k;
            QString kopf = QStringLiteral("### ") + (en ? QStringLiteral("Comment ") : QStringLiteral("Kommentar "));
            if (g.wer.art == Gutachtende::Art::gutachter) kopf += QString::number(g.wer.nummer) + QLatin1Char('.');
            a << kopf + QString::number(k);
            for (const QString& stueck : kommentar.split(QStringLiteral("\n\n"))) a << QStringLiteral("> ") + stueck;
            a << (en ? QStringLiteral("**Response:** ") : QStringLiteral("**Antwort:** "));
            a << (en ? QStringLiteral("**Changes in the manuscript:** ") : QStringLiteral("**Änderung im Manuskript:** "));
        }
    }
    return a.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

Antwortstand antwortstand(const QString& markdown) {
    const QStringList zeilen = gutachtenzeilen(markdown);
    Antwortstand s;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const auto f = antwortzeile().ganz(zeilen[i]);
        if (!f) continue;
        ++s.kommentare;
        bool beantwortet = !f->gruppe(zeilen[i], 1).trimmed().isEmpty();
        for (qsizetype j = i + 1; !beantwortet && j < zeilen.size(); ++j) {
            const QString z = zeilen[j].trimmed();
            if (z.isEmpty()) continue;
            if (z.startsWith(QLatin1String("**")) || z.startsWith(QLatin1Char('#')) || z.startsWith(QLatin1Char('>'))) break;
            beantwortet = true;
        }
        if (beantwortet) ++s.beantwortet;
    }
    return s;
}

int naechsteRunde(const QString& markdown) {
    int hoechste = 1;
    bool gefunden = false;
    for (const QString& z : gutachtenzeilen(markdown))
        if (const auto f = rundenzeile().ganz(z)) {
            const int n = f->gruppe(z, 1).toInt();
            hoechste = gefunden ? std::max(hoechste, n) : n;
            gefunden = true;
        }
    return hoechste + 1;
}

}  // namespace LesewerftKern
