#include "LesewerftKern/Belege/Abbildungszeilen.hpp"

#include <QRegularExpression>

namespace LesewerftKern {

namespace {

QRegularExpression rx(const QString& muster) {
    return QRegularExpression(muster, QRegularExpression::UseUnicodePropertiesOption);
}
// A pattern that must cover the whole line.
QRegularExpression ganz(const QString& muster) {
    return rx(QStringLiteral("\\A(?:") + muster + QStringLiteral(")\\z"));
}

const QRegularExpression& abbildungsmuster() {
    static const QRegularExpression m =
        ganz(QStringLiteral("\\s*!\\[(.*)\\]\\(\\s*([^()\\s][^()]*?)\\s*\\)(?:\\{([^{}]*)\\})?\\s*"));
    return m;
}
const QRegularExpression& beschriftungsmuster() {
    static const QRegularExpression m =
        ganz(QStringLiteral("\\s*(?i:tabelle|table)\\s*:(.*?)(?:\\s*\\{\\s*#tab:[^\\s{}]+\\s*\\})?\\s*"));
    return m;
}

bool istLeerzeichen(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Trailing whitespace in the sense of "\s".
QString ohneEndraum(QString text) {
    static const QRegularExpression ende = rx(QStringLiteral("\\s+\\z"));
    return text.remove(ende);
}

}  // namespace

QString beschriftungsvorgabe() { return QStringLiteral("Beschriftung"); }

std::optional<Abbildungszeile> abbildungszeile(const QString& zeile) {
    const QRegularExpressionMatch m = abbildungsmuster().match(zeile);
    if (!m.hasMatch()) return std::nullopt;
    Abbildungszeile a;
    a.beschriftung = {m.capturedStart(1), m.capturedEnd(1)};
    a.datei = m.captured(2);
    const QString inhalt = m.captured(3);
    static const QRegularExpression breite = rx(QStringLiteral("width\\s*=\\s*(\\d{1,3})\\s*%"));
    if (const QRegularExpressionMatch b = breite.match(inhalt); b.hasMatch()) {
        bool ok = false;
        const int zahl = b.captured(1).toInt(&ok);
        if (ok && zahl >= 1 && zahl <= 100) a.breite = zahl;
    }
    static const QRegularExpression kennung = rx(QStringLiteral("#(abb:[^\\s{}]+)"));
    if (const QRegularExpressionMatch k = kennung.match(inhalt); k.hasMatch()) a.kennung = k.captured(1);
    return a;
}

QString angaben(const std::optional<QString>& kennung, const std::optional<int>& breite) {
    QStringList teile;
    if (kennung) teile << QStringLiteral("#") + *kennung;
    if (breite) teile << QStringLiteral("width=%1%").arg(*breite);
    if (teile.isEmpty()) return {};
    return QStringLiteral("{") + teile.join(QLatin1Char(' ')) + QStringLiteral("}");
}

QString ohneAngaben(const QString& zeile) {
    static const QRegularExpression block = rx(QStringLiteral("\\)\\s*\\{[^{}]*\\}\\s*$"));
    QString ergebnis = zeile;
    const QRegularExpressionMatch m = block.match(ergebnis);
    if (m.hasMatch()) ergebnis.replace(m.capturedStart(), m.capturedLength(), QStringLiteral(")"));
    return ohneEndraum(ergebnis);
}

std::optional<QString> mitBreite(const QString& zeile, const std::optional<int>& breite) {
    const auto a = abbildungszeile(zeile);
    if (!a) return std::nullopt;
    return ohneAngaben(zeile) + angaben(a->kennung, breite);
}

std::optional<QString> mitKennung(const QString& zeile, const QString& kennung) {
    if (const auto a = abbildungszeile(zeile)) return ohneAngaben(zeile) + angaben(kennung, a->breite);
    static const QRegularExpression ueberschrift =
        ganz(QStringLiteral("(\\s*#{1,6}\\s.*?)(?:\\s*\\{#kap:[^\\s{}]+\\})?\\s*"));
    if (const QRegularExpressionMatch m = ueberschrift.match(zeile); m.hasMatch())
        return m.captured(1) + QStringLiteral(" {#") + kennung + QStringLiteral("}");
    if (tabellenbeschriftung(zeile)) {
        static const QRegularExpression alt = rx(QStringLiteral("\\s*\\{\\s*#tab:[^{}]*\\}\\s*$"));
        QString ergebnis = zeile;
        ergebnis.remove(alt);
        return ohneEndraum(ergebnis) + QStringLiteral(" {#") + kennung + QStringLiteral("}");
    }
    return std::nullopt;
}

std::optional<std::vector<Spanne>> tabellenzellen(const QString& zeile) {
    const qsizetype n = zeile.size();
    qsizetype i = 0;
    while (i < n && istLeerzeichen(zeile[i])) ++i;
    if (i >= n || zeile[i] != QLatin1Char('|')) return std::nullopt;
    // A cell's range trimmed of blanks; a blank cell is empty at its end.
    auto zelle = [&](qsizetype von, qsizetype bis) {
        qsizetype a = von, b = bis;
        while (a < b && istLeerzeichen(zeile[a])) ++a;
        while (b > a && istLeerzeichen(zeile[b - 1])) --b;
        if (a == b) return Spanne{bis, bis};
        return Spanne{a, b};
    };
    std::vector<Spanne> zellen;
    qsizetype anfang = i + 1;
    for (qsizetype j = anfang; j < n; ++j) {
        if (zeile[j] == QLatin1Char('\\')) {
            ++j;
            continue;
        }
        if (zeile[j] == QLatin1Char('|')) {
            zellen.push_back(zelle(anfang, j));
            anfang = j + 1;
        }
    }
    bool rest = false;
    for (qsizetype j = anfang; j < n; ++j) rest = rest || !istLeerzeichen(zeile[j]);
    if (rest) zellen.push_back(zelle(anfang, n));
    return zellen;
}

bool istTrennzeile(const QString& zeile) {
    const auto zellen = tabellenzellen(zeile);
    if (!zellen || zellen->empty()) return false;
    for (const Spanne& s : *zellen) {
        QStringView t = QStringView(zeile).mid(s.von, s.bis - s.von);
        if (t.startsWith(QLatin1Char(':'))) t = t.mid(1);
        if (t.endsWith(QLatin1Char(':'))) t.chop(1);
        if (t.isEmpty()) return false;
        for (QChar c : t)
            if (c != QLatin1Char('-')) return false;
    }
    return true;
}

std::optional<Spanne> tabellenbeschriftung(const QString& zeile) {
    const QRegularExpressionMatch m = beschriftungsmuster().match(zeile);
    if (!m.hasMatch()) return std::nullopt;
    return Spanne{m.capturedStart(1), m.capturedEnd(1)};
}

std::optional<QString> tabellenkennung(const QString& zeile) {
    static const QRegularExpression m =
        ganz(QStringLiteral("\\s*(?i:tabelle|table)\\s*:.*?\\{\\s*#(tab:[^\\s{}]+)\\s*\\}\\s*"));
    const QRegularExpressionMatch t = m.match(zeile);
    if (!t.hasMatch()) return std::nullopt;
    return t.captured(1);
}

std::optional<QString> quellenzeile(const QString& zeile) {
    static const QRegularExpression m =
        ganz(QStringLiteral("\\s*(?i:quellen?|anmerkung(?:en)?|sources?|notes?)\\s*:(.*)"));
    const QRegularExpressionMatch t = m.match(zeile);
    if (!t.hasMatch()) return std::nullopt;
    static const QRegularExpression rand = rx(QStringLiteral("\\A\\h+|\\h+\\z"));
    return t.captured(1).remove(rand);
}

std::optional<QString> kapitelkennung(const QString& zeile) {
    static const QRegularExpression m = ganz(QStringLiteral("\\s*#{1,6}\\s.*?\\{#(kap:[^\\s{}]+)\\}\\s*"));
    const QRegularExpressionMatch t = m.match(zeile);
    if (!t.hasMatch()) return std::nullopt;
    return t.captured(1);
}

}  // namespace LesewerftKern
