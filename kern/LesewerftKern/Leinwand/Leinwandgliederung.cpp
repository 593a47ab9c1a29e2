// The outline of a canvas: frames become headings, thoughts paragraphs with
// the citations of the cards that back them, source cards citations and
// highlight cards quotations with their citation.
#include "LesewerftKern/Leinwand/Leinwandinhalt.hpp"

#include "LesewerftKern/Belege/Weitergabe.hpp"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace LesewerftKern::Leinwaende {

namespace {

struct Gliederer {
    const Leinwandinhalt& inhalt;
    const QString& sprache;
    const Markierungssuche& markierung;
    QHash<QString, int> nachKennung;  // first card of each id
    std::vector<int> umgebung;        // index of the enclosing frame, -1 for none

    Gliederer(const Leinwandinhalt& i_, const QString& s_, const Markierungssuche& m_)
        : inhalt(i_), sprache(s_), markierung(m_) {
        const auto& karten = inhalt.karten;
        for (int i = 0; i < int(karten.size()); ++i)
            if (!nachKennung.contains(karten[i].id)) nachKennung.insert(karten[i].id, i);
        std::vector<int> rahmen;
        for (int i = 0; i < int(karten.size()); ++i)
            if (karten[i].art == Kartenart::rahmen) rahmen.push_back(i);
        umgebung.assign(karten.size(), -1);
        for (int i = 0; i < int(karten.size()); ++i) {
            const Karte& k = karten[i];
            const double eigene = k.breite * k.hoehe;
            int beste = -1;
            double besteFlaeche = 0;
            for (int r : rahmen) {
                if (r == i) continue;
                const Karte& f = karten[r];
                const double flaeche = f.breite * f.hoehe;
                if (k.art == Kartenart::rahmen && !(flaeche > eigene)) continue;
                if (!liegtIn(k, f)) continue;
                if (beste < 0 || flaeche < besteFlaeche) {
                    beste = r;
                    besteFlaeche = flaeche;
                }
            }
            umgebung[i] = beste;
        }
    }

    const Karte* karte(const QString& id) const {
        const auto it = nachKennung.constFind(id);
        return it == nachKennung.constEnd() ? nullptr : &inhalt.karten[*it];
    }

    std::vector<int> sortiert(std::vector<int> kartenIndizes) const {
        std::stable_sort(kartenIndizes.begin(), kartenIndizes.end(),
                         [&](int a, int b) { return liestVor(inhalt.karten[a], inhalt.karten[b]); });
        return kartenIndizes;
    }

    std::optional<QString> markierungsbeleg(const Karte& k, Markierungsangabe* angabe = nullptr) const {
        if (!k.bezug || !markierung) return std::nullopt;
        const auto m = markierung(*k.bezug);
        if (!m) return std::nullopt;
        if (angabe) *angabe = *m;
        QString beleg = QLatin1Char('@') + m->quelle;
        if (!m->seite.isEmpty()) beleg += QStringLiteral(", S. ") + m->seite;
        return beleg;
    }

    QString gedankenblock(const Karte& gedanke) const {
        const QString text = gedanke.text.trimmed();
        std::vector<const Verbindung*> pfeile;
        for (const Verbindung& v : inhalt.verbindungen)
            if (v.nach == gedanke.id && (v.art == Verbindungsart::stuetzt || v.art == Verbindungsart::widerspricht))
                pfeile.push_back(&v);
        const auto xVon = [&](const Verbindung* v) {
            const Karte* k = karte(v->von);
            return k ? k->x : 0.0;
        };
        std::stable_sort(pfeile.begin(), pfeile.end(), [&](const Verbindung* a, const Verbindung* b) {
            if (a->art != b->art) return a->art == Verbindungsart::stuetzt;
            return xVon(a) < xVon(b);
        });
        QStringList eintraege;
        for (const Verbindung* v : pfeile) {
            const Karte* von = karte(v->von);
            if (!von) continue;
            std::optional<QString> eintrag;
            if (von->art == Kartenart::quelle && von->bezug) eintrag = QLatin1Char('@') + *von->bezug;
            else if (von->art == Kartenart::markierung) eintrag = markierungsbeleg(*von);
            if (!eintrag) continue;
            eintraege << (v->art == Verbindungsart::widerspricht ? QStringLiteral("vgl. aber ") : QString()) + *eintrag;
        }
        if (eintraege.isEmpty()) return text;
        const QString klammer = QLatin1Char('[') + eintraege.join(QStringLiteral("; ")) + QLatin1Char(']');
        if (text.endsWith(QLatin1Char('.'))) return text.chopped(1) + QLatin1Char(' ') + klammer + QLatin1Char('.');
        return text + QLatin1Char(' ') + klammer;
    }

    QString rahmen(int index, int ebene) const {
        const Karte& f = inhalt.karten[index];
        QStringList bloecke;
        const QString titel = f.text.trimmed();
        bloecke << QString(std::min(ebene, 6), QLatin1Char('#')) + QLatin1Char(' ') +
                       (titel.isEmpty() ? QStringLiteral("Ohne Titel") : titel);
        std::vector<int> mitglieder;
        for (int i = 0; i < int(inhalt.karten.size()); ++i)
            if (umgebung[i] == index) mitglieder.push_back(i);
        mitglieder = sortiert(std::move(mitglieder));

        QSet<QString> gedanken;
        for (int i : mitglieder) {
            const Karte& k = inhalt.karten[i];
            if (k.art == Kartenart::gedanke && !k.text.trimmed().isEmpty()) gedanken.insert(k.id);
        }
        QSet<QString> stuetzende;
        for (const Verbindung& v : inhalt.verbindungen)
            if ((v.art == Verbindungsart::stuetzt || v.art == Verbindungsart::widerspricht) && gedanken.contains(v.nach))
                stuetzende.insert(v.von);

        for (int i : mitglieder) {
            const Karte& k = inhalt.karten[i];
            switch (k.art) {
            case Kartenart::gedanke:
                if (gedanken.contains(k.id)) bloecke << gedankenblock(k);
                break;
            case Kartenart::quelle:
                if (k.bezug && !stuetzende.contains(k.id)) bloecke << QStringLiteral("[@") + *k.bezug + QLatin1Char(']');
                break;
            case Kartenart::markierung: {
                if (stuetzende.contains(k.id)) break;
                Markierungsangabe angabe;
                if (const auto beleg = markierungsbeleg(k, &angabe))
                    bloecke << zitateinsatz(angabe.text, sprache).davor + QLatin1Char('[') + *beleg + QLatin1Char(']');
                break;
            }
            case Kartenart::rahmen:
            case Kartenart::blatt:
                break;
            }
        }
        for (int i : mitglieder)
            if (inhalt.karten[i].art == Kartenart::rahmen) bloecke << rahmen(i, ebene + 1);
        return bloecke.join(QStringLiteral("\n\n"));
    }
};

}  // namespace

QString Leinwandinhalt::gliederung(const Karte& rahmen, int ebene, const QString& sprache,
                                   const Markierungssuche& markierung) const {
    Gliederer g(*this, sprache, markierung);
    // The frame as it lies in the content; a frame not on the canvas has no
    // members, only its heading.
    for (int i = 0; i < int(karten.size()); ++i)
        if (karten[i] == rahmen) return g.rahmen(i, std::max(ebene, 1));
    Leinwandinhalt nurRahmen;
    nurRahmen.karten.push_back(rahmen);
    Gliederer allein(nurRahmen, sprache, markierung);
    return allein.rahmen(0, std::max(ebene, 1));
}

QString Leinwandinhalt::gliederung(const QString& titel, const QString& sprache,
                                   const Markierungssuche& markierung) const {
    Gliederer g(*this, sprache, markierung);
    std::vector<int> oben;
    for (int i = 0; i < int(karten.size()); ++i)
        if (karten[i].art == Kartenart::rahmen && g.umgebung[i] < 0) oben.push_back(i);
    QStringList bloecke{QStringLiteral("# ") + titel};
    for (int i : g.sortiert(std::move(oben))) bloecke << g.rahmen(i, 2);
    return bloecke.join(QStringLiteral("\n\n"));
}

}  // namespace LesewerftKern::Leinwaende
