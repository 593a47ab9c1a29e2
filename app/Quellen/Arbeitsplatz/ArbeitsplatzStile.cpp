// The project's citation style and language, the CSL text of a style, the
// formatting of one reference, a citation or the whole bibliography, copying
// out to the clipboard, and adding own styles.
#include "Arbeitsplatz/Arbeitsplatz.hpp"

#include "Gestaltung/Ressourcen.hpp"
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "LesewerftKern/Belege/Weitergabe.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QThreadPool>
#include <QUrl>

using namespace LesewerftKern;

namespace {

// The file of a built-in style: the application's folder "stile", else the
// system's CSL style collection (where two styles go by another name).
std::optional<QString> eingebauteDatei(const QString& kennung) {
    const QString eigen = QDir(Ressourcen::ordner()).filePath(QStringLiteral("stile/") + kennung + QStringLiteral(".csl"));
    if (QFileInfo::exists(eigen)) return eigen;
    bool mitgeliefert = false;
    for (const Stil& s : Stil::mitgeliefert()) mitgeliefert = mitgeliefert || s.kennung == kennung;
    if (!mitgeliefert) return std::nullopt;
    QString name = kennung;
    if (name == QLatin1String("nlm-citation-sequence")) name = QStringLiteral("vancouver");
    if (name == QLatin1String("chicago-notes-bibliography-17th-edition"))
        name = QStringLiteral("chicago-fullnote-bibliography");
    const QString system = QStringLiteral("/usr/share/citation-style-language/styles/") + name + QStringLiteral(".csl");
    if (QFileInfo::exists(system)) return system;
    return std::nullopt;
}

}  // namespace

std::optional<QString> Arbeitsplatz::meshOrdner() {
    static const std::optional<QString> ordner = []() -> std::optional<QString> {
        const QString pfad = QDir(Ressourcen::ordner()).filePath(QStringLiteral("mesh"));
        if (!QFileInfo(pfad).isDir()) return std::nullopt;
        return pfad;
    }();
    return ordner;
}

Stil Arbeitsplatz::stil() const {
    const auto p = projekt();
    return Stil::waehle(p ? std::optional<QString>(p->zitierstil) : std::nullopt, stile_).stil;
}

QString Arbeitsplatz::belegsprache() const {
    const auto p = projekt();
    const QString sprache = p ? p->sprache : QStringLiteral("de");
    try {
        return QString::fromStdString(Rechenkern::zitiersprache(sprache.toStdString()));
    } catch (...) {
        return sprache;
    }
}

QString Arbeitsplatz::stilCsl(const Stil& s) {
    if (s.kennung.startsWith(QLatin1String("eigen:"))) return bibliothek_->stilCsl(s.kennung);
    if (auto it = stiltexte_.constFind(s.kennung); it != stiltexte_.constEnd()) return *it;
    const auto datei = eingebauteDatei(s.kennung);
    if (!datei) throw Dateifehler(Dateifehler::fileNoSuchFile, s.kennung);
    QFile f(*datei);
    if (!f.open(QIODevice::ReadOnly)) throw Dateifehler(Dateifehler::fileReadUnknown, *datei);
    const QString text = QString::fromUtf8(f.readAll());
    stiltexte_.insert(s.kennung, text);
    return text;
}

void Arbeitsplatz::setzeStile(std::vector<Stil> stile) {
    if (stile == stile_) return;
    stile_ = std::move(stile);
    emit stileGeaendert();
    emit stilGeaendert();
}

std::optional<Rechenkern::Belegweise> Arbeitsplatz::belegweiseDesStils() {
    try {
        return Rechenkern::belegweise(stilCsl(stil()).toStdString());
    } catch (...) {
        return std::nullopt;
    }
}

void Arbeitsplatz::vorschau(const QString& cslJson, std::function<void(Stueckergebnis)> antwort) {
    std::string csl;
    try {
        csl = stilCsl(stil()).toStdString();
    } catch (...) {
        antwort(std::current_exception());
        return;
    }
    const std::string sprache = belegsprache().toStdString();
    rechnen_.start([this, cslJson, csl, sprache, antwort] {
        auto ergebnis = std::make_shared<Stueckergebnis>(std::exception_ptr{});
        try {
            QJsonParseError pf;
            const QJsonDocument doc = QJsonDocument::fromJson(cslJson.toUtf8(), &pf);
            if (pf.error != QJsonParseError::NoError) throw Lesefehler(pf.errorString());
            QJsonObject o = doc.isObject() ? doc.object() : QJsonObject();
            o.insert(QStringLiteral("id"), QStringLiteral("vorschau"));
            const std::string liste = QJsonDocument(QJsonArray{o}).toJson(QJsonDocument::Compact).toStdString();
            const auto eintraege = Rechenkern::literaturverzeichnis(liste, csl, sprache);
            *ergebnis = eintraege.empty() ? std::vector<Rechenkern::Textstueck>{} : eintraege.front().stuecke;
        } catch (...) {
            *ergebnis = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [ergebnis, antwort] { antwort(std::move(*ergebnis)); }, Qt::QueuedConnection);
    });
}

static std::vector<Quelle> rahmen(const Quelle& quelle, const std::vector<Eintragung>& eintraege) {
    std::vector<Quelle> q = eingeschlossene(eintraege);
    if (std::none_of(q.begin(), q.end(), [&](const Quelle& x) { return x.id == quelle.id; })) q.push_back(quelle);
    return q;
}

void Arbeitsplatz::zitat(const Quelle& quelle, std::function<void(Eintragsergebnis)> antwort) {
    if (eingeschlosseneLiteratur_ && std::holds_alternative<Literatur>(*eingeschlosseneLiteratur_)) {
        for (const auto& e : std::get<Literatur>(*eingeschlosseneLiteratur_).verzeichnis)
            if (QString::fromStdString(e.id) == quelle.id) {
                antwort(std::vector<Rechenkern::Eintrag>{e});
                return;
            }
    }
    std::string csl;
    try {
        csl = stilCsl(stil()).toStdString();
    } catch (...) {
        antwort(std::current_exception());
        return;
    }
    const std::string liste = cslListe(rahmen(quelle, eintraege_)).toStdString();
    const std::string sprache = belegsprache().toStdString();
    const std::string id = quelle.id.toStdString();
    rechnen_.start([this, liste, csl, sprache, id, antwort] {
        auto ergebnis = std::make_shared<Eintragsergebnis>(std::exception_ptr{});
        try {
            std::vector<Rechenkern::Eintrag> passend;
            for (auto& e : Rechenkern::literaturverzeichnis(liste, csl, sprache))
                if (e.id == id) passend.push_back(std::move(e));
            *ergebnis = std::move(passend);
        } catch (...) {
            *ergebnis = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [ergebnis, antwort] { antwort(std::move(*ergebnis)); }, Qt::QueuedConnection);
    });
}

Arbeitsplatz::Stueckergebnis Arbeitsplatz::belegtext(const Quelle& quelle, const QString& seite) {
    try {
        const std::string csl = stilCsl(stil()).toStdString();
        return Rechenkern::belegImVerzeichnis(cslListe(rahmen(quelle, eintraege_)).toStdString(),
                                               quelle.id.toStdString(), seite.toStdString(), csl,
                                               belegsprache().toStdString());
    } catch (...) {
        return std::current_exception();
    }
}

// The clipboard gets plain text, and RTF and HTML where the content has them.
static void legeAufDieAblage(const LesewerftKern::Weitergabe& w) {
    if (auto* ablage = QGuiApplication::clipboard()) ablage->setMimeData(w.mimeDaten().release());
}

void Arbeitsplatz::kopiereMitBeleg(const Markierung& markierung) {
    const auto eintrag = std::find_if(eintraege_.begin(), eintraege_.end(),
                                      [&](const Eintragung& e) { return e.id() == markierung.quelleId; });
    if (eintrag == eintraege_.end()) return;
    const Stueckergebnis beleg = belegtext(eintrag->quelle, markierung.seitenzahl);
    if (const auto* fehler = std::get_if<std::exception_ptr>(&beleg)) {
        meldeFehler(*fehler);
        return;
    }
    const LesewerftKern::Weitergabe w =
        LesewerftKern::zitatMitBeleg(markierung.text.trimmed(), std::get<std::vector<Rechenkern::Textstueck>>(beleg));
    letzteWeitergabe_ = w.text;
    legeAufDieAblage(w);
}

void Arbeitsplatz::kopiereMitBeleg(const QVariantMap& markierung) {
    Markierung m;
    m.id = markierung.value(QStringLiteral("id")).toString();
    m.quelleId = markierung.value(QStringLiteral("quelleId")).toString();
    m.seitenzahl = markierung.value(QStringLiteral("seitenzahl")).toString();
    m.text = markierung.value(QStringLiteral("text")).toString();
    kopiereMitBeleg(m);
}

void Arbeitsplatz::kopiereVerzeichnis() {
    const auto l = literatur();
    if (!l || !std::holds_alternative<Literatur>(*l)) return;
    const auto& verzeichnis = std::get<Literatur>(*l).verzeichnis;
    if (verzeichnis.empty()) return;
    const LesewerftKern::Weitergabe w = LesewerftKern::verzeichnisZurWeitergabe(verzeichnis);
    letzteWeitergabe_ = w.text;
    legeAufDieAblage(w);
    const auto n = verzeichnis.size();
    Hinweis h;
    h.text = QStringLiteral("Verzeichnis kopiert (") + QString::number(n) + QLatin1Char(' ') +
             (n == 1 ? QStringLiteral("Eintrag") : QStringLiteral("Einträge")) + QStringLiteral(").");
    zeige(std::move(h), false);
}

void Arbeitsplatz::kopiereInhaltsverzeichnis(const std::vector<std::pair<QString, QString>>& zeilen) {
    if (zeilen.empty()) return;
    QStringList text;
    for (const auto& [nummer, titel] : zeilen)
        text << (nummer.isEmpty() ? titel : nummer + QLatin1Char('\t') + titel);
    LesewerftKern::Weitergabe w;
    w.text = text.join(QLatin1Char('\n'));
    letzteWeitergabe_ = w.text;
    legeAufDieAblage(w);
    const auto n = zeilen.size();
    Hinweis h;
    h.text = QStringLiteral("Inhaltsverzeichnis kopiert (") + QString::number(n) + QLatin1Char(' ') +
             (n == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen")) + QStringLiteral(").");
    zeige(std::move(h), false);
}

void Arbeitsplatz::kopiereInhaltsverzeichnis(const QVariantList& zeilen) {
    std::vector<std::pair<QString, QString>> liste;
    for (const QVariant& z : zeilen) {
        const QVariantMap m = z.toMap();
        liste.emplace_back(m.value(QStringLiteral("nummer")).toString(), m.value(QStringLiteral("titel")).toString());
    }
    kopiereInhaltsverzeichnis(liste);
}

void Arbeitsplatz::ladeStil(const QString& datei) {
    const QUrl adresse = datei.contains(QStringLiteral("://")) ? QUrl(datei) : QUrl::fromLocalFile(datei);
    // Once the style is added, the selected project takes it.
    auto verbindung = std::make_shared<QMetaObject::Connection>();
    *verbindung = connect(this, &Arbeitsplatz::stilGenommen, this, [this, verbindung](const QVariantMap& stil) {
        disconnect(*verbindung);
        const QString kennung = stil.value(QStringLiteral("kennung")).toString();
        if (kennung.isEmpty()) return;
        if (const auto p = projekt()) {
            Projekt kopie = *p;
            kopie.zitierstil = kennung;
            if (kopie != *p) speichere(kopie);
        }
    });
    nimmStil(adresse);
}

void Arbeitsplatz::nimmStil(const QUrl& datei) {
    struct Geladen {
        Stil stil;
        std::optional<std::vector<Stil>> eigene;
        std::exception_ptr listenfehler;
    };
    auto bib = bibliothek_;
    imHintergrund(
        [bib, datei] {
            Geladen g{bib->ladeStil(datei), std::nullopt, nullptr};
            try {
                g.eigene = bib->eigeneStile();
            } catch (...) {
                g.listenfehler = std::current_exception();
            }
            return g;
        },
        [this](std::variant<Geladen, std::exception_ptr> e) {
            if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                meldeFehler(*f);
                emit stilGenommen({});
                return;
            }
            Geladen& g = std::get<Geladen>(e);
            if (g.eigene) {
                std::vector<Stil> alle = Stil::mitgeliefert();
                alle.insert(alle.end(), g.eigene->begin(), g.eigene->end());
                setzeStile(std::move(alle));
            } else {
                meldeFehler(g.listenfehler);
            }
            ++stilfassung_;
            emit stilfassungGeaendert();
            literaturSchluessel_.clear();
            rechneLiteratur();
            schreibtisch()->setzeBelegeNeu();
            if (!g.stil.hatVerzeichnis) {
                Hinweis h;
                h.text = QStringLiteral("Der Stil „") + g.stil.titel +
                         QStringLiteral("“ setzt nur Belege im Text, kein Literaturverzeichnis.");
                zeige(std::move(h), false);
            }
            emit stilGenommen({{QStringLiteral("kennung"), g.stil.kennung}, {QStringLiteral("titel"), g.stil.titel}});
        });
}

QVariantList Arbeitsplatz::stileFuerAnsicht() const {
    QVariantList liste;
    for (const Stil& s : stile_)
        liste << QVariantMap{{QStringLiteral("kennung"), s.kennung},
                             {QStringLiteral("titel"), s.titel},
                             {QStringLiteral("nummeriert"), s.nummeriert},
                             {QStringLiteral("hatVerzeichnis"), s.hatVerzeichnis}};
    return liste;
}

QVariantMap Arbeitsplatz::stilFuerAnsicht() const {
    const Stil s = stil();
    return {{QStringLiteral("kennung"), s.kennung},
            {QStringLiteral("titel"), s.titel},
            {QStringLiteral("nummeriert"), s.nummeriert},
            {QStringLiteral("hatVerzeichnis"), s.hatVerzeichnis}};
}

void Arbeitsplatz::uebernimmLiteraturverzeichnis(const QStringList& verweise, const QString& herkunft,
                                                 std::function<void(std::optional<Blattwechsel>)> antwort) {
    const auto p = projekt();
    if (!p || verweise.isEmpty()) {
        if (antwort) antwort(std::nullopt);
        return;
    }
    auto absatz = [](Rechenkern::Absatzart art, std::uint8_t stufe, const QString& text) {
        return Rechenkern::Einsetzabsatz{art, stufe, {Rechenkern::Einsetzstueck{text.toStdString(), false, false}}};
    };
    std::vector<Rechenkern::Einsetzabsatz> absaetze;
    absaetze.push_back(absatz(Rechenkern::Absatzart::ueberschrift, 1, QStringLiteral("Literaturverzeichnis (importiert)")));
    const QString zahl = verweise.size() == 1 ? QStringLiteral("1 Eintrag")
                                              : QString::number(verweise.size()) + QStringLiteral(" Einträge");
    absaetze.push_back(absatz(Rechenkern::Absatzart::absatz, 0,
                              QStringLiteral("Aus „") + herkunft + QStringLiteral("“, ") + zahl + QLatin1Char('.')));
    for (const QString& v : verweise) absaetze.push_back(absatz(Rechenkern::Absatzart::absatz, 0, v));
    auto bib = bibliothek_;
    const QString id = p->id;
    imHintergrund(
        [bib, id, absaetze] {
            const QString markdown = QString::fromStdString(Rechenkern::markdownAusAbsaetzen(absaetze));
            return bib->legeMaterialAn(id, markdown, QDateTime::currentDateTimeUtc(), std::nullopt).wechsel;
        },
        [this, antwort](std::variant<Blattwechsel, std::exception_ptr> e) {
            if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                meldeFehler(*f);
                if (antwort) antwort(std::nullopt);
                return;
            }
            if (antwort) antwort(std::get<Blattwechsel>(std::move(e)));
        });
}
