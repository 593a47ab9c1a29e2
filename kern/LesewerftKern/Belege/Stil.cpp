#include "LesewerftKern/Belege/Stil.hpp"

namespace LesewerftKern {

const Stil& Stil::apa() {
    static const Stil stil{QStringLiteral("apa"), QStringLiteral("APA 7"), false, true};
    return stil;
}

const std::vector<Stil>& Stil::mitgeliefert() {
    static const std::vector<Stil> stile{
        apa(),
        {QStringLiteral("deutsche-gesellschaft-fur-psychologie"), QStringLiteral("DGPs"), false, true},
        {QStringLiteral("nlm-citation-sequence"), QStringLiteral("Vancouver"), true, true},
        {QStringLiteral("harvard-cite-them-right"), QStringLiteral("Harvard"), false, true},
        {QStringLiteral("chicago-notes-bibliography-17th-edition"), QStringLiteral("Chicago (Fußnoten)"), false, true},
    };
    return stile;
}

Stil::Wahl Stil::waehle(const std::optional<QString>& kennung, const std::vector<Stil>& aus) {
    if (!kennung) return {apa(), std::nullopt};
    for (const Stil& s : aus)
        if (s.kennung == *kennung) return {s, std::nullopt};
    QString fehlt = *kennung;
    if (fehlt.startsWith(QLatin1String("eigen:"))) fehlt = fehlt.mid(6);
    return {apa(), fehlt};
}

}  // namespace LesewerftKern
