// The literature list's filter and counts over 10,000 sources made from the
// real BibTeX records of texlive-bibtex-extra, with 50,000 highlights and
// notes in their search texts; beside it, the same containment search with
// an ICU collator at primary strength as the anchor.
#include "LesewerftKern/Literatur/Literaturfilter.hpp"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <unicode/coll.h>
#include <unicode/stsearch.h>

#include <benchmark/benchmark.h>

#include <memory>

using namespace LesewerftKern;

namespace {

constexpr int kQuellen = 10000;

struct Literaturvorrat {
    std::vector<Eintragung> eintraege;
    Literaturlage lage;
    std::vector<QString> texte;

    Literaturvorrat() {
        QStringList titel;
        static const QRegularExpression muster(QStringLiteral(R"((?:title|author|journal)\s*=\s*[{"](.+?)[}"]\s*,?\s*$)"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::MultilineOption);
        QDirIterator it(QStringLiteral("/usr/share/texlive/texmf-dist/bibtex/bib"), {QStringLiteral("*.bib")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext() && titel.size() < 3 * kQuellen) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = muster.globalMatch(text); m.hasNext();) titel << m.next().captured(1);
        }
        if (titel.isEmpty()) titel << QStringLiteral("Stürze in der Pflege");
        const QStringList notizen = {"wichtig für Kapitel 2", "Methode prüfen", "Übersichtsarbeit zitieren",
                                     "Pflegeheim, Stichprobe klein", "gute Definition"};
        for (int i = 0; i < kQuellen; ++i) {
            Eintragung e;
            e.quelle.id = QStringLiteral("Q%1").arg(i);
            e.sichtung = Sichtungen::allCases[i % 3];
            if (i % 4 == 0) e.quelle.pdfSeit = QDateTime::currentDateTimeUtc();
            QString such = titel[(3 * i) % titel.size()] + QLatin1Char(' ') + titel[(3 * i + 1) % titel.size()] +
                           QLatin1Char(' ') + titel[(3 * i + 2) % titel.size()];
            // Five highlights or notes per source: 50,000 in all.
            for (int k = 0; k < 5; ++k) such += QLatin1Char(' ') + notizen[(i + k) % notizen.size()];
            lage.setzeSuchtext(e.id(), such);
            texte.push_back(such);
            lage.zitate.insert(e.id(), i % 6);
            lage.arten.insert(e.id(), Trefferarten::allCases[i % 4]);
            lage.jahre.insert(e.id(), 1990 + i % 35);
            lage.schlagwoerter.insert(e.id(), {QStringLiteral("Sturz"), QStringLiteral("Thema %1").arg(i % 40)});
            if (i % 2) lage.abstracts.insert(e.id());
            eintraege.push_back(std::move(e));
        }
    }
};

Literaturvorrat& vorrat() {
    static Literaturvorrat v;
    return v;
}

Literaturfilter filterMitSuche(const char* suche) {
    Literaturfilter f;
    f.sichtungen = {Sichtung::offen, Sichtung::eingeschlossen};
    f.arten = {Trefferart::studie, Trefferart::uebersicht};
    f.abJahr = 2005;
    f.schlagwoerter = {QStringLiteral("sturz")};
    f.suchtext = QString::fromUtf8(suche);
    return f;
}

void BM_GefiltertUndZahlen(benchmark::State& state) {
    const Literaturvorrat& v = vorrat();
    const Literaturfilter f = filterMitSuche(state.range(0) ? "theorie pflege" : "");
    for (auto _ : state) {
        const auto treffer = suchtreffer(v.eintraege, f.suchtext, v.lage);
        benchmark::DoNotOptimize(gefiltert(v.eintraege, f, v.lage, treffer));
        benchmark::DoNotOptimize(literaturzahlen(v.eintraege, f, v.lage, treffer));
    }
}
BENCHMARK(BM_GefiltertUndZahlen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Anchor: each source's search text searched for two words with an ICU
// collator at primary strength.
void BM_IcuKollatorSuche(benchmark::State& state) {
    const Literaturvorrat& v = vorrat();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("de", "DE"), status));
    c->setStrength(icu::Collator::PRIMARY);
    const icu::UnicodeString woerter[] = {icu::UnicodeString(u"theorie"), icu::UnicodeString(u"pflege")};
    for (auto _ : state) {
        int n = 0;
        for (const QString& t : v.texte) {
            const icu::UnicodeString text(reinterpret_cast<const char16_t*>(t.utf16()), int32_t(t.size()));
            bool alle = true;
            for (const auto& w : woerter) {
                UErrorCode st = U_ZERO_ERROR;
                icu::StringSearch s(w, text, static_cast<icu::RuleBasedCollator*>(c.get()), nullptr, st);
                if (s.first(st) == USEARCH_DONE) {
                    alle = false;
                    break;
                }
            }
            n += alle;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_IcuKollatorSuche)->Unit(benchmark::kMillisecond);

}  // namespace
