#include "LesewerftKern/KI/KIStellung.hpp"

namespace LesewerftKern {

std::optional<KIStellung> KIStellung::ausRawValue(const QString& text) {
    for (Fall f : allCases) {
        if (KIStellung(f).rawValue() == text) return KIStellung(f);
    }
    return std::nullopt;
}

QString KIStellung::rawValue() const {
    switch (fall) {
        case aus:
            return QStringLiteral("aus");
        case eigenerZugang:
            return QStringLiteral("eigenerZugang");
        case kontingent:
            return QStringLiteral("kontingent");
    }
    return {};
}

QString KIStellung::titel() const {
    switch (fall) {
        case aus:
            return QStringLiteral("Ohne KI");
        case eigenerZugang:
            return QStringLiteral("Eigener Zugang");
        case kontingent:
            return QStringLiteral("Kontingent der Stationswarte");
    }
    return {};
}

QString KIStellung::erklaerung() const {
    switch (fall) {
        case aus:
            return QStringLiteral("Die App arbeitet vollständig ohne KI. Du kannst das jederzeit ändern.");
        case eigenerZugang:
            return QStringLiteral("Du trägst deinen Schlüssel von Anthropic ein. Die App fragt die KI von Anthropic "
                                  "direkt, und Anthropic rechnet mit dir ab.");
        case kontingent:
            return QStringLiteral("Deine Frage läuft über den Server der Stationswarte zu Anthropic. Der Server "
                                  "speichert nichts davon, er zählt nur, wie viele Fragen du gestellt hast.");
    }
    return {};
}

std::optional<KIRegel> KIRegel::ausRawValue(const QString& text) {
    for (Fall f : allCases) {
        if (KIRegel(f).rawValue() == text) return KIRegel(f);
    }
    return std::nullopt;
}

QString KIRegel::rawValue() const {
    switch (fall) {
        case erlaubt:
            return QStringLiteral("erlaubt");
        case lernziel:
            return QStringLiteral("lernziel");
        case keine:
            return QStringLiteral("keine");
    }
    return {};
}

QString KIRegel::titel() const {
    switch (fall) {
        case erlaubt:
            return QStringLiteral("KI erlaubt");
        case lernziel:
            return QStringLiteral("Nach Lernziel");
        case keine:
            return QStringLiteral("Keine KI");
    }
    return {};
}

std::optional<QString> kiRegelSperre(const Projekt& projekt) {
    const auto regel = KIRegel::ausRawValue(projekt.kiRegel);
    if (regel && regel->fall != KIRegel::keine) return std::nullopt;
    return QStringLiteral("In diesem Projekt gilt „Keine KI“. Du änderst das in der Übersicht unter „Projekt“.");
}

}  // namespace LesewerftKern
