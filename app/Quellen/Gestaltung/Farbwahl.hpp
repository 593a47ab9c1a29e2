// The one application-wide colour choice: theme and accent from the settings,
// the appearance (light or dark) of the windows, and every colour role and
// token resolved for it. QML reads the roles as properties, for example
// `Farbwahl.karte`, `Farbwahl.akzent`, `Farbwahl.stufeLeise`, and the tokens
// through `Farbmarken`.
#pragma once

#include "Gestaltung/Farben.hpp"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QDBusVariant>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace Gestaltung {

// What the desktop says about light or dark and about reduced motion: the
// freedesktop portal where a session bus answers, the palette otherwise.
class Systemerscheinung : public QObject {
    Q_OBJECT
public:
    explicit Systemerscheinung(QObject* eltern = nullptr);
    bool dunkel() const;
    bool ruhig() const { return ruhig_; }
    // The portal's colour-scheme: 1 prefers dark, 2 prefers light, 0 none.
    void setzePortalwert(int farbschema);
    void setzeRuhig(bool ruhig);

signals:
    void geaendert();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private slots:
    void portalEinstellung(const QString& bereich, const QString& schluessel, const QDBusVariant& wert);

private:
    void fragePortal();
    int portalwert_ = 0;
    bool ruhig_ = false;
    bool paletteDunkel_ = false;
};

}  // namespace Gestaltung

#define LW_TON_EIGENSCHAFT(n) \
    Q_PROPERTY(QColor n READ n NOTIFY farbenGeaendert) \
public: \
    QColor n() const { return farbe(Gestaltung::Ton::n); } \
\
private:

class Farbwahl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString thema READ themaName NOTIFY themaChanged)
    Q_PROPERTY(QString akzentName READ akzentName NOTIFY akzentChanged)
    Q_PROPERTY(bool dunkel READ dunkel NOTIFY farbenGeaendert)
    Q_PROPERTY(bool ruhig READ ruhig NOTIFY ruhigChanged)
    Q_PROPERTY(QString erzwungeneErscheinung READ erzwungeneErscheinungName CONSTANT)
    Q_PROPERTY(QVariantList farben READ farbenListe NOTIFY farbenGeaendert)
    Q_PROPERTY(QColor stufeHaupt READ stufeHaupt NOTIFY farbenGeaendert)
    Q_PROPERTY(QColor stufeLeise READ stufeLeise NOTIFY farbenGeaendert)
    Q_PROPERTY(QColor stufeBlass READ stufeBlass NOTIFY farbenGeaendert)
    Q_PROPERTY(QColor schriftfarbe READ schriftfarbe NOTIFY farbenGeaendert)
    LW_TON_EIGENSCHAFT(grund)
    LW_TON_EIGENSCHAFT(seitenleiste)
    LW_TON_EIGENSCHAFT(blattpapier)
    LW_TON_EIGENSCHAFT(karte)
    LW_TON_EIGENSCHAFT(linie)
    LW_TON_EIGENSCHAFT(linieKraeftig)
    LW_TON_EIGENSCHAFT(mulde)
    LW_TON_EIGENSCHAFT(markierung)
    LW_TON_EIGENSCHAFT(schrift)
    LW_TON_EIGENSCHAFT(leise)
    LW_TON_EIGENSCHAFT(blass)
    LW_TON_EIGENSCHAFT(akzent)
    LW_TON_EIGENSCHAFT(akzentDruck)
    LW_TON_EIGENSCHAFT(toenung)
    LW_TON_EIGENSCHAFT(aufAkzent)
    LW_TON_EIGENSCHAFT(auswahlrand)

public:
    static Farbwahl& gemeinsam();
    static Farbwahl* create(QQmlEngine*, QJSEngine*);

    // Where the choice comes from. The design system keeps no settings of its
    // own: whoever owns them hands in a reader once at start. `lies` gives the
    // stored text of "thema", "akzent" or "erscheinung"; `erzwingbar` says
    // whether "erscheinung" may force the appearance, asked once when the
    // appearance is first needed. Theme and accent are taken over at once.
    struct Vorgabenquelle {
        std::function<QString(const QString& schluessel)> lies;
        std::function<bool()> erzwingbar;
    };
    static void setzeVorgabenquelle(Vorgabenquelle quelle);
    // The settings changed: takes theme and accent over again, once the
    // choice exists (before that, it reads them when it is made).
    static void vorgabenGeaendert();

    Gestaltung::Thema thema() const { return thema_; }
    Gestaltung::Akzent akzentWahl() const { return akzent_; }
    QString themaName() const { return Gestaltung::rohwert(thema_); }
    QString akzentName() const { return Gestaltung::rohwert(akzent_); }
    // Setting these changes only the observable choice; the settings count,
    // taken over by uebernimm().
    void setzeThema(Gestaltung::Thema t);
    void setzeAkzent(Gestaltung::Akzent a);

    // The appearance the windows are drawn in: the forced one, else the
    // theme's, else the desktop's.
    bool dunkel() const;
    bool ruhig() const;
    // Computed once: in the probe build "erscheinung" = "hell" or "dunkel".
    static std::optional<Gestaltung::Erscheinung> erzwungeneErscheinung();
    QString erzwungeneErscheinungName() const;

    QColor farbe(Gestaltung::Ton ton) const;
    Q_INVOKABLE QColor farbeVon(int ton) const { return farbe(Gestaltung::Ton(ton)); }
    QVariantList farbenListe() const;
    // A text level: the role's colour in the window's appearance, or the
    // system's hierarchical style where the background is emphasised.
    QColor stufe(Gestaltung::Ton ton, bool betont = false) const;
    Q_INVOKABLE QColor stufeVon(int ton, bool betont) const { return stufe(Gestaltung::Ton(ton), betont); }
    QColor stufeHaupt() const { return stufe(Gestaltung::Ton::schrift); }
    QColor stufeLeise() const { return stufe(Gestaltung::Ton::leise); }
    QColor stufeBlass() const { return stufe(Gestaltung::Ton::blass); }
    // The ordinary foreground with the theme's dark text value in a dark
    // appearance.
    QColor schriftfarbe() const;
    Q_INVOKABLE QColor token(const QString& name) const;

    Q_INVOKABLE void uebernimm();
    Gestaltung::Systemerscheinung& system() { return system_; }

signals:
    void themaChanged();
    void akzentChanged();
    void farbenGeaendert();
    void ruhigChanged();

private:
    Farbwahl();
    Gestaltung::Thema thema_ = Gestaltung::Thema::automatisch;
    Gestaltung::Akzent akzent_ = Gestaltung::Akzent::koenigsblau;
    Gestaltung::Systemerscheinung system_;
    bool zuletztDunkel_ = false;
};

#define LW_TOKEN_EIGENSCHAFT(n) \
    Q_PROPERTY(QColor n READ n NOTIFY geaendert) \
public: \
    QColor n() const { return Gestaltung::Token::n.farbe(Farbwahl::gemeinsam().dunkel()); } \
\
private:

// The fixed tokens resolved for the windows' appearance.
class Farbmarken : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList schlagwortFarben READ schlagwortFarben NOTIFY geaendert)
    LW_TOKEN_EIGENSCHAFT(nacht)
    LW_TOKEN_EIGENSCHAFT(aufNacht)
    LW_TOKEN_EIGENSCHAFT(nachtLeise)
    LW_TOKEN_EIGENSCHAFT(nachtSpur)
    LW_TOKEN_EIGENSCHAFT(seiteDunkel)
    LW_TOKEN_EIGENSCHAFT(gelb)
    LW_TOKEN_EIGENSCHAFT(aufGelb)
    LW_TOKEN_EIGENSCHAFT(gelbRing)
    LW_TOKEN_EIGENSCHAFT(bereichLiteratur)
    LW_TOKEN_EIGENSCHAFT(bereichLiteraturKachel)
    LW_TOKEN_EIGENSCHAFT(bereichSichten)
    LW_TOKEN_EIGENSCHAFT(bereichSichtenKachel)
    LW_TOKEN_EIGENSCHAFT(bereichSchreiben)
    LW_TOKEN_EIGENSCHAFT(bereichSchreibenKachel)
    LW_TOKEN_EIGENSCHAFT(bereichAbgabe)
    LW_TOKEN_EIGENSCHAFT(bereichAbgabeKachel)
    LW_TOKEN_EIGENSCHAFT(statusGut)
    LW_TOKEN_EIGENSCHAFT(statusWarnung)
    LW_TOKEN_EIGENSCHAFT(statusWarnungText)
    LW_TOKEN_EIGENSCHAFT(statusKritisch)
    LW_TOKEN_EIGENSCHAFT(rueckzug)
    LW_TOKEN_EIGENSCHAFT(evidenzUebersicht)
    LW_TOKEN_EIGENSCHAFT(evidenzLeitlinie)
    LW_TOKEN_EIGENSCHAFT(evidenzStudie)
    LW_TOKEN_EIGENSCHAFT(evidenzSonstiges)
    LW_TOKEN_EIGENSCHAFT(zuSichten)

public:
    static Farbmarken* create(QQmlEngine*, QJSEngine*);
    QVariantList schlagwortFarben() const;
    // The display colour of a core keyword colour (grau … petrol by index).
    Q_INVOKABLE QColor schlagwort(int fall) const;
    Q_INVOKABLE QColor hervorhebung(int fall, bool gewaehlt) const;
    Q_INVOKABLE QVariantList namen() const;

signals:
    void geaendert();

private:
    Farbmarken();
};
