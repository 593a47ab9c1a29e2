#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QSet>

namespace LesewerftKern {

Arbeitsausgabe Bibliothek::arbeitsausgabe(const Projekt& projekt, const std::vector<Textblatt>& blaetter,
                                          const std::optional<QString>& arbeit, const QString& stilCsl,
                                          bool inFussnoten, bool notizen) {
    // 1. The sheets of the work.
    std::vector<Textblatt> genommen;
    if (arbeit)
        for (const Textblatt& t : blaetter)
            if (t.bereichId && *t.bereichId == *arbeit && !t.material && t.lage != Lage::ablage) genommen.push_back(t);

    // 2. Every citation key, in order, duplicates kept.
    QStringList schluessel;
    for (const Textblatt& t : genommen) {
        const Rechenkern::Belegtext bt = Rechenkern::liesBelege(t.markdown.toStdString());
        for (const auto& b : bt.belege)
            for (const auto& teil : b.teile) schluessel << QString::fromStdString(teil.kennung);
    }

    // 3.–4. Resolution and the cited sources, each once.
    const QHash<QString, Belegquelle> quellen = belegquellen(schluessel, projekt.id);
    QStringList eintraege;
    QSet<QString> gesehen;
    for (const QString& k : schluessel) {
        const auto q = quellen.constFind(k);
        // An empty item would make the list unreadable for the citation run.
        if (q == quellen.constEnd() || !q->cslJson || q->cslJson->trimmed().isEmpty()) continue;
        const QString identitaet = q->quelle.value_or(k);
        if (gesehen.contains(identitaet)) continue;
        gesehen.insert(identitaet);
        eintraege << *q->cslJson;
    }

    // 6. Key → source id.
    QHash<QString, QString> kennungen;
    for (auto it = quellen.constBegin(); it != quellen.constEnd(); ++it)
        if (it->quelle) kennungen.insert(it.key(), *it->quelle);

    // 5., 7. The record.
    Arbeitsausgabe aus(projekt.titel, genommen, QLatin1Char('[') + eintraege.join(QLatin1Char(',')) + QLatin1Char(']'),
                       stilCsl, QString::fromStdString(Rechenkern::zitiersprache(projekt.sprache.toStdString())),
                       inFussnoten, kennungen);
    aus.abbildungen = abbildungen();
    aus.mitVerzeichnissen = !projekt.ohneVerzeichnisse();

    // 8. Margin notes.
    if (notizen)
        for (const Textblatt& t : genommen) aus.notizen.insert(t.id, randnotizen(t.id));
    return aus;
}

}  // namespace LesewerftKern
