#include "LesewerftKern/Schlagwoerter/Schlagwortfarbe.hpp"

namespace LesewerftKern {

QString Schlagwortfarben::rawValue(Schlagwortfarbe f) {
    switch (f) {
    case Schlagwortfarbe::grau: return QStringLiteral("grau");
    case Schlagwortfarbe::moos: return QStringLiteral("moos");
    case Schlagwortfarbe::ocker: return QStringLiteral("ocker");
    case Schlagwortfarbe::rost: return QStringLiteral("rost");
    case Schlagwortfarbe::pflaume: return QStringLiteral("pflaume");
    case Schlagwortfarbe::petrol: return QStringLiteral("petrol");
    }
    return {};
}

QString Schlagwortfarben::titel(Schlagwortfarbe f) {
    switch (f) {
    case Schlagwortfarbe::grau: return QStringLiteral("Grau");
    case Schlagwortfarbe::moos: return QStringLiteral("Moos");
    case Schlagwortfarbe::ocker: return QStringLiteral("Ocker");
    case Schlagwortfarbe::rost: return QStringLiteral("Rost");
    case Schlagwortfarbe::pflaume: return QStringLiteral("Pflaume");
    case Schlagwortfarbe::petrol: return QStringLiteral("Petrol");
    }
    return {};
}

std::optional<Schlagwortfarbe> Schlagwortfarben::ausRawValue(const QString& text) {
    for (Schlagwortfarbe f : allCases)
        if (rawValue(f) == text) return f;
    return std::nullopt;
}

}  // namespace LesewerftKern
