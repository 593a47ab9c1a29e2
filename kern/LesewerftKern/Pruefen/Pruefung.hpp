// Fact and quotation checks of an article: the sentences that state a fact
// (`behauptungen`), the literal quotations (`zitate`), the stored state of
// each check (`Pruefung`, table "pruefung") and the letter that asks a
// quoted person for approval. The text functions are pure.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace LesewerftKern {

enum class Pruefart { fakt, zitat };
QString rohwert(Pruefart art);
std::optional<Pruefart> pruefartAus(const QString& roh);

enum class Faktenstand { offen, geprueft, unklar, falsch };
enum class Zitatstand { offen, angefragt, freigegeben, abgelehnt };
QString rohwert(Faktenstand s);
QString rohwert(Zitatstand s);
QString titel(Faktenstand s);
QString titel(Zitatstand s);
std::optional<Faktenstand> faktenstandAus(const QString& roh);
std::optional<Zitatstand> zitatstandAus(const QString& roh);

struct Pruefung {
    QString projekt;
    QString art;   // raw value of Pruefart
    QString text;  // the sentence or quotation exactly as extracted
    QString stand = QStringLiteral("offen");
    QString notiz;
    QString person;

    Pruefung() = default;
    // A new, open check without note and person.
    Pruefung(QString projekt, Pruefart art, QString text);

    // art, U+001F, text: the key within its project.
    QString schluessel() const;
    // Open, without note and without person: such a check is never stored.
    bool istUnberuehrt() const;
    bool operator==(const Pruefung&) const = default;
};

// The sentences of markdown `text` that need a fact check, in text order.
QStringList behauptungen(const QString& text);
// The quotations of more than two words, without their marks.
QStringList zitate(const QString& text);
// The letter asking `name` to approve `zitate` of the article `titel`;
// English for `sprache` "en", German otherwise.
QString zitatanfrage(const QStringList& zitate, const QString& name, const QString& titel, const QString& sprache);

}  // namespace LesewerftKern
