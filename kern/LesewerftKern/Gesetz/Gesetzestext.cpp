#include "LesewerftKern/Gesetz/Gesetzestext.hpp"

#include "LesewerftKern/Dateien/Sax.hpp"
#include "LesewerftKern/Dateien/Zip.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

#include <algorithm>

namespace LesewerftKern {

namespace {

// A declared entry size beyond this is refused before anything is unpacked.
constexpr qint64 groessteGesetzdatei = qint64(64) * 1024 * 1024;

[[noreturn]] void gesetzUnlesbar() { throw Lesefehler(QString::fromUtf8(gesetzLesefehlerSatz)); }

bool istZeilenweiss(QChar c) { return c == u'\n' || c == u'\r' || c == u'\t'; }

// The event handler over the document. Character data is gathered until the
// next element event and only then applied, so that a text the parser hands
// over in pieces (an entity reference splits it) reads exactly as one piece.
class GesetzLeser {
  public:
    Gesetzestext gesetz;

    void anfang(QStringView name) {
        wende();
        stapel_.push_back(name.toString());
        zaehle(name, +1);
        const bool imText = imText_();
        if (name == u"norm") {
            enbez_.clear();
            titel_.clear();
            absaetze_.clear();
        } else if (name == u"P" && imText) {
            if (pTiefe_ == 1) {
                // Only the outermost paragraph element starts a paragraph; one
                // nested in it (in a table cell) is a line of the same one,
                // except as the first thing in its cell.
                absatz_.clear();
                tiefe_ = 0;
                zelleLeer_ = false;
            } else if (!zelleLeer_) {
                zeile(false);
            }
        } else if (name == u"BR" && imText) {
            zeile(false);
        } else if (name == u"DL" && imText) {
            ++tiefe_;
        } else if (name == u"DT" && imText) {
            zeile(true);
        } else if (name == u"row" && imText) {
            zeile(false);
        } else if (name == u"entry" && imText) {
            zelleLeer_ = true;
        } else if (name == u"standangabe") {
            standtyp_.clear();
            standkommentar_.clear();
        }
    }

    void zeichen(QStringView text) {
        if (stapel_.empty()) return;
        offen_.append(text);
    }

    void ende(QStringView name) {
        wende();
        const bool imText = imText_();
        if (name == u"P" && imText) {
            if (pTiefe_ == 1) schliesseAbsatz();
        } else if (name == u"DT" && imText) {
            fuegeAn(QStringLiteral(" "));
        } else if (name == u"DL" && imText) {
            --tiefe_;
        } else if (name == u"entry" && imText) {
            fuegeAn(QStringLiteral(" "));
            zelleLeer_ = false;
        } else if (name == u"standangabe") {
            // The note of the latest amendment ("Stand") is what the field
            // means; a re-promulgation ("Neuf") listed before it does not
            // win. Without any typed "Stand" the first non-empty note counts.
            const QString kommentar = standkommentar_.trimmed();
            if (standtyp_.trimmed() == u"Stand" && !standGetypt_ && !kommentar.isEmpty()) {
                gesetz.stand = kommentar;
                standGetypt_ = true;
            } else if (gesetz.stand.isEmpty()) {
                gesetz.stand = kommentar;
            }
        } else if (name == u"norm") {
            schliesseNorm();
        }
        if (!stapel_.empty()) {
            zaehle(stapel_.back(), -1);
            stapel_.pop_back();
        }
    }

    void schluss() { wende(); }

  private:
    std::vector<QString> stapel_;
    int pTiefe_ = 0, contentTiefe_ = 0, ausgenommen_ = 0, metadatenTiefe_ = 0;
    QString offen_;
    QString enbez_, titel_, absatz_, langue_, datum_, standtyp_, standkommentar_;
    QStringList absaetze_;
    int tiefe_ = 0;
    bool zelleLeer_ = false;
    bool standGetypt_ = false;

    void zaehle(QStringView name, int d) {
        if (name == u"P")
            pTiefe_ += d;
        else if (name == u"Content")
            contentTiefe_ += d;
        else if (name == u"fussnoten" || name == u"Footnotes" || name == u"TOC" || name == u"noindex")
            ausgenommen_ += d;
        else if (name == u"metadaten")
            metadatenTiefe_ += d;
    }

    bool imText_() const { return pTiefe_ > 0 && contentTiefe_ > 0 && ausgenommen_ == 0; }

    // Applies the text gathered since the last element event where it stood.
    void wende() {
        if (offen_.isEmpty()) return;
        const QString text = std::move(offen_);
        offen_.clear();
        if (imText_()) {
            fuegeAn(text);
            return;
        }
        if (metadatenTiefe_ == 0 || stapel_.empty()) return;
        const QString& innen = stapel_.back();
        if (innen == u"jurabk") {
            if (gesetz.abkuerzung.isEmpty()) gesetz.abkuerzung += text;
        } else if (innen == u"enbez") {
            enbez_ += text;
        } else if (innen == u"titel") {
            titel_ += text;
        } else if (innen == u"langue") {
            langue_ += text;
        } else if (innen == u"standkommentar") {
            standkommentar_ += text;
        } else if (innen == u"standtyp") {
            standtyp_ += text;
        } else if (innen == u"ausfertigung-datum") {
            datum_ += text;
        }
    }

    void fuegeAn(const QString& stueck) {
        QString s;
        s.reserve(stueck.size());
        for (qsizetype i = 0; i < stueck.size();) {
            if (istZeilenweiss(stueck[i])) {
                while (i < stueck.size() && istZeilenweiss(stueck[i])) ++i;
                s += u' ';
            } else {
                s += stueck[i++];
            }
        }
        if (absatz_.isEmpty() || absatz_.endsWith(u' ') || absatz_.endsWith(u'\n')) {
            qsizetype k = 0;
            while (k < s.size() && s[k] == u' ') ++k;
            s.remove(0, k);
        }
        if (!s.trimmed().isEmpty()) zelleLeer_ = false;
        absatz_ += s;
        while (absatz_.endsWith(QStringLiteral("  "))) absatz_.chop(1);
    }

    void zeile(bool einzug) {
        while (absatz_.endsWith(u' ')) absatz_.chop(1);
        absatz_ += u'\n';
        if (einzug && tiefe_ > 1) absatz_ += QString((tiefe_ - 1) * 3, u' ');
    }

    void schliesseAbsatz() {
        QStringList zeilen = absatz_.split(u'\n');
        for (QString& z : zeilen) {
            qsizetype n = z.size();
            while (n > 0 && z[n - 1].isSpace()) --n;
            z.truncate(n);
        }
        const QString fertig = zeilen.join(u'\n').trimmed();
        if (!fertig.isEmpty()) absaetze_ << fertig;
        absatz_.clear();
    }

    void schliesseNorm() {
        if (gesetz.titel.isEmpty()) gesetz.titel = langue_.trimmed();
        if (!gesetz.jahr) {
            bool zahl = false;
            const int jahr = datum_.left(4).toInt(&zahl, 10);
            if (zahl && datum_.size() >= 4) gesetz.jahr = jahr;
        }
        const QString bezeichnung = enbez_.trimmed();
        if ((bezeichnung.startsWith(u"§") || bezeichnung.startsWith(u"Art")) && !absaetze_.isEmpty()) {
            Normtext n;
            n.bezeichnung = bezeichnung.simplified();
            n.titel = titel_.trimmed();
            n.absaetze = absaetze_;
            gesetz.normen.push_back(std::move(n));
        }
    }
};

}  // namespace

Gesetzestext gesetzestextAusXml(const QByteArray& xml) {
    GesetzLeser leser;
    Sax sax;
    sax.anfang = [&](QStringView name, const QXmlStreamAttributes&) { leser.anfang(name); };
    sax.ende = [&](QStringView name) { leser.ende(name); };
    sax.zeichen = [&](QStringView text) { leser.zeichen(text); };
    try {
        sax.lies(xml);
    } catch (const Lesefehler&) {
        gesetzUnlesbar();
    }
    leser.schluss();
    return std::move(leser.gesetz);
}

Gesetzestext gesetzestext(const QByteArray& zipDaten) {
    std::optional<Zip> zip;
    try {
        zip.emplace(zipDaten);
    } catch (const Lesefehler&) {
        gesetzUnlesbar();
    }
    QStringList namen = zip->eintraege().keys();
    std::sort(namen.begin(), namen.end());
    const auto name = std::find_if(namen.begin(), namen.end(),
                                   [](const QString& n) { return n.toLower().endsWith(QStringLiteral(".xml")); });
    if (name == namen.end()) gesetzUnlesbar();
    if (zip->eintraege().value(*name).groesse > groessteGesetzdatei) gesetzUnlesbar();
    const std::optional<QByteArray> xml = zip->lies(*name);
    if (!xml) gesetzUnlesbar();
    return gesetzestextAusXml(*xml);
}

}  // namespace LesewerftKern
