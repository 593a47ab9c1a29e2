// Creating, saving, changing and deleting whole projects, and the deadline
// texts of a project.
#include "Arbeitsplatz/Arbeitsplatz.hpp"

#include "Arbeitsplatz/Schreibtisch.hpp"
#include "Dienste/Vorgaben.hpp"

#include "LesewerftKern/Grund/Ortszeit.hpp"

#include <QLocale>

using namespace LesewerftKern;

void Arbeitsplatz::neuesProjekt(const Projektentwurf& entwurf) {
    auto bib = bibliothek_;
    imHintergrund([bib, entwurf] { return bib->legeProjektAn(entwurf); },
                  [this](std::variant<Projekt, std::exception_ptr> e) {
                      if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                          meldeFehler(*f);
                          return;
                      }
                      const Projekt neu = std::get<Projekt>(e);
                      // The newest project stands first; the reload of the
                      // switch confirms the list.
                      std::vector<Projekt> liste = projekte_;
                      liste.insert(liste.begin(), neu);
                      setzeProjekte(std::move(liste));
                      setzeGewaehltesProjekt(neu.id);
                      if (Vorgaben::wahrheit(QStringLiteral("neuProjektHinweiseSelbst"), false)) {
                          if (auto p = projekt(); p && p->id == neu.id) {
                              Projekt kopie = *p;
                              kopie.hinweise = QStringLiteral("selbst");
                              if (kopie != *p) speichere(kopie);
                          }
                      }
                  });
}

void Arbeitsplatz::speichere(const Projekt& projekt) {
    auto bib = bibliothek_;
    imHintergrund([bib, projekt] { bib->aendere(projekt); },
                  [this, projekt](std::exception_ptr fehler) {
                      if (fehler) {
                          meldeFehler(fehler);
                          return;
                      }
                      auto it = std::find_if(projekte_.begin(), projekte_.end(),
                                             [&](const Projekt& p) { return p.id == projekt.id; });
                      if (it == projekte_.end()) return;
                      const Projekt alt = *it;
                      if (alt != projekt) {
                          const bool gewaehlt = gewaehltesProjekt_ && *gewaehltesProjekt_ == projekt.id;
                          *it = projekt;
                          emit projekteGeaendert();
                          if (gewaehlt) {
                              emit projektGeaendert();
                              emit stilGeaendert();
                          }
                      }
                      if (schreibtisch()->projekt() && schreibtisch()->projekt()->id == projekt.id)
                          schreibtisch()->wechsle(projekt, std::nullopt);
                      rechneLiteratur();
                      if (alt.zitierstil != projekt.zitierstil || alt.sprache != projekt.sprache)
                          schreibtisch()->setzeBelegeNeu();
                  });
}

void Arbeitsplatz::aendereProjekt(const std::function<void(Projekt&)>& aenderung) {
    const auto p = projekt();
    if (!p) return;
    Projekt kopie = *p;
    aenderung(kopie);
    if (kopie != *p) speichere(kopie);
}

void Arbeitsplatz::loesche(const QString& projekt, bool mitQuellen) {
    schreibtisch()->sichereAlles();
    auto bib = bibliothek_;
    imHintergrund([bib, projekt, mitQuellen] { bib->loesche(ProjektId(projekt), mitQuellen); },
                  [this, projekt](std::exception_ptr fehler) {
                      if (fehler) {
                          meldeFehler(fehler);
                          return;
                      }
                      neuLaden([this, projekt] {
                          if (gewaehltesProjekt_ != projekt) return;
                          setzeGewaehltesProjekt(projekte_.empty() ? std::nullopt
                                                                   : std::optional<QString>(projekte_.front().id));
                      });
                  });
}

std::optional<int> Arbeitsplatz::tageBisAbgabe(const Projekt& projekt, const QDate& heute) {
    if (!projekt.abgabe) return std::nullopt;
    const QDate tag = projekt.abgabe->toLocalTime().date();
    if (!tag.isValid() || !heute.isValid()) return std::nullopt;
    return int(heute.daysTo(tag));
}

std::optional<QString> Arbeitsplatz::fristzeile(const Projekt& projekt, const QDate& heute) {
    if (projekt.istThemenfeld() || !projekt.abgabe) return std::nullopt;
    const auto tage = tageBisAbgabe(projekt, heute);
    if (!tage) return std::nullopt;
    const QString datum = QLocale().toString(projekt.abgabe->toLocalTime().date(), QStringLiteral("d. MMMM yyyy"));
    return QStringLiteral("Abgabe ") + (*tage < 0 ? QStringLiteral("war ") : QString()) + QStringLiteral("am ") +
           datum + QStringLiteral(", ") + fristtext(*tage);
}

// ---- From the views

static std::optional<QString> optText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    const QString t = v.toString();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

static std::optional<QDateTime> optZeit(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    QDateTime z = v.toDateTime();
    if (!z.isValid() && v.canConvert<QDate>()) z = v.toDate().startOfDay();
    return z.isValid() ? std::optional<QDateTime>(z) : std::nullopt;
}

void Arbeitsplatz::neuesProjekt(const QVariantMap& m) {
    Projektentwurf e;
    e.titel = m.value(QStringLiteral("titel")).toString();
    e.typ = m.value(QStringLiteral("typ")).toString();
    e.frage = m.value(QStringLiteral("frage")).toString();
    e.hochschule = optText(m.value(QStringLiteral("hochschule")));
    e.zitierstil = m.value(QStringLiteral("zitierstil"), Stil::apa().kennung).toString();
    e.abgabe = optZeit(m.value(QStringLiteral("abgabe")));
    e.kiRegel = m.value(QStringLiteral("kiRegel")).toString();
    if (m.contains(QStringLiteral("werkstaetten"))) {
        for (const QString& roh : m.value(QStringLiteral("werkstaetten")).toStringList())
            if (auto w = Werkstaetten::ausRawValue(roh)) e.werkstaetten.insert(*w);
    } else {
        e.werkstaetten = Werkstaetten::vorbelegung(e.typ);
    }
    e.fach = optText(m.value(QStringLiteral("fach")));
    neuesProjekt(e);
}

void Arbeitsplatz::speichere(const QVariantMap& m) {
    const QString id = m.value(QStringLiteral("id")).toString();
    auto it = std::find_if(projekte_.begin(), projekte_.end(), [&](const Projekt& p) { return p.id == id; });
    if (it == projekte_.end()) return;
    Projekt p = *it;
    auto text = [&](const char* k, QString& feld) {
        if (m.contains(QLatin1String(k))) feld = m.value(QLatin1String(k)).toString();
    };
    text("titel", p.titel);
    text("typ", p.typ);
    text("frage", p.frage);
    text("zitierstil", p.zitierstil);
    text("kiRegel", p.kiRegel);
    text("hinweise", p.hinweise);
    text("sprache", p.sprache);
    text("fach", p.fach);
    text("datenbanken", p.datenbanken);
    if (m.contains(QStringLiteral("hochschule"))) p.hochschule = optText(m.value(QStringLiteral("hochschule")));
    if (m.contains(QStringLiteral("abgabe"))) p.abgabe = optZeit(m.value(QStringLiteral("abgabe")));
    if (m.contains(QStringLiteral("werkstaetten"))) p.werkstaetten = optText(m.value(QStringLiteral("werkstaetten")));
    if (m.contains(QStringLiteral("tagesziel"))) {
        const QVariant v = m.value(QStringLiteral("tagesziel"));
        p.tagesziel = (v.isValid() && !v.isNull()) ? std::optional<std::int64_t>(v.toLongLong()) : std::nullopt;
    }
    if (m.contains(QStringLiteral("unabhaengig"))) p.unabhaengig = m.value(QStringLiteral("unabhaengig")).toBool();
    speichere(p);
}
