#include "LesewerftKern/Dateien/Sax.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QXmlStreamReader>

namespace LesewerftKern {

QStringView lokalerName(QStringView name) {
    const qsizetype doppelpunkt = name.indexOf(u':');
    return doppelpunkt < 0 ? name : name.mid(doppelpunkt + 1);
}

void Sax::lies(const QByteArray& xml, std::stop_token halt) {
    QXmlStreamReader leser(xml);
    // Names arrive as written ("w:p"); declarations of namespaces are not
    // needed to read by local names, and a missing one must not fail a file.
    leser.setNamespaceProcessing(false);
    while (!leser.atEnd()) {
        switch (leser.readNext()) {
            case QXmlStreamReader::StartElement:
                if (halt.stop_requested()) {
                    abgebrochen_ = true;
                    throw Abgebrochen();
                }
                if (anfang) anfang(lokalerName(leser.qualifiedName()), leser.attributes());
                break;
            case QXmlStreamReader::EndElement:
                if (ende) ende(lokalerName(leser.qualifiedName()));
                break;
            case QXmlStreamReader::Characters:
                if (zeichen) zeichen(leser.text());
                break;
            default:
                break;
        }
    }
    if (leser.hasError())
        throw Lesefehler(QStringLiteral(
            "Der Text der Datei ließ sich nicht lesen. Öffne sie in Word, sichere sie neu und versuch es noch einmal."));
}

std::optional<QString> attribut(const QXmlStreamAttributes& attribute, QStringView name) {
    for (const QXmlStreamAttribute& a : attribute)
        if (lokalerName(a.qualifiedName()) == name) return a.value().toString();
    return std::nullopt;
}

bool schalter(const QXmlStreamAttributes& attribute) {
    for (const QXmlStreamAttribute& a : attribute) {
        if (lokalerName(a.qualifiedName()) != u"val") continue;
        const QStringView w = a.value();
        return !(w == u"0" || w == u"false" || w == u"off" || w == u"none");
    }
    return true;
}

}  // namespace LesewerftKern
