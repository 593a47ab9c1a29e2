// Federal law texts as the law portal publishes them: a ZIP file holding one
// XML document per law. Read into the law's abbreviation, long title, state
// note, year and its provisions, each with its paragraphs as plain text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace LesewerftKern {

// One provision: its label ("§ 5", "Art 3"), its heading and its paragraphs.
// A paragraph is never empty, has no white space at either end and may hold
// line feeds for list items, table rows and forced breaks; the printed number
// "(1)" stays part of its text.
struct Normtext {
    QString bezeichnung;
    QString titel;
    QStringList absaetze;
    bool operator==(const Normtext&) const = default;
};

struct Gesetzestext {
    QString abkuerzung;
    QString titel;
    // The note of the latest amendment.
    QString stand;
    std::optional<int> jahr;
    std::vector<Normtext> normen;
};

// The sentence of every reading failure of a law text.
inline constexpr const char* gesetzLesefehlerSatz =
    "Gesetze im Internet hat keine lesbare Fassung geschickt. Versuch es später noch einmal.";

// The law document in the ZIP file: the first entry, by name, whose name ends
// in ".xml" (case ignored). Throws `Lesefehler` with the sentence above when
// the bytes are no ZIP file, hold no such entry, the entry declares more than
// 64 MiB, or its XML is not well-formed; a damaged entry throws the ZIP
// reader's own error.
Gesetzestext gesetzestext(const QByteArray& zip);
// The law text of the XML document itself.
Gesetzestext gesetzestextAusXml(const QByteArray& xml);

}  // namespace LesewerftKern
