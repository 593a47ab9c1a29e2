#include "LesewerftKern/Projekte/KIProtokoll.hpp"

#include <QStringList>


namespace LesewerftKern {

namespace {

bool zeilenumbruch(QChar c) {
    return c == QChar(0x000A) || c == QChar(0x000D) || c == QChar(0x2028) || c == QChar(0x2029);
}

// The tab and the space separators of Unicode; line breaks have been cut
// away before.
bool leer(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

}  // namespace

QString vermerkzeile(const QString& text) {
    QStringList teile;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !zeilenumbruch(text[i])) continue;
        qsizetype von = anfang, bis = i;
        while (von < bis && leer(text[von])) ++von;
        while (bis > von && leer(text[bis - 1])) --bis;
        if (bis > von) teile.push_back(text.mid(von, bis - von));
        anfang = i + 1;
    }
    return teile.join(QLatin1Char(' '));
}

bool vermerkeUebernahme(const QString& text, const QString& protokoll, Verbindung& v) {
    const QString zeile = vermerkzeile(text);
    if (zeile.isEmpty()) return false;
    v.fuehreAus("UPDATE ki_protokoll SET uebernommen = CASE WHEN uebernommen = '' THEN ? "
                "ELSE uebernommen || char(10) || ? END WHERE id = ?",
                zeile, zeile, protokoll);
    return v.geaenderteZeilen() == 1;
}

}  // namespace LesewerftKern
