// A workspace for the window-state tests: projects, entries, searches and the
// desks' few values held as plain fields, so that each test sets exactly the
// situation it checks.
#pragma once

#include "Fenster/Fensterstand.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QDateTime>

#include <map>

struct Testumfeld : Fensterumfeld {
    std::vector<LesewerftKern::Projekt> projektliste;
    std::optional<QString> gewaehlt;
    std::optional<Wiederlage> lage;
    std::vector<LesewerftKern::Eintragung> eintragsliste;
    QStringList suchliste;
    QStringList schlagwoerter;
    std::map<QString, QString> titel;
    std::set<QString> bibliothek;  // ids of the library's sources
    int gemerkt = 0, genauGemerkt = 0;
    QString fehler;

    std::vector<QString> blattliste;
    std::optional<QString> blatt;
    bool verzeichnis = false;
    QObject* steuerung = nullptr;
    bool nurLesen = false;
    std::optional<QString> blattwort;
    std::optional<QString> suchwort;
    int ersteTreffer = 0;

    std::map<QString, QString> tabellen, interviews;
    std::optional<QString> interview, tabelle;
    Auswertungsblick blick;

    std::vector<LesewerftKern::Projekt> projekte() const override { return projektliste; }
    std::optional<QString> gewaehltesProjekt() const override { return gewaehlt; }
    void setzeGewaehltesProjekt(const std::optional<QString>& id) override { gewaehlt = id; }
    std::optional<Wiederlage> wiederlage() const override { return projekt() ? lage : std::nullopt; }
    std::vector<LesewerftKern::Eintragung> eintraege() const override { return eintragsliste; }
    QStringList suchen() const override { return suchliste; }
    QStringList alleSchlagwoerter() const override { return schlagwoerter; }
    std::optional<QString> anzeigetitel(const QString& id) const override {
        const auto it = titel.find(id);
        return it == titel.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    bool gibtEs(const QString& id) const override { return bibliothek.count(id) > 0; }
    void merkeWiedereinstieg(bool genau) override { ++(genau ? genauGemerkt : gemerkt); }
    void setzeFehler(const QString& satz) override { fehler = satz; }
    std::optional<QString> gewaehltesBlatt() const override { return blatt; }
    bool zeigtVerzeichnis() const override { return verzeichnis; }
    bool schreibtischNurLesen() const override { return nurLesen; }
    bool schreibtischHatBlaetter() const override { return !blattliste.empty(); }
    bool blattAufDemSchirm() const override { return blatt.has_value() && !verzeichnis; }
    QObject* schreibsteuerung() const override { return steuerung; }
    void oeffneBlatt(const QString& id) override {
        if (std::find(blattliste.begin(), blattliste.end(), id) != blattliste.end()) blatt = id;
    }
    std::optional<QString> blattSchlagwort() const override { return blattwort; }
    void setzeBlattSchlagwort(const std::optional<QString>& wort) override { blattwort = wort; }
    void setzeSuchwort(const QString& text) override {
        suchwort = text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    void oeffneErstenTreffer() override { ++ersteTreffer; }
    std::optional<QString> gewaehltesInterview() const override { return interview; }
    std::optional<QString> gezeigteTabelle() const override { return tabelle; }
    Auswertungsblick auswertungsblick() const override { return blick; }
    std::optional<QString> tabellenname(const QString& id) const override {
        const auto it = tabellen.find(id);
        return it == tabellen.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    std::optional<QString> interviewkuerzel(const QString& id) const override {
        const auto it = interviews.find(id);
        return it == interviews.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    QString auswertungsname(const Auswertungsblick& b) const override {
        return b.fall == Auswertungsblick::Fall::uebersicht ? QStringLiteral("Übersicht") : QStringLiteral("Kategorie");
    }
    void zeigeTabelle(const QString& id) override { tabelle = id; }
    void zeigeInterview(const QString& id) override {
        interview = id;
        tabelle.reset();
    }
    void zeigeAuswertung(const Auswertungsblick& b) override { blick = b; }

    // A project with the given stored workshop list (none: the defaults).
    LesewerftKern::Projekt& neuesProjekt(const QString& id, std::optional<QString> werkstaetten = std::nullopt) {
        LesewerftKern::Projekt p;
        p.id = id;
        p.titel = QStringLiteral("Projekt ") + id;
        p.typ = QStringLiteral("hausarbeit");
        p.werkstaetten = std::move(werkstaetten);
        projektliste.push_back(p);
        return projektliste.back();
    }
    LesewerftKern::Eintragung& neueQuelle(const QString& id, bool mitPdf) {
        LesewerftKern::Eintragung e;
        e.quelle.id = id;
        e.quelle.hinzugefuegt = QDateTime::fromSecsSinceEpoch(1700000000);
        if (mitPdf) e.quelle.pdfSeit = QDateTime::fromSecsSinceEpoch(1700000100);
        eintragsliste.push_back(e);
        bibliothek.insert(id);
        return eintragsliste.back();
    }
};

// Removes the window's settings keys before and after a test, so that each
// window starts from the defaults unless the test stores something.
struct Fenstereinstellungen {
    const QStringList schluessel{QStringLiteral("sortierung"),      QStringLiteral("literaturansichtStart"),
                                 QStringLiteral("beiblattStart"),   QStringLiteral("wegweiserStart"),
                                 QStringLiteral("wegweiserbreite"), QStringLiteral("beiblattbreite"),
                                 QStringLiteral("schreibenGesehen")};
    Fenstereinstellungen() { leeren(); }
    ~Fenstereinstellungen() { leeren(); }
    void leeren() const {
        for (const QString& s : schluessel) Vorgaben::entferne(s);
    }
};
