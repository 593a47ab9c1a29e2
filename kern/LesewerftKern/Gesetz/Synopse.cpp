#include "LesewerftKern/Gesetz/Synopse.hpp"

#include "LesewerftKern/Grund/Muster.hpp"

#include <QHash>

namespace LesewerftKern {

namespace {

const Muster& synopseTokenmuster() {
    static const Muster m = Muster::fest(QStringLiteral("\\w+|[^\\w\\s]+|\\s+"));
    return m;
}

// Myers' greedy shortest edit script over token ids: true marks a removed
// token of `a` (in `wegA`) and an inserted token of `b` (in `neuB`).
void kuerzesteSkript(const std::vector<int>& a, const std::vector<int>& b, std::vector<bool>& wegA,
                     std::vector<bool>& neuB) {
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    wegA.assign(n, false);
    neuB.assign(m, false);
    const int max = n + m;
    if (max == 0) return;
    std::vector<int> v(2 * max + 3, 0);
    std::vector<std::vector<int>> spur;
    const int versatz = max + 1;
    int d = 0;
    for (; d <= max; ++d) {
        // The frontier before step d, only the diagonals -d-1 … d+1 it reads.
        spur.emplace_back(v.begin() + versatz - d - 1, v.begin() + versatz + d + 2);
        bool fertig = false;
        for (int k = -d; k <= d; k += 2) {
            int x;
            if (k == -d || (k != d && v[versatz + k - 1] < v[versatz + k + 1]))
                x = v[versatz + k + 1];  // down: insertion
            else
                x = v[versatz + k - 1] + 1;  // right: removal
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            v[versatz + k] = x;
            if (x >= n && y >= m) {
                fertig = true;
                break;
            }
        }
        if (fertig) break;
    }
    // Walk back through the kept frontiers.
    int x = n, y = m;
    for (int e = d; e > 0; --e) {
        const std::vector<int>& vor = spur[e];
        const auto bei = [&](int diagonale) { return vor[diagonale + e + 1]; };
        const int k = x - y;
        int vorK;
        if (k == -e || (k != e && bei(k - 1) < bei(k + 1)))
            vorK = k + 1;
        else
            vorK = k - 1;
        const int vorX = bei(vorK);
        const int vorY = vorX - vorK;
        while (x > vorX && y > vorY) {
            --x;
            --y;
        }
        if (vorK == k + 1)
            neuB[vorY] = true;  // inserted b[vorY]
        else
            wegA[vorX] = true;  // removed a[vorX]
        x = vorX;
        y = vorY;
    }
}

std::vector<Wortstueck> synopseStuecke(const QStringList& tokens, const std::vector<bool>& geaendert) {
    std::vector<Wortstueck> aus;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!aus.empty() && aus.back().geaendert == geaendert[i])
            aus.back().text += tokens[i];
        else
            aus.push_back({tokens[i], bool(geaendert[i])});
    }
    return aus;
}

QString synopseFlach(const QString& text) {
    static const Muster umbruch = Muster::fest(QStringLiteral("\\s*\\n\\s*"));
    QString aus = umbruch.ersetzt(text, QStringLiteral(" "));
    qsizetype a = 0, e = aus.size();
    while (a < e && (aus[a] == u' ' || aus[a] == u'\t')) ++a;
    while (e > a && (aus[e - 1] == u' ' || aus[e - 1] == u'\t')) --e;
    return aus.mid(a, e - a);
}

Synopsenzelle synopseText(std::vector<Wortstueck> s) { return Synopsenzelle{Synopsenzelle::Text{std::move(s)}}; }
Synopsenzelle synopseVermerk(const char* t) { return Synopsenzelle{Synopsenzelle::Vermerk{QString::fromUtf8(t)}}; }

}  // namespace

QStringList worttokens(const QString& text) {
    QStringList aus;
    synopseTokenmuster().jeder(text, [&](const Muster::Fund& f) {
        aus << text.mid(f.von, f.laenge());
        return true;
    });
    return aus;
}

Wortunterschied wortunterschied(const QString& alt, const QString& neu) {
    const QStringList a = worttokens(alt), b = worttokens(neu);
    QHash<QString, int> ids;
    auto id = [&](const QString& t) {
        auto it = ids.constFind(t);
        if (it != ids.constEnd()) return *it;
        const int n = static_cast<int>(ids.size());
        ids.insert(t, n);
        return n;
    };
    std::vector<int> ia, ib;
    ia.reserve(a.size());
    ib.reserve(b.size());
    for (const QString& t : a) ia.push_back(id(t));
    for (const QString& t : b) ib.push_back(id(t));
    std::vector<bool> wegA, neuB;
    kuerzesteSkript(ia, ib, wegA, neuB);
    return {synopseStuecke(a, wegA), synopseStuecke(b, neuB)};
}

Synopse synopsenzellen(const Norm& norm, bool flach) {
    bool entwuerfe = false, vorschlaege = false;
    for (const Normabsatz& a : norm.absaetze) {
        entwuerfe = entwuerfe || a.entwurf.has_value();
        vorschlaege = vorschlaege || !a.vorschlag.trimmed().isEmpty();
    }
    Synopse s;
    s.kopf << QStringLiteral("Geltende Fassung");
    if (entwuerfe) s.kopf << QStringLiteral("Entwurf");
    if (vorschlaege) s.kopf << QStringLiteral("Änderungsvorschlag");
    for (const Normabsatz& a : norm.absaetze) {
        const QString alt = flach ? synopseFlach(a.alt) : a.alt;
        const std::optional<QString> entwurf =
            a.entwurf ? std::optional<QString>(flach ? synopseFlach(*a.entwurf) : *a.entwurf) : std::nullopt;
        const QString vorschlag =
            a.vorschlag.trimmed().isEmpty() ? QString() : (flach ? synopseFlach(a.vorschlag) : a.vorschlag);
        std::vector<Synopsenzelle> zeile;
        // The wording in force, compared with the draft, or without drafts
        // with the proposal.
        const std::optional<QString> gegen = entwuerfe ? entwurf
                                                       : (vorschlag.isEmpty() ? std::nullopt
                                                                              : std::optional<QString>(vorschlag));
        if (gegen && !gegen->isEmpty() && !alt.isEmpty())
            zeile.push_back(synopseText(wortunterschied(alt, *gegen).alt));
        else
            zeile.push_back(synopseText({{alt, false}}));
        if (entwuerfe) {
            if (!entwurf)
                zeile.push_back(synopseVermerk("unverändert"));
            else if (entwurf->isEmpty())
                zeile.push_back(synopseVermerk("aufgehoben"));
            else if (!alt.isEmpty())
                zeile.push_back(synopseText(wortunterschied(alt, *entwurf).neu));
            else
                zeile.push_back(synopseText({{*entwurf, true}}));
        }
        if (vorschlaege) {
            const bool ausEntwurf = entwuerfe && entwurf.has_value();
            const QString basis = ausEntwurf ? *entwurf : alt;
            if (!vorschlag.isEmpty() && !basis.isEmpty())
                zeile.push_back(synopseText(wortunterschied(basis, vorschlag).neu));
            else if (!vorschlag.isEmpty())
                zeile.push_back(synopseText({{vorschlag, true}}));
            else
                zeile.push_back(synopseVermerk(ausEntwurf ? "wie Entwurf" : "unverändert"));
        }
        s.zeilen.push_back(std::move(zeile));
    }
    return s;
}

}  // namespace LesewerftKern
