#include "Schreiben/Schreibfeld/Schreibfeld.hpp"

#include "Gestaltung/Farben.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Schreiben/Schreibfeld/Markenbilder.hpp"
#include "Arbeitsplatz/Schreibsteuerung.hpp"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include "LesewerftKern/Belege/Abbildungszeilen.hpp"
#include <cmath>
#include <QQuickItem>
#include <QRegularExpression>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <numeric>

namespace {

constexpr QChar objekt(0xFFFC);
constexpr int veraltet = 0x100;
constexpr int stilmaske = 0xFF;
// Beyond this many lines, a restyle gives faces only to the lines in view.
constexpr int sofortGrenze = 40;
// A sheet longer than this many characters goes into its document in parts:
// first about `ersterTeil` characters (several screens), then the rest.
constexpr int stufenGrenze = 60000;
constexpr int ersterTeil = 16000;
// The parts after it take about this many ms each, and wait while the user
// types (an edit less than `eingabePause` ms ago).
constexpr double teilZeit = 4;
constexpr int eingabePause = 40;
// A tab of a list's indent is one small step, not the usual wide stop.
constexpr double tabstopp = 16;
// Which mark a character carries: its image names only the mark's look,
// which marks that look alike share.
constexpr int markeneigenschaft = QTextFormat::UserProperty + 0x31;

// CR LF, CR, U+2028 and U+2029 become LF.
QString einheitlich(QString t) {
    if (!t.contains(QChar(0x0D)) && !t.contains(QChar(0x2028)) && !t.contains(QChar(0x2029))) return t;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar(0x0D), QChar(0x0A));
    t.replace(QChar(0x2028), QChar(0x0A));
    t.replace(QChar(0x2029), QChar(0x0A));
    return t;
}

enum Farbe : std::uint8_t { keine, leise, blass, tinte };

QColor farbe(Farbe f, bool dunkel) {
    const Farbwahl& wahl = Farbwahl::gemeinsam();
    const Gestaltung::Ton ton = f == leise ? Gestaltung::Ton::leise
                                : f == blass ? Gestaltung::Ton::blass
                                             : Gestaltung::Ton::akzent;
    return Gestaltung::ausWert(Gestaltung::Tonwert::wert(ton, wahl.thema(), wahl.akzentWahl(), dunkel));
}

// The length of a text in UTF-8 as QString::toUtf8 writes it: a surrogate
// pair takes four bytes, a lone surrogate one (Qt writes a "?").
std::size_t utf8Laenge(QStringView t) {
    std::size_t n = 0;
    const qsizetype m = t.size();
    for (qsizetype i = 0; i < m; ++i) {
        const char16_t c = t[i].unicode();
        if (c < 0x80) {
            n += 1;
        } else if (c < 0x800) {
            n += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < m && QChar::isLowSurrogate(t[i + 1].unicode())) {
            n += 4;
            ++i;
        } else if (QChar::isSurrogate(c)) {
            n += 1;
        } else {
            n += 3;
        }
    }
    return n;
}

bool gleicheZeile(const Rechenkern::Zeile& a, const Rechenkern::Zeile& b) {
    return a.von == b.von && a.bis == b.bis && a.art == b.art && a.stufe == b.stufe;
}

// The first character of a line that is no blank or tab (none: 0).
QChar feldErstes(const QString& t, int von, int bis) {
    for (int i = von; i < bis && i < t.size(); ++i)
        if (t[i] != QLatin1Char(' ') && t[i] != QLatin1Char('\t')) return t[i];
    return QChar();
}

bool feldTabellenzeile(const QString& t, const std::vector<Rechenkern::Zeile>& zeilen, std::size_t k) {
    return k < zeilen.size() && feldErstes(t, int(zeilen[k].von), int(zeilen[k].bis)) == QLatin1Char('|');
}

// The rows of the table block around line k: first and last line.
std::pair<std::size_t, std::size_t> feldTabelle(const QString& t, const std::vector<Rechenkern::Zeile>& zeilen,
                                                std::size_t k) {
    std::size_t a = k, e = k;
    while (a > 0 && feldTabellenzeile(t, zeilen, a - 1)) --a;
    while (feldTabellenzeile(t, zeilen, e + 1)) ++e;
    return {a, e};
}

// The cells of a row for lining up: the stretches strictly between two
// unescaped pipes, as offsets into the text.
std::vector<std::pair<int, int>> feldZellen(const QString& t, int von, int bis) {
    std::vector<int> striche;
    for (int i = von; i < bis; ++i) {
        if (t[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (t[i] == QLatin1Char('|')) striche.push_back(i);
    }
    std::vector<std::pair<int, int>> zellen;
    for (std::size_t j = 1; j < striche.size(); ++j) zellen.emplace_back(striche[j - 1] + 1, striche[j]);
    return zellen;
}

// The widest cell of each column of a table block, in whole pixels (the
// header row in its bold face).
std::vector<double> feldSpaltenmasse(const QString& t, const std::vector<Rechenkern::Zeile>& zeilen, std::size_t a,
                                     std::size_t e, const Gestaltung::Schreibsatz& satz) {
    std::vector<double> masse;
    const QFontMetricsF koerper(satz.inhalt), kopf(satz.stark);
    for (std::size_t r = a; r <= e; ++r) {
        const auto zellen = feldZellen(t, int(zeilen[r].von), int(zeilen[r].bis));
        for (std::size_t j = 0; j < zellen.size(); ++j) {
            const QString inhalt = t.mid(zellen[j].first, zellen[j].second - zellen[j].first);
            const double w = inhalt.isEmpty() ? 0 : std::ceil((r == a ? kopf : koerper).horizontalAdvance(inhalt));
            if (masse.size() <= j) masse.resize(j + 1, 0);
            masse[j] = std::max(masse[j], w);
        }
    }
    return masse;
}

// Beyond this width a table is not lined up; its rows stand apart instead.
constexpr double feldTabellenbreite = 560;

}  // namespace

Schreibfeld::Schreibfeld(QObject* eltern)
    : QObject(eltern), stile_(Gestaltung::Schreibsatz::vorgabe()), leser_(LesewerftKern::neuerBlattleser()) {}

Schreibfeld::~Schreibfeld() = default;

void Schreibfeld::lade(QQuickTextDocument* dokument, const QString& blatt, const QString& markdown) {
    if (dokument) lade(dokument->textDocument(), blatt, markdown);
}

void Schreibfeld::lade(QTextDocument* dokument, const QString& blatt, const QString& markdown,
                       const std::optional<std::vector<Markenwerte>>& saetze, const Gestaltung::Schreibsatz& satz) {
    const Rechenkern::Belegtext belegtext = Rechenkern::liesBelege(einheitlich(markdown).toStdString());
    ladeFlaeche(dokument, blatt, QString::fromStdString(belegtext.text), belegtext.belege, saetze, satz);
}

void Schreibfeld::ladeFlaeche(QTextDocument* dokument, const QString& blatt, const QString& flaeche,
                              const std::vector<Rechenkern::Beleg>& belegliste,
                              const std::optional<std::vector<Markenwerte>>& saetze, const Gestaltung::Schreibsatz& satz) {
    if (dokument_) disconnect(dokument_, nullptr, this, nullptr);
    // parts of an earlier sheet still pending are dropped
    ++fuellung_;
    const bool fuellteNoch = rest_ > 0;
    rest_ = 0;
    laengsterTeil_ = 0;
    if (fuellteNoch) emit fuelltGeaendert();
    dokument_ = dokument;
    if (!dokument_) return;
    blatt_ = blatt;
    stile_ = Satzstile(satz);
    bereit_ = false;
    rueck_.clear();
    vor_.clear();
    schrittOffen_ = false;
    stand_ = gemeldet_ = 0;
    leser_ = LesewerftKern::neuerBlattleser();
    dokument_->setUndoRedoEnabled(false);
    Markenbilder::verbinde(*dokument_);
    // Qt Quick's text area builds the scene of the lines in view only when
    // it watches its viewport, which it turns on by itself only when its
    // text property is set to a long text; the field fills the document
    // through cursors, so it turns it on: the first frame then draws (and
    // loads the mark pictures of) the lines in view, not the whole sheet.
    if (auto* bereich = qobject_cast<QQuickItem*>(dokument_->parent())) {
        bereich->setFlag(QQuickItem::ItemObservesViewport, true);
    }
    dokument_->setDefaultFont(stile_.grund().schrift);
    QTextOption option = dokument_->defaultTextOption();
    option.setTabStopDistance(tabstopp);
    dokument_->setDefaultTextOption(option);

    const bool mitSaetzen = saetze && saetze->size() == belegliste.size();
    std::vector<std::shared_ptr<Marke>> marken;
    for (std::size_t i = 0; i < belegliste.size(); ++i) {
        const Markenwerte w = mitSaetzen  ? (*saetze)[i]
                              : vorlaeufig ? werte(vorlaeufig(belegliste[i]))
                                           : Markenwerte{};
        marken.push_back(std::make_shared<Marke>(belegliste[i], w.gesetzt, w.zeichen, w.kurzname,
                                                 stile_.grund().schrift));
    }

    // The editing surface: the text with one U+FFFC per citation; a U+FFFC
    // beyond the citations would show as a bare box and is dropped.
    letzterText_.clear();
    letzterText_.reserve(flaeche.size());
    marken_.clear();
    markenstellen_.clear();
    {
        std::size_t naechste = 0;
        qsizetype ab = 0;
        while (ab <= flaeche.size()) {
            const qsizetype bei = flaeche.indexOf(objekt, ab);
            const qsizetype ende = bei < 0 ? flaeche.size() : bei;
            letzterText_ += QStringView(flaeche).sliced(ab, ende - ab);
            if (bei < 0) break;
            if (naechste < marken.size()) {
                markenstellen_.push_back(int(letzterText_.size()));
                marken_.push_back(marken[naechste++]);
                letzterText_ += objekt;
            }
            ab = bei + 1;
        }
    }
    belege_.clear();
    for (const auto& m : marken_) belege_.push_back(m->beleg());

    QElapsedTimer uhr;
    uhr.start();
    utf8_ = letzterText_.toStdString();
    baum_ = leser_->lies(utf8_);
    leserzeit_ += double(uhr.nsecsElapsed()) / 1e6;
    ++leserlaeufe_;
    merkeKommentare();

    // A long sheet goes into the document in parts: first the lines of the
    // first screens, the rest in later turns of the event loop, each part
    // short (Qt lays out what is inserted at once), so that the sheet is
    // shown and takes keys at once. The reading is of the whole text from
    // the start; the lines not yet in the document wait at its end.
    const int ganz = int(letzterText_.size());
    int erstesEnde = ganz;
    if (ganz > stufenGrenze) {
        erstesEnde = int(letzterText_.indexOf(QChar(0x0A), ersterTeil));
        if (erstesEnde < 0) erstesEnde = ganz;
    }
    rest_ = ganz - erstesEnde;
    eigeneFormate_ = true;
    dokument_->clear();
    // the room above and below the text survives a new content
    setzeRaender(raumOben_, raumUnten_);
    QTextCursor c(dokument_);
    c.beginEditBlock();
    c.setBlockFormat(stile_.grund().block);
    schreibe(c, 0, erstesEnde);
    stileNeueBloecke(0);
    c.endEditBlock();
    eigeneFormate_ = false;
    sichtbar(sichtOben_, sichtHoehe_);

    connect(dokument_, &QTextDocument::contentsChange, this, &Schreibfeld::inhaltGeaendert);
    bereit_ = true;
    emit geladen();
    emit gelesen();
    emit schritteGeaendert();
    if (rest_ > 0) {
        emit fuelltGeaendert();
        planeFuellen(0);
    }
}

// Puts letzterText_[von, bis) at the cursor: plain runs (the first block's
// format is inherited by the blocks that follow) and one image per mark.
void Schreibfeld::schreibe(QTextCursor& c, int von, int bis) {
    auto it = std::lower_bound(markenstellen_.begin(), markenstellen_.end(), von);
    int ab = von;
    for (; it != markenstellen_.end() && *it < bis; ++it) {
        if (*it > ab) c.insertText(letzterText_.mid(ab, *it - ab), QTextCharFormat());
        const std::shared_ptr<Marke>& m = marken_[std::size_t(it - markenstellen_.begin())];
        c.insertText(QString(objekt), m ? bildformat(m) : QTextCharFormat());
        ab = *it + 1;
    }
    if (bis > ab) c.insertText(letzterText_.mid(ab, bis - ab), QTextCharFormat());
}

// The blocks from `erster` on were just put in, inside the caller's edit
// block: each is marked with its style, those that are not body text change
// their format, and headings get their faces (which change their height),
// so the document is laid out once, when the edit block ends.
void Schreibfeld::stileNeueBloecke(int erster) {
    QTextBlock block = dokument_->findBlockByNumber(erster);
    for (std::size_t k = std::size_t(erster); k < baum_.zeilen.size() && block.isValid(); ++k, block = block.next()) {
        const Satzstil& stil = stile_.attribute(baum_.zeilen[k]);
        const QChar erstes = feldErstes(letzterText_, int(baum_.zeilen[k].von), int(baum_.zeilen[k].bis));
        if (erstes == QLatin1Char('!') || erstes == QLatin1Char('|'))
            QTextCursor(block).setBlockFormat(blockformat(k));
        else if (stil.nummer != stile_.grund().nummer)
            QTextCursor(block).setBlockFormat(stil.block);
        block.setUserState(stil.nummer | veraltet);
    }
    laedt_ = true;
    block = dokument_->findBlockByNumber(erster);
    for (std::size_t k = std::size_t(erster); k < baum_.zeilen.size() && block.isValid(); ++k, block = block.next()) {
        if (baum_.zeilen[k].art == Rechenkern::Absatzart::ueberschrift) faerbe(block);
    }
    laedt_ = false;
}

// A line's block format: its style's, and for a figure line the room for
// its picture below it; a table's rows stand close together (half apart
// when the table is too wide to line up), its last row keeps the spacing.
QTextBlockFormat Schreibfeld::blockformat(std::size_t k) const {
    const Rechenkern::Zeile& z = baum_.zeilen[k];
    QTextBlockFormat f = stile_.attribute(z).block;
    const QChar erstes = feldErstes(letzterText_, int(z.von), int(z.bis));
    if (erstes == QLatin1Char('!')) {
        const double raum = abbildungsraum(letzterText_.mid(int(z.von), int(z.bis - z.von)));
        if (raum > 0) f.setBottomMargin(f.bottomMargin() + raum);
    } else if (erstes == QLatin1Char('|') && feldTabellenzeile(letzterText_, baum_.zeilen, k + 1)) {
        const auto [a, e] = feldTabelle(letzterText_, baum_.zeilen, k);
        const auto masse = feldSpaltenmasse(letzterText_, baum_.zeilen, a, e, stile_.satz());
        const double summe = std::accumulate(masse.begin(), masse.end(), 0.0);
        f.setBottomMargin(summe > feldTabellenbreite ? f.bottomMargin() * 0.5 : 0);
    }
    return f;
}

int Schreibfeld::imDokument() const { return int(letzterText_.size()) - rest_; }

void Schreibfeld::planeFuellen(int ms) {
    QPointer<Schreibfeld> selbst(this);
    const int fuellung = fuellung_;
    QTimer::singleShot(ms, this, [selbst, fuellung] {
        if (!selbst || selbst->fuellung_ != fuellung || selbst->rest_ == 0) return;
        // Typing goes first: while keys come, the parts wait.
        if (selbst->eingabe_.isValid() && selbst->eingabe_.elapsed() < eingabePause) {
            selbst->planeFuellen(eingabePause);
            return;
        }
        selbst->fuelleWeiter(selbst->teilgroesse_);
        if (selbst->rest_ > 0) selbst->planeFuellen(0);
    });
}

void Schreibfeld::fuelleFertig() {
    if (rest_ > 0) fuelleWeiter(rest_);
}

// Appends the next lines of the text, about `zeichen` characters, as one
// edit the field makes itself: neither an undo step nor a report. The next
// part's size follows the time this one took.
void Schreibfeld::fuelleWeiter(int zeichen) {
    if (!dokument_ || rest_ <= 0) return;
    QElapsedTimer uhr;
    uhr.start();
    const int ganz = int(letzterText_.size());
    const int von = ganz - rest_;  // the line break before the next line
    int bis = ganz;
    if (von + zeichen < ganz) {
        bis = int(letzterText_.indexOf(QChar(0x0A), von + std::max(1, zeichen)));
        if (bis < 0) bis = ganz;
    }
    // The view's caret and selection stay where they are: at the document's
    // end they would otherwise move with the inserted text.
    auto* bereich = qobject_cast<QQuickItem*>(dokument_->parent());
    int anker = -1, marke = -1;
    if (bereich) {
        const int s0 = bereich->property("selectionStart").toInt();
        const int s1 = bereich->property("selectionEnd").toInt();
        const int p = bereich->property("cursorPosition").toInt();
        if (s1 >= von) {
            anker = p == s0 ? s1 : s0;
            marke = p;
        }
    }
    const int erster = dokument_->blockCount();
    eigeneFormate_ = true;
    QTextCursor c(dokument_);
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    c.insertBlock(stile_.grund().block, QTextCharFormat());
    schreibe(c, von + 1, bis);
    rest_ = ganz - bis;
    stileNeueBloecke(erster);
    c.endEditBlock();
    eigeneFormate_ = false;
    if (marke >= 0) {
        QMetaObject::invokeMethod(bereich, "select", Q_ARG(int, anker), Q_ARG(int, marke));
    }
    sichtbar(sichtOben_, sichtHoehe_);
    const double ms = double(uhr.nsecsElapsed()) / 1e6;
    laengsterTeil_ = std::max(laengsterTeil_, ms);
    // aim at parts of a few ms
    if (ms > 0.1) teilgroesse_ = std::clamp(int(double(bis - von) * teilZeit / ms), 2000, 64000);
    if (rest_ == 0) {
        emit fuelltGeaendert();
        emit gefuellt();
    }
}

QTextImageFormat Schreibfeld::bildformat(const std::shared_ptr<Marke>& m) {
    // Centred as the mark expects, which keeps the line height and the
    // baseline. The size is set, so the layout never needs the picture.
    QTextImageFormat f;
    f.setName(m->bildname(dunkel_, pixelverhaeltnis_));
    f.setProperty(markeneigenschaft, ressource(m));
    f.setWidth(m->breite());
    f.setHeight(m->hoehe());
    f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    f.setFont(stile_.grund().schrift);
    return f;
}

QString Schreibfeld::ressource(const std::shared_ptr<Marke>& m) {
    if (const auto it = ressourcen_.find(m.get()); it != ressourcen_.end()) return it->second;
    const QString name = QString::number(naechsteMarke_++);
    namen_.emplace(name, m);
    ressourcen_.emplace(m.get(), name);
    return name;
}

QString Schreibfeld::textIn(int von, int bis) const {
    if (!dokument_ || bis <= von) return {};
    QTextCursor c(dokument_);
    c.setPosition(von);
    c.setPosition(bis, QTextCursor::KeepAnchor);
    QString t = c.selectedText();
    t.replace(QChar(0x2029), QChar(0x0A));
    return t;
}

void Schreibfeld::inhaltGeaendert(int stelle, int entfernt, int hinzu) {
    if (eigeneFormate_ || !dokument_) return;
    // While the sheet is filled in, its last lines are not yet in the
    // document; edits fall before them.
    const int alteLaenge = imDokument();
    const int neueLaenge = dokument_->characterCount() - 1;
    stelle = std::clamp(stelle, 0, alteLaenge);
    entfernt = std::clamp(entfernt, 0, alteLaenge - stelle);
    hinzu = std::clamp(hinzu, 0, neueLaenge - stelle);
    // The document may report a wider range than changed (formats, whole
    // blocks): the change proper is what differs inside it.
    if (neueLaenge - alteLaenge != hinzu - entfernt) {
        // a report that does not add up: take the whole text
        stelle = 0;
        entfernt = alteLaenge;
        hinzu = neueLaenge;
    }
    QString neu = textIn(stelle, stelle + hinzu);
    QString alt = letzterText_.mid(stelle, entfernt);
    // (a mark's character is never taken as unchanged: the same U+FFFC may
    // carry another mark)
    int vorne = 0;
    while (vorne < alt.size() && vorne < neu.size() && alt[vorne] == neu[vorne] && alt[vorne] != objekt) ++vorne;
    int hinten = 0;
    while (hinten < alt.size() - vorne && hinten < neu.size() - vorne &&
           alt[alt.size() - 1 - hinten] == neu[neu.size() - 1 - hinten] && alt[alt.size() - 1 - hinten] != objekt) {
        ++hinten;
    }
    if (alt.size() == vorne + hinten && neu.size() == vorne + hinten) return;  // formats only
    verarbeite(stelle + vorne, alt.mid(vorne, alt.size() - vorne - hinten), neu.mid(vorne, neu.size() - vorne - hinten));
}

// The kernel reads UTF-8: only the edited part of the text is converted and
// spliced into the kept UTF-8 copy, instead of converting the whole sheet on
// every keystroke. `letzterText_` is still the text before the edit. The
// spliced range is widened so that it never cuts a surrogate pair, old or
// newly joined; the result is the same as converting the whole new text.
void Schreibfeld::erneuereUtf8(int stelle, int entfernt, const QString& neu) {
    const QStringView alt(letzterText_);
    const qsizetype n = alt.size();
    qsizetype a = stelle;
    qsizetype e = stelle + entfernt;
    if (a > 0 && alt[a - 1].isHighSurrogate()) --a;
    if (e < n && alt[e].isLowSurrogate()) ++e;
    const std::size_t mitte = utf8Laenge(alt.sliced(a, e - a));
    std::size_t b0 = 0;
    if (a <= n - e) {
        b0 = utf8Laenge(alt.first(a));
    } else {
        b0 = utf8_.size() - utf8Laenge(alt.sliced(e)) - mitte;
    }
    QString ersatz;
    ersatz.reserve(neu.size() + (e - a) - entfernt);
    ersatz.append(alt.sliced(a, stelle - a)).append(neu).append(alt.sliced(stelle + entfernt, e - stelle - entfernt));
    utf8_.replace(b0, mitte, ersatz.toStdString());
}

std::vector<std::shared_ptr<Marke>> Schreibfeld::markenIn(int von, int bis) const {
    const auto a = std::lower_bound(markenstellen_.begin(), markenstellen_.end(), von);
    const auto b = std::lower_bound(markenstellen_.begin(), markenstellen_.end(), bis);
    return {marken_.begin() + (a - markenstellen_.begin()), marken_.begin() + (b - markenstellen_.begin())};
}

void Schreibfeld::verarbeite(int stelle, const QString& alt, const QString& neu) {
    eingabe_.start();
    const int delta = int(neu.size() - alt.size());
    const auto a = std::lower_bound(markenstellen_.begin(), markenstellen_.end(), stelle) - markenstellen_.begin();
    const auto b = std::lower_bound(markenstellen_.begin(), markenstellen_.end(), stelle + int(alt.size())) -
                   markenstellen_.begin();
    std::vector<std::shared_ptr<Marke>> altMarken(marken_.begin() + a, marken_.begin() + b);

    // The marks of the inserted characters: the ones handed in, else the
    // mark whose image the character carries; a bare U+FFFC has none.
    std::vector<std::shared_ptr<Marke>> neuMarken;
    std::vector<int> neuStellen;
    bool nackt = false;
    std::size_t naechste = 0;
    // The unchanged start of the field's own insertion holds marks of its own.
    if (einsatz_ && stelle > einsatzVon_) naechste = std::size_t(letzterText_.mid(einsatzVon_, stelle - einsatzVon_).count(objekt));
    for (int j = 0; j < neu.size(); ++j) {
        if (neu[j] != objekt) continue;
        std::shared_ptr<Marke> m;
        if (einsatz_) {
            if (naechste < einsatz_->size()) m = (*einsatz_)[naechste++];
        } else {
            QTextCursor c(dokument_);
            c.setPosition(stelle + j + 1);
            const QTextCharFormat f = c.charFormat();
            if (f.isImageFormat()) {
                const auto it = namen_.find(f.stringProperty(markeneigenschaft));
                if (it != namen_.end()) m = it->second;
            }
        }
        nackt = nackt || !m;
        neuMarken.push_back(m);
        neuStellen.push_back(stelle + j);
    }
    marken_.erase(marken_.begin() + a, marken_.begin() + b);
    markenstellen_.erase(markenstellen_.begin() + a, markenstellen_.begin() + b);
    for (auto it = markenstellen_.begin() + a; it != markenstellen_.end(); ++it) *it += delta;
    marken_.insert(marken_.begin() + a, neuMarken.begin(), neuMarken.end());
    markenstellen_.insert(markenstellen_.begin() + a, neuStellen.begin(), neuStellen.end());
    erneuereUtf8(stelle, int(alt.size()), neu);
    letzterText_.replace(stelle, alt.size(), neu);

    QElapsedTimer uhr;
    uhr.start();
    Rechenkern::Blattbaum neuBaum = leser_->lies(utf8_);
    leserzeit_ += double(uhr.nsecsElapsed()) / 1e6;
    ++leserlaeufe_;
    const auto [von, bis] = veraendert(baum_, neuBaum, stelle, int(neu.size()), delta);
    baum_ = std::move(neuBaum);
    merkeKommentare();
    setze(von, bis);
    nachVon_ = stelle;
    nachBis_ = stelle + int(neu.size());

    if (!altMarken.empty() || !neuMarken.empty()) {
        belege_.clear();
        for (const auto& m : marken_) {
            if (m) belege_.push_back(m->beleg());
        }
    }

    if (!imSchritt_) {
        Schritt s;
        s.stelle = stelle;
        s.alt = alt;
        s.neu = neu;
        s.altMarken = std::move(altMarken);
        s.neuMarken = neuMarken;
        s.tippen = !einsatz_ && ((alt.isEmpty() && neu.size() == 1) || (neu.isEmpty() && alt.size() == 1));
        merke(std::move(s));
    }

    if (nackt) {
        // Characters that stand for a citation only come with one: a bare
        // one is taken out again, within the same step.
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (std::size_t i = marken_.size(); i-- > 0;) {
                    if (marken_[i]) continue;
                    const int p = markenstellen_[i];
                    imSchritt_ = true;
                    QTextCursor c(dokument_);
                    c.setPosition(p);
                    c.setPosition(p + 1, QTextCursor::KeepAnchor);
                    c.removeSelectedText();
                    imSchritt_ = false;
                    if (!rueck_.empty()) {
                        Schritt& s = rueck_.back();
                        const int innen = p - s.stelle;
                        if (innen >= 0 && innen < s.neu.size() && s.neu[innen] == objekt) {
                            int k = 0;
                            for (int j = 0; j < innen; ++j) k += s.neu[j] == objekt;
                            s.neu.remove(innen, 1);
                            if (k < int(s.neuMarken.size())) s.neuMarken.erase(s.neuMarken.begin() + k);
                        }
                    }
                }
            },
            Qt::QueuedConnection);
    }

    // Text comes in with one kind of line break: a line separator (Umschalt+
    // Eingabe), a carriage return or a pasted paragraph separator becomes
    // a line feed, within the same step.
    static const QRegularExpression fremdeUmbrueche(QStringLiteral(R"(\r\n|[\r\x{2028}\x{2029}])"));
    if (neu.contains(fremdeUmbrueche)) {
        QPointer<Schreibfeld> selbst(this);
        QMetaObject::invokeMethod(
            this,
            [selbst] {
                if (!selbst || !selbst->dokument_) return;
                Schreibfeld& f = *selbst;
                if (f.fuellt()) f.fuelleFertig();
                QRegularExpressionMatchIterator treffer = fremdeUmbrueche.globalMatch(f.letzterText_);
                std::vector<std::pair<int, int>> stellen;
                while (treffer.hasNext()) {
                    const QRegularExpressionMatch t = treffer.next();
                    stellen.emplace_back(int(t.capturedStart()), int(t.capturedLength()));
                }
                // last first, so that earlier offsets stay; part of the step
                // that brought them in
                for (auto it = stellen.rbegin(); it != stellen.rend(); ++it) {
                    f.imSchritt_ = true;
                    QTextCursor c(f.dokument_);
                    c.setPosition(it->first);
                    c.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
                    c.insertText(QStringLiteral("\n"));
                    f.imSchritt_ = false;
                    if (!f.rueck_.empty()) {
                        Schritt& s = f.rueck_.back();
                        const int innen = it->first - s.stelle;
                        if (innen >= 0 && innen + it->second <= s.neu.size())
                            s.neu.replace(innen, it->second, QStringLiteral("\n"));
                    }
                }
            },
            Qt::QueuedConnection);
    }

    emit gelesen();
    if (!markenrahmen_.isEmpty()) {
        markenrahmen_ = QRectF();
        emit markenrahmenGeaendert();
    }
    if (!bereit_) return;
    ++stand_;
    if (Schreibsteuerung* s = steuerung()) {
        s->belegfeldBearbeitet(this, stelle, int(neu.size()), delta);
        // an "@" typed lets the citing decide whether a citation begins
        if (!einsatz_ && !imSchritt_ && alt.isEmpty() && neu == QLatin1String("@")) s->nachAt(this);
    }
    planeMelden();
}

void Schreibfeld::merke(Schritt s) {
    vor_.clear();
    if (gruppe_) {
        gruppe_->teile.push_back(std::move(s));
        return;
    }
    if (schrittOffen_ && s.tippen && !rueck_.empty() && rueck_.back().tippen) {
        Schritt& l = rueck_.back();
        if (l.alt.isEmpty() && s.alt.isEmpty() && s.stelle == l.stelle + l.neu.size()) {
            l.neu += s.neu;
            l.neuMarken.insert(l.neuMarken.end(), s.neuMarken.begin(), s.neuMarken.end());
            return;
        }
        if (l.neu.isEmpty() && s.neu.isEmpty() && s.stelle + s.alt.size() == l.stelle) {
            l.stelle = s.stelle;
            l.alt.prepend(s.alt);
            l.altMarken.insert(l.altMarken.begin(), s.altMarken.begin(), s.altMarken.end());
            return;
        }
        if (l.neu.isEmpty() && s.neu.isEmpty() && s.stelle == l.stelle) {
            l.alt += s.alt;
            l.altMarken.insert(l.altMarken.end(), s.altMarken.begin(), s.altMarken.end());
            return;
        }
    }
    schrittOffen_ = s.tippen;
    rueck_.push_back(std::move(s));
    emit schritteGeaendert();
}

void Schreibfeld::brichSchritt() { schrittOffen_ = false; }

void Schreibfeld::beginneSchritt(const QString& name) {
    schliesseSchritt();
    schrittOffen_ = false;
    gruppe_ = Schritt{};
    gruppe_->name = name;
}

void Schreibfeld::schliesseSchritt() {
    if (!gruppe_) return;
    Schritt g = std::move(*gruppe_);
    gruppe_.reset();
    schrittOffen_ = false;
    if (g.teile.empty()) return;
    rueck_.push_back(std::move(g));
    emit schritteGeaendert();
}

void Schreibfeld::brichSchrittWennFern(int schreibmarke) {
    if (!schrittOffen_ || rueck_.empty()) return;
    const Schritt& l = rueck_.back();
    if (schreibmarke != l.stelle + int(l.neu.size())) schrittOffen_ = false;
}

void Schreibfeld::fuegeEin(int von, int bis, const QString& text, const std::vector<std::shared_ptr<Marke>>& marken) {
    if (!dokument_) return;
    const std::vector<std::shared_ptr<Marke>> einsatz = marken;
    einsatz_ = &einsatz;
    einsatzVon_ = von;
    QTextCursor c(dokument_);
    c.beginEditBlock();
    c.setPosition(von);
    c.setPosition(bis, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    std::size_t naechste = 0;
    qsizetype ab = 0;
    while (ab <= text.size()) {
        const qsizetype bei = text.indexOf(objekt, ab);
        const qsizetype ende = bei < 0 ? text.size() : bei;
        if (ende > ab) c.insertText(text.mid(ab, ende - ab), QTextCharFormat());
        if (bei < 0) break;
        const std::shared_ptr<Marke> m = naechste < einsatz.size() ? einsatz[naechste++] : nullptr;
        if (m) c.insertText(QString(objekt), bildformat(m));
        ab = bei + 1;
    }
    c.endEditBlock();
    einsatz_ = nullptr;
}

bool Schreibfeld::ersetze(int von, int bis, const QString& text, const std::vector<std::shared_ptr<Marke>>& marken) {
    if (!dokument_ || von < 0 || bis < von || bis > letzterText_.size()) return false;
    if (bis > imDokument()) fuelleFertig();
    // Only as many U+FFFC as there are marks survive.
    QString rein;
    std::vector<std::shared_ptr<Marke>> mit;
    std::size_t naechste = 0;
    for (const QChar z : einheitlich(text)) {
        if (z == objekt) {
            if (naechste >= marken.size() || !marken[naechste]) {
                ++naechste;
                continue;
            }
            mit.push_back(marken[naechste++]);
        }
        rein += z;
    }
    schrittOffen_ = false;
    fuegeEin(von, bis, rein, mit);
    schrittOffen_ = false;
    waehle(von + int(rein.size()), von + int(rein.size()));
    return true;
}

void Schreibfeld::wende(const Rechenkern::Aenderung& a) {
    if (!dokument_ || a.bis < a.von || letzterText_.size() < qsizetype(a.bis)) return;
    if (a.von == a.bis && a.ersatz.empty()) {
        waehle(int(a.auswahlVon), int(a.auswahlBis));
        return;
    }
    const std::vector<std::shared_ptr<Marke>> marken = markenIn(int(a.von), int(a.bis));
    if (!ersetze(int(a.von), int(a.bis), QString::fromStdString(a.ersatz), marken)) return;
    if (a.auswahlVon <= a.auswahlBis && qsizetype(a.auswahlBis) <= letzterText_.size()) {
        if (int(a.auswahlBis) > imDokument()) fuelleFertig();
        waehle(int(a.auswahlVon), int(a.auswahlBis));
    }
}

void Schreibfeld::wendeSchritt(const Schritt& s, bool zurueck) {
    if (!s.teile.empty()) {
        if (zurueck)
            for (auto it = s.teile.rbegin(); it != s.teile.rend(); ++it) wendeSchritt(*it, true);
        else
            for (const Schritt& t : s.teile) wendeSchritt(t, false);
        return;
    }
    const QString& raus = zurueck ? s.neu : s.alt;
    const QString& rein = zurueck ? s.alt : s.neu;
    if (s.stelle + int(raus.size()) > imDokument()) fuelleFertig();
    imSchritt_ = true;
    fuegeEin(s.stelle, s.stelle + int(raus.size()), rein, zurueck ? s.altMarken : s.neuMarken);
    imSchritt_ = false;
    schrittOffen_ = false;
    waehle(s.stelle + int(rein.size()), s.stelle + int(rein.size()));
}

void Schreibfeld::rueckgaengig() {
    schliesseSchritt();
    if (rueck_.empty()) return;
    Schritt s = std::move(rueck_.back());
    rueck_.pop_back();
    wendeSchritt(s, true);
    vor_.push_back(std::move(s));
    emit schritteGeaendert();
}

void Schreibfeld::wiederholen() {
    if (vor_.empty()) return;
    Schritt s = std::move(vor_.back());
    vor_.pop_back();
    wendeSchritt(s, false);
    rueck_.push_back(std::move(s));
    emit schritteGeaendert();
}

std::pair<int, int> Schreibfeld::veraendert(const Rechenkern::Blattbaum& alt, const Rechenkern::Blattbaum& neu, int l,
                                           int laenge, int delta) {
    const long e = l + laenge;
    const long e0 = e - delta;
    const auto abbild = [&](long p) -> long { return p <= l ? p : (p < e0 ? e : p + delta); };
    long erst = l;
    long letzt = e;

    const auto lauf = [&](const auto& a, const auto& n, auto gleich, auto weite) {
        const std::size_t m = std::min(a.size(), n.size());
        std::size_t f = 0;
        while (f < m && long(a[f].bis) <= l && gleich(a[f], n[f])) ++f;
        std::size_t c = 0;
        while (c < m - f) {
            const auto& x = a[a.size() - 1 - c];
            const auto& y = n[n.size() - 1 - c];
            if (long(x.von) < e0 || long(y.von) < e || long(x.von) + delta != long(y.von) ||
                long(x.bis) + delta != long(y.bis) || !weite(x, y)) {
                break;
            }
            ++c;
        }
        for (std::size_t k = f; k < a.size() - c; ++k) {
            erst = std::min(erst, abbild(long(a[k].von)));
            letzt = std::max(letzt, abbild(long(a[k].bis)));
        }
        for (std::size_t k = f; k < n.size() - c; ++k) {
            erst = std::min(erst, long(n[k].von));
            letzt = std::max(letzt, long(n[k].bis));
        }
    };
    lauf(alt.zeilen, neu.zeilen, gleicheZeile,
         [](const Rechenkern::Zeile& x, const Rechenkern::Zeile& y) { return x.art == y.art && x.stufe == y.stufe; });
    lauf(
        alt.bereiche, neu.bereiche,
        [](const Rechenkern::Bereich& x, const Rechenkern::Bereich& y) {
            return x.art == y.art && x.von == y.von && x.bis == y.bis;
        },
        [](const Rechenkern::Bereich& x, const Rechenkern::Bereich& y) { return x.art == y.art; });
    return {int(erst), int(std::max(erst, letzt))};
}

void Schreibfeld::setze(int von, int bis) {
    if (!dokument_ || baum_.zeilen.empty()) return;
    const auto& zeilen = baum_.zeilen;
    const auto erste = std::lower_bound(zeilen.begin(), zeilen.end(), von,
                                        [](const Rechenkern::Zeile& z, int p) { return int(z.bis) < p; });
    if (erste == zeilen.end()) return;
    std::size_t k = std::size_t(erste - zeilen.begin());
    std::size_t ende = k;
    while (ende < zeilen.size() && int(zeilen[ende].von) <= bis) ++ende;
    // a table is restyled as a whole (one cell lines up all rows, a new row
    // changes the role of the one above)
    while (k > 0 && feldTabellenzeile(letzterText_, zeilen, k - 1)) --k;
    while (ende < zeilen.size() && feldTabellenzeile(letzterText_, zeilen, ende)) ++ende;
    const bool viele = ende - k > std::size_t(sofortGrenze);
    QTextBlock block = dokument_->findBlockByNumber(int(k));
    for (; k < ende && block.isValid(); ++k, block = block.next()) {
        const Satzstil& stil = stile_.attribute(zeilen[k]);
        const int zustand = block.userState();
        const QChar erstes = feldErstes(letzterText_, int(zeilen[k].von), int(zeilen[k].bis));
        const bool einschub = erstes == QLatin1Char('!') || erstes == QLatin1Char('|');
        // a figure's room and a row's spacing change only with their role
        const QTextBlockFormat soll = einschub ? blockformat(k) : stil.block;
        if (zustand < 0 || (zustand & stilmaske) != stil.nummer ||
            block.blockFormat().bottomMargin() != soll.bottomMargin()) {
            eigeneFormate_ = true;
            QTextCursor(block).setBlockFormat(soll);
            eigeneFormate_ = false;
        }
        block.setUserState(stil.nummer | veraltet);
        if (!viele || zeilen[k].art == Rechenkern::Absatzart::ueberschrift || nahe(block)) faerbe(block);
    }
}

bool Schreibfeld::nahe(const QTextBlock& block) const {
    const QRectF r = dokument_->documentLayout()->blockBoundingRect(block);
    return r.bottom() >= sichtOben_ - sichtHoehe_ && r.top() <= sichtOben_ + 2 * sichtHoehe_;
}

void Schreibfeld::faerbe(const QTextBlock& block) {
    const int k = block.blockNumber();
    if (k < 0 || std::size_t(k) >= baum_.zeilen.size()) return;
    const Rechenkern::Zeile& zeile = baum_.zeilen[std::size_t(k)];
    const int lv = int(zeile.von);
    const int n = int(zeile.bis) - lv;
    const bool ueberschrift = zeile.art == Rechenkern::Absatzart::ueberschrift;
    const QFont basis = stile_.attribute(zeile).schrift;

    std::vector<std::uint8_t> kursiv(std::size_t(std::max(n, 0)), 0), fett(kursiv.size(), 0);
    std::vector<Farbe> farben(kursiv.size(), keine);
    const auto ueber = [&](const Rechenkern::Bereich& b, auto&& tu) {
        const int a = std::max(0, int(b.von) - lv);
        const int e = std::min(n, int(b.bis) - lv);
        for (int i = a; i < e; ++i) tu(std::size_t(i));
    };
    // The ranges of the line, and comments that began on an earlier line.
    const auto& bereiche = baum_.bereiche;
    const auto erstes = std::lower_bound(bereiche.begin(), bereiche.end(), lv,
                                         [](const Rechenkern::Bereich& b, int p) { return int(b.von) < p; });
    std::vector<const Rechenkern::Bereich*> genommen;
    for (const Rechenkern::Bereich* kom : kommentareVor(lv)) genommen.push_back(kom);
    for (auto it = erstes; it != bereiche.end() && int(it->von) < int(zeile.bis) + 1; ++it) genommen.push_back(&*it);

    for (const auto* b : genommen) {
        if (b->art == Rechenkern::Bereichsart::kursiv) ueber(*b, [&](std::size_t i) { kursiv[i] = 1; });
        if (b->art == Rechenkern::Bereichsart::fett) ueber(*b, [&](std::size_t i) { fett[i] = 1; });
    }
    for (const auto art : {Rechenkern::Bereichsart::fussnote, Rechenkern::Bereichsart::zeichen,
                           Rechenkern::Bereichsart::kommentar, Rechenkern::Bereichsart::marke}) {
        for (const auto* b : genommen) {
            if (b->art != art) continue;
            Farbe f = leise;
            if (art == Rechenkern::Bereichsart::zeichen && ueberschrift && int(b->von) == lv) f = blass;
            if (art == Rechenkern::Bereichsart::kommentar) f = blass;
            if (art == Rechenkern::Bereichsart::marke) f = tinte;
            ueber(*b, [&](std::size_t i) { farben[i] = f; });
        }
    }

    QList<QTextLayout::FormatRange> formate;
    const QString& t = letzterText_;
    // Figures and tables: a figure line pale but its caption; a table's
    // pipes and separator row pale, its header bold, its cells padded to
    // their column's width on their last character.
    std::vector<double> abstand(kursiv.size(), 0);
    const QChar zeichen0 = feldErstes(t, lv, lv + n);
    if (zeichen0 == QLatin1Char('!')) {
        if (const auto a = LesewerftKern::abbildungszeile(t.mid(lv, n))) {
            for (int i = 0; i < n; ++i)
                if (i < a->beschriftung.von || i >= a->beschriftung.bis) farben[std::size_t(i)] = blass;
        }
    } else if (zeichen0 == QLatin1Char('|')) {
        const auto [a, e] = feldTabelle(t, baum_.zeilen, std::size_t(k));
        if (LesewerftKern::istTrennzeile(t.mid(lv, n))) std::fill(farben.begin(), farben.end(), blass);
        if (std::size_t(k) == a) std::fill(fett.begin(), fett.end(), 1);
        for (int i = 0; i < n; ++i) {
            if (t[lv + i] == QLatin1Char('\\')) {
                ++i;
                continue;
            }
            if (t[lv + i] == QLatin1Char('|')) farben[std::size_t(i)] = blass;
        }
        const auto masse = feldSpaltenmasse(t, baum_.zeilen, a, e, stile_.satz());
        if (std::accumulate(masse.begin(), masse.end(), 0.0) <= feldTabellenbreite) {
            const QFontMetricsF mass(std::size_t(k) == a ? stile_.satz().stark : stile_.satz().inhalt);
            const auto zellen = feldZellen(t, lv, lv + n);
            for (std::size_t j = 0; j < zellen.size() && j < masse.size(); ++j) {
                const auto [von, bis] = zellen[j];
                // the cell's own width unrounded, so that every cell ends
                // exactly on its column's (whole-pixel) width
                const double w = bis > von ? mass.horizontalAdvance(t.mid(von, bis - von)) : 0;
                // an empty cell pads its opening pipe
                const int ziel = bis > von ? bis - 1 : von - 1;
                if (masse[j] > w && ziel >= lv) abstand[std::size_t(ziel - lv)] = masse[j] - w;
            }
        }
    }
    int i = 0;
    while (i < n) {
        const bool istMarke = t[lv + i] == objekt;
        const std::uint8_t ki = kursiv[std::size_t(i)], fe = fett[std::size_t(i)];
        const Farbe fa = farben[std::size_t(i)];
        const double ab = abstand[std::size_t(i)];
        int j = i + 1;
        while (j < n && kursiv[std::size_t(j)] == ki && fett[std::size_t(j)] == fe && farben[std::size_t(j)] == fa &&
               abstand[std::size_t(j)] == ab && (t[lv + j] == objekt) == istMarke) {
            ++j;
        }
        QTextCharFormat f;
        bool etwas = false;
        // A mark keeps the body font of its image, which holds it on the baseline.
        if (!istMarke && (ueberschrift || ki || fe)) {
            f.setFont(stile_.gesetzt(basis, ki, fe), QTextCharFormat::FontPropertiesAll);
            etwas = true;
        }
        if (fa != keine && !istMarke) {
            f.setForeground(farbe(fa, dunkel_));
            etwas = true;
        }
        if (ab > 0 && !istMarke) {
            if (!f.hasProperty(QTextFormat::FontFamilies)) f.setFont(basis, QTextCharFormat::FontPropertiesAll);
            f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            f.setFontLetterSpacing(ab);
            etwas = true;
        }
        if (etwas) formate.append({i, j - i, f});
        i = j;
    }
    QTextLayout* layout = block.layout();
    if (!(layout->formats() == formate)) {
        layout->setFormats(formate);
        // While a sheet is loaded, the whole document is laid out once at
        // the end of its edit block; marking a block dirty would lay out
        // everything before it at once.
        if (!laedt_) {
            eigeneFormate_ = true;
            dokument_->markContentsDirty(block.position(), block.length());
            eigeneFormate_ = false;
        }
    }
    const_cast<QTextBlock&>(block).setUserState(block.userState() & ~veraltet);
}

std::vector<const Rechenkern::Bereich*> Schreibfeld::kommentareVor(int stelle) const {
    std::vector<const Rechenkern::Bereich*> gefunden;
    for (const std::size_t i : kommentare_) {
        const Rechenkern::Bereich& b = baum_.bereiche[i];
        if (int(b.von) >= stelle) break;
        if (int(b.bis) > stelle) gefunden.push_back(&b);
    }
    return gefunden;
}

void Schreibfeld::merkeKommentare() {
    kommentare_.clear();
    for (std::size_t i = 0; i < baum_.bereiche.size(); ++i) {
        if (baum_.bereiche[i].art == Rechenkern::Bereichsart::kommentar) kommentare_.push_back(i);
    }
}

void Schreibfeld::sichtbar(double oben, double hoehe) {
    sichtOben_ = oben;
    sichtHoehe_ = std::max(1.0, hoehe);
    if (!dokument_) return;
    auto* layout = dokument_->documentLayout();
    layout->documentSize();  // a layout still in progress is finished first
    // The first block that reaches one view above: by bisection over the
    // blocks (the layout's hit test is unreliable before it has laid out all).
    const double ab = oben - hoehe;
    int lo = 0, hi = dokument_->blockCount() - 1;
    while (lo < hi) {
        const int mitte = (lo + hi) / 2;
        if (layout->blockBoundingRect(dokument_->findBlockByNumber(mitte)).bottom() < ab) lo = mitte + 1;
        else hi = mitte;
    }
    for (QTextBlock b = dokument_->findBlockByNumber(lo); b.isValid(); b = b.next()) {
        const QRectF r = layout->blockBoundingRect(b);
        if (r.top() > oben + 2 * hoehe) break;
        if (b.userState() < 0 || (b.userState() & veraltet)) faerbe(b);
    }
}

int Schreibfeld::veralteteBloecke() const {
    int n = 0;
    if (!dokument_) return 0;
    for (QTextBlock b = dokument_->begin(); b.isValid(); b = b.next()) n += (b.userState() < 0 || (b.userState() & veraltet)) ? 1 : 0;
    return n;
}

void Schreibfeld::waehle(int von, int bis) {
    auswahl_ = {von, std::max(0, bis - von)};
    if (beiAuswahl) beiAuswahl(von, bis);
    emit auswaehlen(von, bis);
}

void Schreibfeld::planeMelden() {
    if (meldenGeplant_) return;
    meldenGeplant_ = true;
    QPointer<Schreibfeld> selbst(this);
    QMetaObject::invokeMethod(
        this,
        [selbst] {
            if (!selbst) return;
            selbst->meldenGeplant_ = false;
            selbst->faerbeNach();
            selbst->melde();
        },
        Qt::QueuedConnection);
}

// The text area's input method handling replaces the formats of the block
// it composes in, after the field has set them: the edited blocks get
// theirs back on the next turn (nothing happens when they are intact).
void Schreibfeld::faerbeNach() {
    if (!dokument_ || nachVon_ < 0) return;
    const QTextBlock ende = dokument_->findBlock(std::min(nachBis_, imDokument()));
    for (QTextBlock b = dokument_->findBlock(std::min(nachVon_, imDokument())); b.isValid(); b = b.next()) {
        if (b.userState() >= 0 && !(b.userState() & veraltet)) faerbe(b);
        if (b == ende) break;
    }
    nachVon_ = -1;
}

void Schreibfeld::melde() {
    if (gemeldet_ >= stand_ || setzt_) return;
    gemeldet_ = stand_;
    if (beiAenderung) beiAenderung(blatt_, letzterText_, baum_, belege_);
    emit geaendert(blatt_);
}

void Schreibfeld::vergessen() {
    gemeldet_ = stand_;
    beiAenderung = nullptr;
    beiAuswahl = nullptr;
    beiTeilen = nullptr;
    beiEscape = nullptr;
    losgeloest_ = true;
    gruppe_.reset();
    rueck_.clear();
    vor_.clear();
    emit schritteGeaendert();
}

void Schreibfeld::setzeSetzt(bool s) {
    if (setzt_ == s) return;
    setzt_ = s;
    emit setztGeaendert();
    if (!setzt_ && gemeldet_ < stand_) planeMelden();
    if (!setzt_) QMetaObject::invokeMethod(this, &Schreibfeld::faerbeNach, Qt::QueuedConnection);
}

void Schreibfeld::setzeDunkel(bool d) {
    if (dunkel_ == d) return;
    dunkel_ = d;
    neuGezeichnet();
}

void Schreibfeld::setzePixelverhaeltnis(double v) {
    if (v <= 0 || v == pixelverhaeltnis_) return;
    pixelverhaeltnis_ = v;
    neuGezeichnet();
}

void Schreibfeld::neuGezeichnet() {
    emit dunkelGeaendert();
    if (!dokument_) return;
    // Every mark takes the name of its picture in the new colours and ratio
    // (the size stays); pictures are drawn as the marks come into view.
    eigeneFormate_ = true;
    QTextCursor c(dokument_);
    c.beginEditBlock();
    // (marks not yet in the document take the new name when they go in)
    for (std::size_t i = 0; i < marken_.size() && markenstellen_[i] < imDokument(); ++i) {
        if (!marken_[i]) continue;
        c.setPosition(markenstellen_[i]);
        c.setPosition(markenstellen_[i] + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(bildformat(marken_[i]));
    }
    c.endEditBlock();
    eigeneFormate_ = false;
    for (QTextBlock b = dokument_->begin(); b.isValid(); b = b.next()) b.setUserState(b.userState() | veraltet);
    sichtbar(sichtOben_, sichtHoehe_);
}

void Schreibfeld::setzeMarken(const std::vector<Markenwerte>& saetze) {
    if (!dokument_ || saetze.size() != belege_.size() || saetze.size() != marken_.size()) return;
    bool geaendert = false;
    for (std::size_t i = 0; i < marken_.size(); ++i) {
        const std::shared_ptr<Marke>& alt = marken_[i];
        if (!alt || alt->gleichAussehend(saetze[i])) continue;
        auto neu = std::make_shared<Marke>(alt->beleg(), saetze[i].gesetzt, saetze[i].zeichen, saetze[i].kurzname,
                                           alt->schrift());
        if (markenstellen_[i] >= imDokument()) {
            marken_[i] = std::move(neu);  // takes its look when it goes in
            continue;
        }
        const QTextImageFormat f = bildformat(neu);
        QTextCursor c(dokument_);
        if (!geaendert) c.beginEditBlock();
        c.setPosition(markenstellen_[i]);
        c.setPosition(markenstellen_[i] + 1, QTextCursor::KeepAnchor);
        eigeneFormate_ = true;
        c.setCharFormat(f);
        eigeneFormate_ = false;
        if (!geaendert) c.endEditBlock();
        marken_[i] = std::move(neu);
        geaendert = true;
    }
}

std::shared_ptr<Marke> Schreibfeld::marke(int an) const {
    const auto it = std::lower_bound(markenstellen_.begin(), markenstellen_.end(), an);
    if (it == markenstellen_.end() || *it != an) return nullptr;
    return marken_[std::size_t(it - markenstellen_.begin())];
}

QRectF Schreibfeld::rahmen(int an) const {
    if (!dokument_ || an < 0 || an >= imDokument()) return {};
    const QTextBlock b = dokument_->findBlock(an);
    const QTextLayout* layout = b.layout();
    const int innen = an - b.position();
    const QTextLine zeile = layout->lineForTextPosition(innen);
    if (!zeile.isValid()) return {};
    const QPointF ursprung = layout->position();
    const double x0 = zeile.cursorToX(innen);
    const double x1 = zeile.cursorToX(innen + 1);
    return {ursprung.x() + std::min(x0, x1), ursprung.y() + zeile.y(), std::abs(x1 - x0), zeile.height()};
}

int Schreibfeld::markeUnter(QPointF punkt) const {
    if (!dokument_) return -1;
    const int p = dokument_->documentLayout()->hitTest(punkt, Qt::FuzzyHit);
    for (const int stelle : {p - 1, p}) {
        if (stelle < 0 || !marke(stelle)) continue;
        if (rahmen(stelle).contains(punkt)) return stelle;
    }
    return -1;
}

std::optional<Rechenkern::Zeile> Schreibfeld::zeile(int an) const {
    const auto it = std::lower_bound(baum_.zeilen.begin(), baum_.zeilen.end(), an,
                                     [](const Rechenkern::Zeile& z, int p) { return int(z.bis) < p; });
    if (it == baum_.zeilen.end() || int(it->von) > an) return std::nullopt;
    return *it;
}

// ---- What the writing desk asks of a field

namespace {

// The desk makes its fields through this maker: a field with a document of
// its own, until a view takes it into its text area.
const bool schreibfeldMacherGesetzt = [] {
    Feldzugang::macher() = [](const Feldzugang::Anfang& a) -> Feldzugang* {
        auto* feld = new Schreibfeld;
        auto* dokument = new QTextDocument(feld);
        feld->vorlaeufig = a.vorlaeufig;
        feld->setzeSprache(a.sprache);
        feld->setzeName(a.name);
        std::optional<std::vector<Markenwerte>> saetze;
        if (a.markensatz) {
            saetze.emplace();
            for (const LesewerftKern::Markensatz& m : *a.markensatz) saetze->push_back(Schreibfeld::werte(m));
        }
        if (a.markdown)
            feld->lade(dokument, a.blatt, *a.markdown, saetze, a.satz);
        else
            feld->ladeFlaeche(dokument, a.blatt, a.text, a.belege, saetze, a.satz);
        return feld;
    };
    return true;
}();

}  // namespace

Markenwerte Schreibfeld::werte(const LesewerftKern::Markensatz& satz) {
    Markenwerte w;
    w.gesetzt = satz.gesetzt;
    if (satz.zeichen) w.zeichen = Markenzeichen(int(*satz.zeichen));
    w.kurzname = satz.kurzname;
    w.verweis = satz.verweis;
    return w;
}

void Schreibfeld::haenge(QQuickTextDocument* dokument) {
    if (!dokument || dokument->textDocument() == dokument_) return;
    melde();
    std::vector<Markenwerte> saetze;
    for (const auto& m : marken_) {
        Markenwerte w;
        if (m) {
            w.gesetzt = m->gesetzt();
            w.zeichen = m->zeichen();
            w.kurzname = m->kurzname();
        }
        saetze.push_back(std::move(w));
    }
    const QString text = letzterText_;
    const std::vector<Rechenkern::Beleg> belege = belege_;
    QTextDocument* alt = dokument_;
    ladeFlaeche(dokument->textDocument(), blatt_, text, belege, saetze, stile_.satz());
    if (alt && alt->parent() == this) alt->deleteLater();
}

void Schreibfeld::beendeEingabe() {
    if (!setzt_) return;
    emit eingabeBeenden();
    setzeSetzt(false);
}

void Schreibfeld::setzeName(const QString& name) {
    if (name_ == name) return;
    name_ = name;
    emit nameGeaendert();
}

void Schreibfeld::setzeBearbeitbar(bool ja) {
    if (bearbeitbar_ == ja) return;
    bearbeitbar_ = ja;
    emit bearbeitbarGeaendert();
}

void Schreibfeld::setzeKopfraum(double k) {
    if (kopfraum_ == k) return;
    kopfraum_ = k;
    emit kopfraumGeaendert();
}

void Schreibfeld::setzeMarken(const std::vector<LesewerftKern::Markensatz>& saetze) {
    std::vector<Markenwerte> w;
    w.reserve(saetze.size());
    for (const auto& m : saetze) w.push_back(werte(m));
    setzeMarken(w);
}

std::vector<Feldzugang::Markenort> Schreibfeld::marken(int von, int bis) const {
    std::vector<Markenort> ergebnis;
    for (std::size_t i = 0; i < markenstellen_.size(); ++i)
        if (markenstellen_[i] >= von && markenstellen_[i] < bis && marken_[i])
            ergebnis.push_back(Markenort{markenstellen_[i], marken_[i]->beleg()});
    return ergebnis;
}

void Schreibfeld::markiere(int von, int laenge) { waehle(von, von + std::max(0, laenge)); }

void Schreibfeld::meldeAuswahl(int von, int bis) {
    auswahl_ = {std::min(von, bis), std::abs(bis - von)};
    nachAuswahl();
    if (beiAuswahl) beiAuswahl(auswahl_.first, auswahl_.first + auswahl_.second);
}

void Schreibfeld::meldeRollstand(double y) { rollstand_ = y; }

QQuickItem* Schreibfeld::textqobjekt() const {
    return dokument_ ? qobject_cast<QQuickItem*>(dokument_->parent()) : nullptr;
}

bool Schreibfeld::imFenster() const {
    const QQuickItem* t = textqobjekt();
    return t && t->window();
}

namespace {

QQuickItem* schreibfeldFlickbar(QQuickItem* t) {
    for (QQuickItem* p = t ? t->parentItem() : nullptr; p; p = p->parentItem())
        if (p->inherits("QQuickFlickable")) return p;
    return nullptr;
}

}  // namespace

double Schreibfeld::genauerRollstand() const {
    if (QQuickItem* f = schreibfeldFlickbar(textqobjekt())) return f->property("contentY").toDouble();
    return rollstand_;
}

void Schreibfeld::rolleZu(int von, int laenge, bool mittig) {
    Q_UNUSED(laenge);
    QQuickItem* t = textqobjekt();
    QQuickItem* f = schreibfeldFlickbar(t);
    if (!t || !f) return;
    auto* inhalt = f->property("contentItem").value<QQuickItem*>();
    if (!inhalt) return;
    QRectF r;
    if (!QMetaObject::invokeMethod(t, "positionToRectangle", Q_RETURN_ARG(QRectF, r), Q_ARG(int, von))) return;
    if (!r.isValid() && r.height() <= 0) return;
    r = t->mapRectToItem(inhalt, r);
    const double sichtH = f->height();
    // the flickable learns the document's height a turn later than the
    // document knows it (a sheet that just finished filling)
    const double textOben = t->mapToItem(inhalt, QPointF(0, t->property("topPadding").toDouble())).y();
    const double textHoehe = textOben + dokument_->documentLayout()->documentSize().height() +
                             t->property("bottomPadding").toDouble();
    const double hoechstens =
        std::max(0.0, std::max(f->property("contentHeight").toDouble(), textHoehe) - sichtH);
    double y = f->property("contentY").toDouble();
    // into view the ordinary way first
    if (r.top() < y) y = r.top();
    if (r.bottom() > y + sichtH) y = r.bottom() - sichtH;
    if (mittig) {
        const double reserve = kopfraum_ + 48;
        const double alt = y;
        // the text area brings a selection into view by aligning it with
        // its top padding, which is as deep as the reserve: a range on that
        // line still counts as lying in the reserve
        const bool bequem = r.top() > alt + reserve && !(r.bottom() > alt + 0.8 * sichtH);
        y = bequem ? alt : r.center().y() - std::max(sichtH / 3, kopfraum_ + 72);
    }
    f->setProperty("contentY", std::clamp(y, 0.0, hoechstens));
    rollstand_ = f->property("contentY").toDouble();
}
