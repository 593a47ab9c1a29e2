#include "LesewerftKern/Arbeitlesen/Wordteile.hpp"

#include "LesewerftKern/Dateien/Sax.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Grund/Muster.hpp"

#include <QDateTime>
#include <QDir>
#include <QSet>

#include <optional>

namespace LesewerftKern {

namespace {

std::optional<int> wordteileGanzzahl(const std::optional<QString>& t) {
    if (!t) return std::nullopt;
    bool ok = false;
    const int n = t->trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<double> wordteileHalbpunkte(const std::optional<QString>& t) {
    if (!t) return std::nullopt;
    bool ok = false;
    const double n = t->trimmed().toDouble(&ok);
    return ok ? std::optional<double>(n * 0.5) : std::nullopt;
}

std::optional<QDateTime> wordteileDatum(const std::optional<QString>& t) {
    if (!t || t->isEmpty()) return std::nullopt;
    QDateTime d = QDateTime::fromString(*t, Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(*t, Qt::ISODate);
    // Without a zone the time is not placed; such a date is not read.
    if (!d.isValid() || d.timeSpec() == Qt::LocalTime) return std::nullopt;
    return d.toUTC();
}

}  // namespace

bool istBildendung(const QString& e) {
    static const QSet<QString> endungen = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                           QStringLiteral("gif"), QStringLiteral("tif"), QStringLiteral("tiff"),
                                           QStringLiteral("bmp"), QStringLiteral("heic")};
    return endungen.contains(e);
}

std::vector<const Vorlage*> Vorlagen::kette(const std::optional<QString>& id) const {
    std::vector<const Vorlage*> k;
    std::optional<QString> jetzt = id;
    while (jetzt && k.size() < 12) {
        const auto it = je.constFind(*jetzt);
        if (it == je.constEnd()) break;
        k.push_back(&it.value());
        jetzt = it->basis;
    }
    return k;
}

std::optional<int> Vorlagen::ebene(const std::optional<QString>& id) const {
    const auto k = kette(id);
    for (const Vorlage* v : k) {
        if (!v->ebene) continue;
        if (*v->ebene >= 0 && *v->ebene <= 8) return *v->ebene + 1;
        return std::nullopt;
    }
    static const Muster name = Muster::fest(QStringLiteral(
        "(?:heading|überschrift|berschrift|titre|titolo|título|kop|rubrik|nagłówek|otsikko|overskrift|rubrica)\\s*([1-9])"));
    for (const Vorlage* v : k) {
        const QString klein = v->name.toLower();
        if (const auto f = name.ganz(klein)) return f->gruppe(klein, 1).toInt();
    }
    return std::nullopt;
}

bool Vorlagen::hatName(const std::optional<QString>& id, const Muster& muster) const {
    for (const Vorlage* v : kette(id))
        if (muster.ganz(v->name.toLower())) return true;
    return false;
}

Vorlagen liesVorlagen(const std::optional<QByteArray>& xml, std::stop_token halt) {
    Vorlagen ergebnis;
    if (!xml) return ergebnis;
    std::optional<QString> id;
    Vorlage bau;
    bool grund = false, lauf = false;
    Sax sax;
    sax.anfang = [&](QStringView n, const QXmlStreamAttributes& a) {
        if (n == u"style") {
            id = attribut(a, u"styleId");
            bau = Vorlage{};
        } else if (n == u"rPrDefault") {
            grund = true;
        } else if (n == u"name") {
            bau.name = attribut(a, u"val").value_or(QString());
        } else if (n == u"basedOn") {
            bau.basis = attribut(a, u"val");
        } else if (n == u"outlineLvl") {
            bau.ebene = wordteileGanzzahl(attribut(a, u"val"));
        } else if (n == u"numId") {
            bau.numId = attribut(a, u"val");
        } else if (n == u"ilvl") {
            bau.ilvl = wordteileGanzzahl(attribut(a, u"val"));
        } else if (n == u"rPr") {
            lauf = true;
        } else if (n == u"b" && lauf) {
            bau.fett = schalter(a);
        } else if (n == u"i" && lauf) {
            bau.kursiv = schalter(a);
        } else if (n == u"sz" && (lauf || grund)) {
            const auto g = wordteileHalbpunkte(attribut(a, u"val"));
            if (grund && !id) ergebnis.grundgroesse = g;
            else bau.groesse = g;
        } else if (n == u"ind") {
            if (const auto h = wordteileGanzzahl(attribut(a, u"hanging")); h && *h > 0) bau.haengend = true;
        }
    };
    sax.ende = [&](QStringView n) {
        if (n == u"style") {
            if (id) ergebnis.je.insert(*id, bau);
            id.reset();
        } else if (n == u"rPr") {
            lauf = false;
        } else if (n == u"rPrDefault") {
            grund = false;
        }
    };
    sax.lies(*xml, halt);
    return ergebnis;
}

Nummerierung liesNummerierung(const std::optional<QByteArray>& xml, std::stop_token halt) {
    Nummerierung ergebnis;
    if (!xml) return ergebnis;
    std::optional<QString> abstrakt, num;
    int stufe = 0;
    QHash<QString, std::map<int, bool>> abstrakte;
    QHash<QString, QString> zuAbstrakt;
    Sax sax;
    sax.anfang = [&](QStringView n, const QXmlStreamAttributes& a) {
        if (n == u"abstractNum") {
            abstrakt = attribut(a, u"abstractNumId");
        } else if (n == u"lvl") {
            stufe = wordteileGanzzahl(attribut(a, u"ilvl")).value_or(0);
        } else if (n == u"numFmt" && abstrakt) {
            abstrakte[*abstrakt][stufe] = attribut(a, u"val") == QStringLiteral("bullet");
        } else if (n == u"num") {
            num = attribut(a, u"numId");
        } else if (n == u"abstractNumId" && num && !abstrakt) {
            if (const auto v = attribut(a, u"val")) zuAbstrakt.insert(*num, *v);
            else zuAbstrakt.remove(*num);
        }
    };
    sax.ende = [&](QStringView n) {
        if (n == u"abstractNum") abstrakt.reset();
        else if (n == u"num") num.reset();
    };
    sax.lies(*xml, halt);
    for (auto it = zuAbstrakt.cbegin(); it != zuAbstrakt.cend(); ++it) ergebnis.insert(it.key(), abstrakte.value(it.value()));
    return ergebnis;
}

QHash<QString, QString> liesNoten(const std::optional<QByteArray>& xml, std::stop_token halt) {
    QHash<QString, QString> ergebnis;
    if (!xml) return ergebnis;
    std::optional<QString> id;
    bool ueberspringen = false, inText = false;
    QString text;
    Sax sax;
    sax.anfang = [&](QStringView n, const QXmlStreamAttributes& a) {
        if (n == u"footnote" || n == u"endnote") {
            id = attribut(a, u"id");
            const QString art = attribut(a, u"type").value_or(QString());
            ueberspringen = art == u"separator" || art == u"continuationSeparator" || art == u"continuationNotice";
            text.clear();
        } else if (n == u"t") {
            inText = true;
        } else if (n == u"tab") {
            text += QLatin1Char(' ');
        } else if (n == u"p") {
            if (!text.isEmpty()) text += QLatin1Char(' ');
        }
    };
    sax.zeichen = [&](QStringView t) {
        if (inText) text += t;
    };
    sax.ende = [&](QStringView n) {
        if (n == u"t") {
            inText = false;
        } else if (n == u"footnote" || n == u"endnote") {
            if (id && !ueberspringen) ergebnis.insert(*id, ohneLeerraumAussen(text));
            id.reset();
        }
    };
    sax.lies(*xml, halt);
    return ergebnis;
}

std::optional<QString> liesTitel(const std::optional<QByteArray>& xml) {
    if (!xml) return std::nullopt;
    QString titel;
    bool drin = false;
    Sax sax;
    sax.anfang = [&](QStringView n, const QXmlStreamAttributes&) { drin = n == u"title"; };
    sax.ende = [&](QStringView) { drin = false; };
    sax.zeichen = [&](QStringView t) {
        if (drin) titel += t;
    };
    try {
        sax.lies(*xml);
    } catch (const Kernfehler&) {
        // What was read before the fault stands.
    }
    titel = ohneLeerraumAussen(titel);
    if (titel.isEmpty()) return std::nullopt;
    return titel;
}

QHash<QString, QString> liesBezuege(const std::optional<QByteArray>& xml) {
    QHash<QString, QString> ergebnis;
    if (!xml) return ergebnis;
    Sax sax;
    sax.anfang = [&](QStringView n, const QXmlStreamAttributes& a) {
        if (n != u"Relationship") return;
        if (attribut(a, u"TargetMode") == QStringLiteral("External")) return;
        const auto id = attribut(a, u"Id");
        const auto ziel = attribut(a, u"Target");
        if (!id || !ziel) return;
        const QString letzter = ziel->section(QLatin1Char('/'), -1);
        const qsizetype punkt = letzter.lastIndexOf(QLatin1Char('.'));
        if (punkt < 0 || !istBildendung(letzter.mid(punkt + 1).toLower())) return;
        QString pfad = ziel->startsWith(QLatin1Char('/')) ? ziel->mid(1) : QStringLiteral("word/") + *ziel;
        // "word/../media/x.png" names the member "media/x.png": without this
        // step the picture would not be found in the package.
        pfad = QDir::cleanPath(pfad);
        if (pfad.startsWith(QLatin1String("../")) || pfad == QLatin1String("..")) return;
        ergebnis.insert(*id, pfad);
    };
    try {
        sax.lies(*xml);
    } catch (const Kernfehler&) {
    }
    return ergebnis;
}

QHash<QString, Wordkommentar> liesKommentare(const std::optional<QByteArray>& kommentare,
                                             const std::optional<QByteArray>& erweitert, std::stop_token halt) {
    QHash<QString, Wordkommentar> ergebnis;
    if (!kommentare) return ergebnis;
    struct Eintrag {
        QString id;
        std::optional<QString> paraId;
        Wordkommentar k;
    };
    std::vector<Eintrag> liste;
    std::optional<Eintrag> bau;
    bool inText = false;
    Sax sax;
    sax.anfang = [&](QStringView n, const QXmlStreamAttributes& a) {
        if (n == u"comment") {
            bau = Eintrag{};
            bau->id = attribut(a, u"id").value_or(QString());
            bau->k.autor = attribut(a, u"author").value_or(QString());
            bau->k.datum = wordteileDatum(attribut(a, u"date"));
        } else if (n == u"p" && bau) {
            if (const auto p = attribut(a, u"paraId")) bau->paraId = *p;
            if (!bau->k.text.isEmpty()) bau->k.text += QLatin1Char('\n');
        } else if (n == u"t") {
            inText = true;
        } else if (n == u"tab" && bau) {
            bau->k.text += QLatin1Char(' ');
        }
    };
    sax.zeichen = [&](QStringView t) {
        if (inText && bau) bau->k.text += t;
    };
    sax.ende = [&](QStringView n) {
        if (n == u"t") {
            inText = false;
        } else if (n == u"comment" && bau) {
            bau->k.text = ohneLeerraumAussen(bau->k.text);
            liste.push_back(std::move(*bau));
            bau.reset();
        }
    };
    sax.lies(*kommentare, halt);

    QHash<QString, QString> eltern;
    QSet<QString> erledigt;
    if (erweitert) {
        Sax ex;
        ex.anfang = [&](QStringView n, const QXmlStreamAttributes& a) {
            if (n != u"commentEx") return;
            const auto p = attribut(a, u"paraId");
            if (!p) return;
            if (const auto e = attribut(a, u"paraIdParent")) eltern.insert(*p, *e);
            // Word writes "1"; other writers write "true" or "on", which the
            // on/off rule of Word's other switches reads the same way.
            if (const auto d = attribut(a, u"done")) {
                const QString w = d->trimmed();
                if (!(w.isEmpty() || w == u"0" || w == u"false" || w == u"off" || w == u"none")) erledigt.insert(*p);
            }
        };
        ex.lies(*erweitert, halt);
    }
    for (const Eintrag& e : liste) {
        if (e.paraId && eltern.contains(*e.paraId)) continue;
        Wordkommentar k = e.k;
        k.erledigt = e.paraId && erledigt.contains(*e.paraId);
        if (e.paraId)
            for (const Eintrag& r : liste)
                if (r.paraId && eltern.value(*r.paraId) == *e.paraId && eltern.contains(*r.paraId))
                    k.antworten.push_back({r.k.autor, r.k.datum, r.k.text});
        ergebnis.insert(e.id, std::move(k));
    }
    return ergebnis;
}

qsizetype zahl(const QByteArray& muster, const QByteArray& daten) {
    if (muster.isEmpty()) return 0;
    qsizetype n = 0;
    qsizetype ab = 0;
    for (;;) {
        const qsizetype i = daten.indexOf(muster, ab);
        if (i < 0) break;
        ++n;
        ab = i + muster.size();
    }
    return n;
}

}  // namespace LesewerftKern
