#include "LesewerftKern/Blaetter/Gliederung.hpp"

namespace LesewerftKern {

const QStringList& gliederungsblaetter() {
    static const QStringList liste = {QStringLiteral("Einleitung"), QStringLiteral("Hintergrund"),
                                      QStringLiteral("Methode"),    QStringLiteral("Ergebnisse"),
                                      QStringLiteral("Diskussion"), QStringLiteral("Fazit")};
    return liste;
}

const QStringList& stellungnahmegliederung() {
    static const QStringList liste = {QStringLiteral("Vorbemerkung"), QStringLiteral("Zu den Regelungen im Einzelnen"),
                                      QStringLiteral("Weiterer Änderungsbedarf"), QStringLiteral("Fazit")};
    return liste;
}

QStringList gliederung(const QString& typ, const QString& sprache) {
    const bool englisch = sprache == QLatin1String("en");
    if (typ == QLatin1String("Stellungnahme")) return stellungnahmegliederung();
    if (typ == QLatin1String("Artikel"))
        return englisch ? QStringList{QStringLiteral("Standfirst"), QStringLiteral("Body")}
                        : QStringList{QStringLiteral("Vorspann"), QStringLiteral("Text")};
    if (typ == QLatin1String("Fachartikel"))
        return englisch ? QStringList{QStringLiteral("Abstract"), QStringLiteral("Introduction"),
                                      QStringLiteral("Methods"), QStringLiteral("Results"),
                                      QStringLiteral("Discussion"), QStringLiteral("Conclusion")}
                        : QStringList{QStringLiteral("Abstract"), QStringLiteral("Einleitung"),
                                      QStringLiteral("Methode"), QStringLiteral("Ergebnisse"),
                                      QStringLiteral("Diskussion"), QStringLiteral("Schlussfolgerung")};
    return gliederungsblaetter();
}

}  // namespace LesewerftKern
