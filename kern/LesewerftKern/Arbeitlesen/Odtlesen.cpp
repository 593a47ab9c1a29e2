// The OpenDocument text reader: a package (.odt, .ott) or a flat file
// (.fodt, one XML document). Styles first, then one pass over the body.
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"
#include "LesewerftKern/Arbeitlesen/Tabellenbau.hpp"
#include "LesewerftKern/Arbeitlesen/Wordteile.hpp"

#include "LesewerftKern/Dateien/Sax.hpp"
#include "LesewerftKern/Dateien/Zip.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Grund/Muster.hpp"

#include <QFileInfo>

namespace LesewerftKern {

namespace {

struct OdtStil {
    std::optional<QString> basis;
    QString anzeige;
    std::optional<bool> fett;
    std::optional<bool> kursiv;
    std::optional<double> groesse;
    bool haengend = false;
    std::optional<int> ebene;
    std::optional<bool> hoch;
};

using OdtStiltafel = QHash<QString, OdtStil>;
using OdtListentafel = QHash<QString, std::map<int, bool>>;

struct OdtAbsatzbau {
    std::optional<QString> stil;
    std::optional<int> ebene;
    std::vector<Stueck> stuecke;
    QStringList fussnoten;
    std::vector<std::optional<QString>> bilder;
};

std::optional<int> odtGanzzahl(const std::optional<QString>& t) {
    if (!t) return std::nullopt;
    bool ok = false;
    const int n = t->trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Reads the named styles and list styles of a part into the two tables. A
// flat file is one part; its master pages hold no named paragraph styles.
void liesOdtStile(const std::optional<QByteArray>& xml, OdtStiltafel& stile, OdtListentafel& listen,
                  std::stop_token halt) {
    if (!xml) return;
    std::optional<QString> name, liste;
    OdtStil stil;
    Sax sax;
    sax.anfang = [&](QStringView n, const QXmlStreamAttributes& a) {
        if (n == u"style") {
            name = attribut(a, u"name");
            stil = OdtStil{};
            stil.basis = attribut(a, u"parent-style-name");
            stil.anzeige = attribut(a, u"display-name").value_or(name.value_or(QString()));
            stil.ebene = odtGanzzahl(attribut(a, u"default-outline-level"));
        } else if (n == u"text-properties" && name) {
            if (const auto w = attribut(a, u"font-weight")) {
                bool ok = false;
                const int zahl = w->toInt(&ok);
                stil.fett = *w == u"bold" || (ok && zahl > 599);
            }
            if (const auto s = attribut(a, u"font-style")) stil.kursiv = *s == u"italic" || *s == u"oblique";
            if (const auto g = attribut(a, u"font-size"); g && g->endsWith(QLatin1String("pt"))) {
                bool ok = false;
                const double wert = g->chopped(2).trimmed().toDouble(&ok);
                stil.groesse = ok ? std::optional<double>(wert) : std::nullopt;
            }
            if (const auto p = attribut(a, u"text-position")) {
                const QStringList teile = p->split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (!teile.isEmpty()) {
                    if (teile[0] == u"super") {
                        stil.hoch = true;
                    } else {
                        bool ok = false;
                        const double w = QString(teile[0]).remove(QLatin1Char('%')).toDouble(&ok);
                        stil.hoch = ok && w > 0;
                    }
                }
            }
        } else if (n == u"paragraph-properties" && name) {
            if (const auto e = attribut(a, u"text-indent"); e && e->startsWith(QLatin1Char('-'))) stil.haengend = true;
        } else if (n == u"list-style") {
            liste = attribut(a, u"name");
        } else if ((n == u"list-level-style-bullet" || n == u"list-level-style-number") && liste) {
            if (const auto stufe = odtGanzzahl(attribut(a, u"level")))
                listen[*liste][*stufe - 1] = n == u"list-level-style-bullet";
        }
    };
    sax.ende = [&](QStringView n) {
        if (n == u"style" && name) {
            stile.insert(*name, stil);
            name.reset();
        } else if (n == u"list-style") {
            liste.reset();
        }
    };
    sax.lies(*xml, halt);
}

// The title of a flat file: only the one inside its document properties
// (a picture's title elsewhere in the file is none).
std::optional<QString> odtFlacherTitel(const QByteArray& xml) {
    QString titel;
    int meta = 0;
    bool drin = false;
    Sax sax;
    sax.anfang = [&](QStringView n, const QXmlStreamAttributes&) {
        if (n == u"meta") ++meta;
        drin = meta > 0 && n == u"title";
    };
    sax.ende = [&](QStringView n) {
        drin = false;
        if (n == u"meta" && meta > 0) --meta;
    };
    sax.zeichen = [&](QStringView t) {
        if (drin) titel += t;
    };
    try {
        sax.lies(xml);
    } catch (const Kernfehler&) {
    }
    titel = ohneLeerraumAussen(titel);
    if (titel.isEmpty()) return std::nullopt;
    return titel;
}

bool odtSiehtWieXmlAus(const QByteArray& daten) {
    qsizetype i = daten.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < daten.size() && (daten[i] == ' ' || daten[i] == '\n' || daten[i] == '\r' || daten[i] == '\t')) ++i;
    return i < daten.size() && daten[i] == '<';
}

}  // namespace

Arbeitsdokument liesOdt(const QString& pfad, const Lesefortschritt& fortschritt, std::stop_token halt) {
    const QByteArray daten = arbeitBytes(pfad);
    std::optional<Zip> zip;
    try {
        zip.emplace(daten);
    } catch (const Lesefehler&) {
        // A flat OpenDocument file is one XML document, not a package.
        if (!odtSiehtWieXmlAus(daten)) throw;
    }
    const bool flach = !zip.has_value();
    std::optional<QByteArray> inhalt = flach ? std::optional<QByteArray>(daten) : zip->lies(QStringLiteral("content.xml"));
    if (!inhalt)
        throw Lesefehler(QStringLiteral(
            "In der Datei steht kein Text. Öffne sie in LibreOffice, sichere sie als .odt und versuch es noch einmal."));
    OdtStiltafel stile;
    OdtListentafel listen;
    if (!flach) liesOdtStile(zip->lies(QStringLiteral("styles.xml")), stile, listen, halt);
    liesOdtStile(inhalt, stile, listen, halt);
    const std::optional<QString> eigenschaftstitel =
        flach ? odtFlacherTitel(daten) : liesTitel(zip->lies(QStringLiteral("meta.xml")));
    if (fortschritt) fortschritt(Lesestand(0.2, QStringLiteral("Text lesen")));

    const auto kette = [&](const std::optional<QString>& name) {
        std::vector<const OdtStil*> k;
        std::optional<QString> jetzt = name;
        while (jetzt && k.size() < 12) {
            const auto it = stile.constFind(*jetzt);
            if (it == stile.constEnd()) break;
            k.push_back(&it.value());
            jetzt = it->basis;
        }
        return k;
    };
    const auto rolleTest = [&](const std::optional<QString>& stil, const Muster& muster) {
        for (const OdtStil* s : kette(stil))
            if (muster.ganz(s->anzeige.toLower().replace(QStringLiteral("_20_"), QStringLiteral(" ")))) return true;
        return false;
    };
    static const Muster titelMuster = Muster::fest(QStringLiteral("title|titel|subtitle|untertitel"));
    static const Muster beschriftungMuster =
        Muster::fest(QStringLiteral("caption|beschriftung|illustration|abbildung|table|tabelle"));
    static const Muster zitatMuster = Muster::fest(QStringLiteral("quotations|zitat|quote"));

    int tiefe = 0;
    // A flat file holds its styles, master pages and settings beside the
    // body; only the body is text of the work. A package's content part
    // holds nothing else that would become text.
    int koerper = flach ? 0 : 1;
    std::vector<OdtAbsatzbau> absaetze;
    std::vector<std::optional<QString>> spannen;
    std::vector<std::optional<QString>> listenstapel;
    std::vector<Tabellenbau> tabellen;
    std::optional<QString> note;
    QString notentext;
    bool inZitierung = false;
    int rahmen = 0;
    bool bildGesehen = false;
    std::optional<QString> bildpfad;
    int binaer = 0;
    QByteArray binaerdaten;
    QHash<QString, QByteArray> eingebettet;  // pictures held in a flat file itself
    int verzeichnis = 0, literatur = 0, verzeichnistitel = 0;
    std::vector<Rohabsatz> ergebnis;

    const auto text = [&](const QString& roh) {
        QString t = roh;
        t.remove(QChar(fussnotenmarke));
        if (t.isEmpty()) return;
        if (note) {
            if (!inZitierung) notentext += t;
            return;
        }
        if (absaetze.empty()) return;
        OdtAbsatzbau& a = absaetze.back();
        std::vector<const OdtStil*> k;
        for (auto it = spannen.rbegin(); it != spannen.rend(); ++it)
            if (*it) {
                k = kette(*it);
                break;
            }
        for (const OdtStil* s : kette(a.stil)) k.push_back(s);
        std::optional<bool> fett, kursiv, hoch;
        for (const OdtStil* s : k) {
            if (!fett) fett = s->fett;
            if (!kursiv) kursiv = s->kursiv;
            if (!hoch) hoch = s->hoch;
        }
        if (hoch.value_or(false)) t = hochgestellt(t);
        if (!a.stuecke.empty() && a.stuecke.back().fett == fett.value_or(false) &&
            a.stuecke.back().kursiv == kursiv.value_or(false))
            a.stuecke.back().text += t;
        else
            a.stuecke.push_back(Stueck{t, kursiv.value_or(false), fett.value_or(false)});
    };
    const auto abbildung = [&](const std::optional<QString>& pfadImPaket) {
        Rohabsatz r;
        r.art = Rohabsatz::Art::abbildung(0, std::nullopt);
        if (pfadImPaket) {
            if (eingebettet.contains(*pfadImPaket)) {
                r.bild = eingebettet.value(*pfadImPaket);
            } else if (zip) {
                try {
                    r.bild = zip->lies(*pfadImPaket);
                } catch (const Lesefehler&) {
                }
            }
        }
        return r;
    };
    const auto absatzFertig = [&](OdtAbsatzbau a) {
        QString t;
        for (const Stueck& s : a.stuecke) t += s.text;
        if (!tabellen.empty()) {
            const QString z = ohneLeerraumAussen(t);
            tabellentext(tabellen, z);
            return;
        }
        if (!ohneLeerraumAussen(t).isEmpty()) {
            Rohabsatz r;
            r.stuecke = std::move(a.stuecke);
            r.fussnoten = a.fussnoten;
            const auto k = kette(a.stil);
            if (a.ebene) {
                r.ebene = *a.ebene + 1;
            } else {
                for (const OdtStil* s : k)
                    if (s->ebene) {
                        r.ebene = s->ebene;
                        break;
                    }
            }
            for (const OdtStil* s : k)
                if (s->groesse) {
                    r.groesse = s->groesse;
                    break;
                }
            r.haengend = std::any_of(k.begin(), k.end(), [](const OdtStil* s) { return s->haengend; });
            if (verzeichnistitel > 0) {
                r.ebene = 1;
            } else if (verzeichnis > 0) {
                r.ebene.reset();
                r.rolle = Rolle::verzeichnis;
            } else if (literatur > 0) {
                r.rolle = Rolle::literatur;
            } else if (rolleTest(a.stil, titelMuster)) {
                r.rolle = Rolle::titel;
            } else if (rolleTest(a.stil, beschriftungMuster)) {
                r.rolle = Rolle::beschriftung;
            } else if (!r.ebene && rolleTest(a.stil, zitatMuster)) {
                r.art = Rohabsatz::Art::zitat();
            } else if (!r.ebene && !listenstapel.empty()) {
                const int d = int(listenstapel.size()) - 1;
                std::optional<QString> name;
                for (auto it = listenstapel.rbegin(); it != listenstapel.rend(); ++it)
                    if (*it) {
                        name = *it;
                        break;
                    }
                const auto l = name ? listen.constFind(*name) : listen.constEnd();
                const auto stufe = l != listen.constEnd() ? l->find(d) : std::map<int, bool>::const_iterator{};
                if (l != listen.constEnd() && stufe != l->end() && !stufe->second) {
                    r.art = Rohabsatz::Art::nummeriert(std::min(d, 3));
                    r.listenebene = d;
                } else {
                    r.art = Rohabsatz::Art::aufzaehlung(std::min(d, 3));
                }
            }
            ergebnis.push_back(std::move(r));
        }
        for (const auto& b : a.bilder) ergebnis.push_back(abbildung(b));
    };

    Sax sax;
    sax.anfang = [&](QStringView n, const QXmlStreamAttributes& a) {
        if (tiefe > 0 || n == u"annotation" || n == u"tracked-changes" || (rahmen > 0 && (n == u"title" || n == u"desc"))) {
            ++tiefe;
            return;
        }
        if (n == u"body") ++koerper;
        if (koerper == 0) return;
        if (n == u"p" || n == u"h") {
            if (note) {
                if (!notentext.isEmpty()) notentext += QLatin1Char(' ');
                return;
            }
            OdtAbsatzbau b;
            b.stil = attribut(a, u"style-name");
            if (n == u"h") b.ebene = odtGanzzahl(attribut(a, u"outline-level")).value_or(1) - 1;
            absaetze.push_back(std::move(b));
        } else if (n == u"span") {
            spannen.push_back(attribut(a, u"style-name"));
        } else if (n == u"s") {
            const int c = odtGanzzahl(attribut(a, u"c")).value_or(1);
            text(QString(std::clamp(c, 0, 10000), QLatin1Char(' ')));
        } else if (n == u"tab") {
            text(QStringLiteral("\t"));
        } else if (n == u"line-break") {
            text(QStringLiteral("\n"));
        } else if (n == u"list") {
            auto stil = attribut(a, u"style-name");
            if (!stil && !listenstapel.empty()) stil = listenstapel.back();
            listenstapel.push_back(stil);
        } else if (n == u"note") {
            note = attribut(a, u"id").value_or(QString());
            notentext.clear();
        } else if (n == u"note-citation") {
            inZitierung = true;
        } else if (n == u"table") {
            tabellen.push_back({});
        } else if (n == u"table-row") {
            if (!tabellen.empty()) tabellen.back().zeile.clear();
        } else if (n == u"table-cell") {
            if (!tabellen.empty()) tabellen.back().zelle.clear();
        } else if (n == u"frame") {
            if (rahmen++ == 0) {
                bildGesehen = false;
                bildpfad.reset();
            }
        } else if (n == u"image") {
            if (rahmen >= 1) {
                bildGesehen = true;
                if (!bildpfad) {
                    if (const auto href = attribut(a, u"href")) {
                        const QString letzter = href->section(QLatin1Char('/'), -1);
                        const qsizetype punkt = letzter.lastIndexOf(QLatin1Char('.'));
                        if (punkt >= 0 && istBildendung(letzter.mid(punkt + 1).toLower())) bildpfad = *href;
                    }
                }
            }
        } else if (n == u"binary-data") {
            if (rahmen >= 1 && !bildpfad) {
                ++binaer;
                binaerdaten.clear();
            }
        } else if (n == u"table-of-content" || n == u"illustration-index" || n == u"table-index" ||
                   n == u"alphabetical-index") {
            ++verzeichnis;
        } else if (n == u"bibliography") {
            ++literatur;
        } else if (n == u"index-title") {
            ++verzeichnistitel;
        }
    };
    sax.zeichen = [&](QStringView t) {
        if (tiefe > 0 || koerper == 0) return;
        if (binaer > 0) {
            binaerdaten += t.toLatin1();
            return;
        }
        text(t.toString());
    };
    sax.ende = [&](QStringView n) {
        if (tiefe > 0) {
            --tiefe;
            return;
        }
        if (koerper == 0) return;
        if (n == u"body" && flach) {
            --koerper;
        } else if (n == u"span") {
            if (!spannen.empty()) spannen.pop_back();
        } else if (n == u"list") {
            if (!listenstapel.empty()) listenstapel.pop_back();
        } else if (n == u"note-citation") {
            inZitierung = false;
        } else if (n == u"note") {
            if (!absaetze.empty()) {
                OdtAbsatzbau& a = absaetze.back();
                if (a.stuecke.empty()) a.stuecke.push_back(Stueck{});
                a.stuecke.back().text += QChar(fussnotenmarke);
                a.fussnoten.push_back(ohneLeerraumAussen(notentext));
            }
            note.reset();
        } else if (n == u"binary-data") {
            if (binaer > 0) {
                --binaer;
                const QByteArray bytes = QByteArray::fromBase64(binaerdaten);
                if (!bytes.isEmpty()) {
                    const QString schluessel = QStringLiteral("\u0001%1").arg(eingebettet.size());
                    eingebettet.insert(schluessel, bytes);
                    bildpfad = schluessel;
                }
                binaerdaten.clear();
            }
        } else if (n == u"frame") {
            if (rahmen > 0 && --rahmen == 0 && bildGesehen) {
                if (!absaetze.empty()) absaetze.back().bilder.push_back(bildpfad);
                else ergebnis.push_back(abbildung(bildpfad));
            }
        } else if (n == u"p" || n == u"h") {
            if (!note && !absaetze.empty()) {
                OdtAbsatzbau a = std::move(absaetze.back());
                absaetze.pop_back();
                absatzFertig(std::move(a));
            }
        } else if (n == u"table-cell") {
            zelleFertig(tabellen);
        } else if (n == u"table-row") {
            zeileFertig(tabellen);
        } else if (n == u"table") {
            tabelleFertig(tabellen, ergebnis);
        } else if (n == u"table-of-content" || n == u"illustration-index" || n == u"table-index" ||
                   n == u"alphabetical-index") {
            --verzeichnis;
        } else if (n == u"bibliography") {
            --literatur;
        } else if (n == u"index-title") {
            --verzeichnistitel;
        }
    };
    sax.lies(*inhalt, halt);

    Arbeitsdokument d;
    d.name = QFileInfo(pfad).fileName();
    d.format = Arbeitsformat::odt;
    d.titel = eigenschaftstitel;
    if (!d.titel)
        for (const Rohabsatz& r : ergebnis)
            if (r.rolle == Rolle::titel) {
                d.titel = r.text();
                break;
            }
    d.absaetze = std::move(ergebnis);
    d.quelle = Gliederungsquelle::vorlagen;
    return d;
}

}  // namespace LesewerftKern
