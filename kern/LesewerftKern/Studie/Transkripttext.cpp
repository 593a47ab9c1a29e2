#include "LesewerftKern/Studie/Transkripttext.hpp"

#include "LesewerftKern/Grund/Muster.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace LesewerftKern {

namespace {

const Muster& transkriptZeitmuster() {
    static const Muster m = Muster::fest(QStringLiteral(R"(#(\d{1,2}):(\d{2}):(\d{2})(?:[-.,](\d))?#)"));
    return m;
}

const Muster& transkriptSprechermuster() {
    static const Muster m = Muster::fest(QStringLiteral(R"(^\s*([A-ZÄÖÜ][\p{L}]{0,15}\d{0,2})\s*:\s*)"));
    return m;
}

const Muster& absatzSprechermuster() {
    static const Muster m = Muster::fest(QStringLiteral(R"(^(I|B\d{0,2})\s*:\s*)"));
    return m;
}

bool transkriptZeilenende(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

QStringList transkriptZeilen(const QString& text) {
    QStringList zeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!transkriptZeilenende(text[i])) continue;
        zeilen << text.mid(anfang, i - anfang);
        anfang = i + 1;
    }
    zeilen << text.mid(anfang);
    return zeilen;
}

// Blanks at both ends (the lines hold no line breaks any more).
QString transkriptGetrimmt(const QString& s) {
    qsizetype a = 0, e = s.size();
    while (a < e && s[a].isSpace()) ++a;
    while (e > a && s[e - 1].isSpace()) --e;
    return s.mid(a, e - a);
}

std::int64_t transkriptZiffern(const QString& s) {
    std::int64_t n = 0;
    for (QChar c : s) n = n * 10 + std::max(0, c.digitValue());
    return n;
}

}  // namespace

std::vector<Absatzentwurf> absaetzeAusText(const QString& ausText) {
    std::vector<Absatzentwurf> liste;
    for (const QString& zeile : transkriptZeilen(ausText)) {
        std::optional<QString> sprecher;
        QString rest = zeile;
        if (const auto f = transkriptSprechermuster().erster(zeile)) {
            sprecher = f->gruppe(zeile, 1);
            rest = zeile.mid(f->bis);
        }
        std::optional<std::int64_t> vonMs;
        if (const auto z = transkriptZeitmuster().erster(rest)) {
            const std::int64_t zehntel = z->hat(4) ? transkriptZiffern(z->gruppe(rest, 4)) : 0;
            vonMs = (transkriptZiffern(z->gruppe(rest, 1)) * 3600 + transkriptZiffern(z->gruppe(rest, 2)) * 60 +
                     transkriptZiffern(z->gruppe(rest, 3))) * 1000 + zehntel * 100;
        }
        const QString text = transkriptGetrimmt(transkriptZeitmuster().ersetzt(rest, QString()));
        if (sprecher) {
            liste.push_back({*sprecher, text, vonMs});
        } else if (text.isEmpty()) {
            continue;
        } else if (!liste.empty()) {
            Absatzentwurf& letzter = liste.back();
            letzter.text = letzter.text.isEmpty() ? text : letzter.text + QLatin1Char(' ') + text;
            if (!letzter.vonMs) letzter.vonMs = vonMs;
        } else {
            liste.push_back({QString(), text, vonMs});
        }
    }
    std::erase_if(liste, [](const Absatzentwurf& a) { return a.text.isEmpty(); });
    return liste;
}

std::vector<Absatzentwurf> absatzteile(const QString& text, const QString& sprecher) {
    std::vector<Absatzentwurf> liste;
    for (const QString& roh : transkriptZeilen(text)) {
        const QString zeile = transkriptGetrimmt(roh);
        if (zeile.isEmpty()) continue;
        QString vorgabe = sprecher;
        if (!liste.empty()) {
            if (liste.back().sprecher == QLatin1String("I"))
                vorgabe = sprecher == QLatin1String("I") ? QStringLiteral("B") : sprecher;
            else
                vorgabe = QStringLiteral("I");
        }
        if (const auto f = absatzSprechermuster().erster(zeile))
            liste.push_back({f->gruppe(zeile, 1), zeile.mid(f->bis), std::nullopt});
        else
            liste.push_back({vorgabe, zeile, std::nullopt});
    }
    return liste;
}

std::vector<Pause> pausen(const std::vector<float>& samples, int rate, std::int64_t versatzMs) {
    std::vector<Pause> ergebnis;
    const std::size_t w = static_cast<std::size_t>(std::max(rate, 1) / 50);
    if (w == 0 || samples.size() < w) return ergebnis;
    std::vector<float> laut;
    for (std::size_t start = 0; start + w <= samples.size(); start += w) {
        float summe = 0;
        for (std::size_t i = start; i < start + w; ++i) summe += samples[i] * samples[i];
        laut.push_back(std::sqrt(summe / static_cast<float>(w)));
    }
    std::vector<float> sortiert = laut;
    std::sort(sortiert.begin(), sortiert.end());
    const float ruhe = sortiert[sortiert.size() / 7];
    const float schwelle = std::max(0.006f, 3.5f * ruhe);
    laut.push_back(std::numeric_limits<float>::infinity());
    std::optional<std::size_t> anfang;
    for (std::size_t i = 0; i < laut.size(); ++i) {
        const bool still = laut[i] < schwelle;
        if (still && !anfang) anfang = i;
        if (!still && anfang) {
            if (i - *anfang >= 50)
                ergebnis.emplace_back(versatzMs + 20 * static_cast<std::int64_t>(*anfang),
                                      versatzMs + 20 * static_cast<std::int64_t>(i));
            anfang.reset();
        }
    }
    return ergebnis;
}

std::vector<Absatzentwurf> absaetze(const std::vector<Tonabschnitt>& aus, const std::vector<Pause>& pausenListe) {
    std::vector<Absatzentwurf> liste;
    std::optional<std::int64_t> ende;
    for (const Tonabschnitt& s : aus) {
        const QString text = s.text.trimmed();
        if (text.isEmpty()) continue;
        bool neu = !ende;
        if (!neu && s.vonMs - *ende >= 1000) neu = true;
        if (!neu) {
            const std::int64_t unten = *ende - 1000;
            const std::int64_t oben = std::max(*ende - 999, s.vonMs + 1000);
            for (const Pause& p : pausenListe)
                if (p.first < p.second && p.first < oben && unten < p.second) {
                    neu = true;
                    break;
                }
        }
        if (!neu && liste.back().text.endsWith(QLatin1Char('?'))) neu = true;
        if (neu)
            liste.push_back({QString(), text, s.vonMs});
        else
            liste.back().text += QLatin1Char(' ') + text;
        ende = s.bisMs;
    }
    for (Absatzentwurf& a : liste)
        a.sprecher = a.text.endsWith(QLatin1Char('?')) ? QStringLiteral("I") : QStringLiteral("B");
    return liste;
}

QString zeitmarke(std::int64_t ms) {
    const std::int64_t stunden = ms / 3600000;
    const std::int64_t minuten = ms / 60000 - 60 * stunden;
    const std::int64_t sekunden = ms / 1000 - 60 * (ms / 60000);
    return QString::asprintf("%02lld:%02lld:%02lld", static_cast<long long>(stunden), static_cast<long long>(minuten),
                             static_cast<long long>(sekunden));
}

}  // namespace LesewerftKern
