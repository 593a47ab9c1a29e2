// Members of the class `Schreibtisch`, included inside its body: the changes of
// the structure of the sheets with their notices and undo, goals and writing
// days, the pending goal and note texts, versions, keywords, the sidebar's
// selection and filter, find and replace, the table of contents and the
// documents other workshops place into the work. Plain members only; the
// desk's signals stay in Schreibtisch.hpp.
  public:
    // ---- Structure (SchreibtischAufbau.cpp)
    // A new empty sheet at the end of a section's main part, or of the
    // material without a section; it is opened.
    void neuesBlattIn(const std::optional<QString>& bereich);
    // A new section; `dann` hears the library's sentence when it refused
    // (nothing is created then), none when the section was made.
    void legeBereichAn(const QString& name, std::function<void(std::optional<QString>)> dann = {});
    // The title of a sheet record that is not (or no longer) in the outline.
    static QString titelAus(const LesewerftKern::Textblatt& blatt);
    bool kannZusammenfuegen(const QString& id) const;
    void fuegeZusammen(const QString& id);
    bool kannZusammenfuehren(const QSet<QString>& ids) const;
    void fuehreZusammen(const QSet<QString>& ids);
    void teile(const QString& id, qint64 stelle);
    void loesche(const QSet<QString>& ids);
    void loescheBereich(const QString& id);
    void schliesseAb(const QString& id, bool abgeschlossen);
    bool kann(Rechenkern::Richtung richtung, const QString& id) const;
    void verschiebe(const QString& id, Rechenkern::Richtung richtung);
    void lege(const QString& id, LesewerftKern::Lage lage);
    void verschiebeInBereich(const QSet<QString>& ids, const QString& bereich);
    void bewege(const QStringList& ids, const std::optional<QString>& vor, const std::optional<QString>& bereich,
                LesewerftKern::Lage lage);
    void setzeMaterial(const QSet<QString>& ids, bool material);
    // One keyword to several sheets; `dann` hears whether a notice was shown.
    void vergibAllen(const QString& schlagwort, const QStringList& blaetter, std::function<void(bool)> dann = {});
    // The notice sentence of a group, for the views and tests.
    static QString lagetext(LesewerftKern::Lage lage);

    // ---- Placed documents and plain-text citations (SchreibtischAufbau.cpp)
    void fuegeAn(const QString& text, const QString& blatt);
    // `dann` hears the sheet that took the material, none when nothing was placed.
    void legeInsMaterial(const QString& markdown, const std::optional<QString>& ziel, const QString& ueberschrift,
                         const std::optional<LesewerftKern::KIVermerk>& vermerk,
                         std::function<void(std::optional<QString>)> dann = {});
    void beginneMitGliederung();
    struct Belegtext {
        QString projekt;
        int verknuepfbar = 0;
        QStringList offen;
        bool operator==(const Belegtext&) const = default;
    };
    const std::optional<Belegtext>& belegtext() const { return belegtext_; }
    void pruefeBelegtext();
    void erkenneBelege(bool still);

    // ---- Versions (SchreibtischAufbau.cpp)
    // The current Markdown of a sheet, unsaved text included; none for a
    // sheet the desk does not hold.
    std::optional<QString> markdown(const QString& blatt);
    void fassungen(const QString& blatt, std::function<void(std::vector<LesewerftKern::Blattfassung>)> dann);
    void sichereFassung(const QString& blatt);
    void holeZurueck(const LesewerftKern::Blattfassung& fassung);
    int fassungsstand() const { return fassungsstand_; }

    // ---- Goals, writing days, pending texts (SchreibtischZiele.cpp)
    struct Bereichsziel {
        LesewerftKern::Ziel ziel;
        std::int64_t stand = 0;
        Rechenkern::Zielstand zielstand;
        bool operator==(const Bereichsziel&) const = default;
    };
    struct Zieltag {
        QString tag;
        Rechenkern::Zielmass mass = Rechenkern::Zielmass::woerter;
        std::int64_t anfang = 0;
    };
    enum class Zielanlass { faellig, bestaetigt, abschluss };
    // The wall clock and calendar of day texts (tests put their own in).
    void setzeKalender(const LesewerftKern::Kalender& kalender) { kalender_ = kalender; }
    const LesewerftKern::Kalender& kalender() const { return kalender_; }
    QString heute() const;
    const QHash<QString, Bereichsziel>& bereichsziele() const { return bereichsziele_; }
    std::optional<Bereichsziel> bereichsziel(const QString& id) const;
    // Applies a typed goal amount; `dann` hears none on success or when
    // nothing was to be done, else the sentence.
    void setzeZiel(const QString& blatt, const QString& text, std::function<void(std::optional<QString>)> dann = {});
    void setzeZielangabe(const QString& blatt, const LesewerftKern::Ziel& ziel);
    void setzeZielangabeBereich(const QString& bereich, const std::optional<LesewerftKern::Ziel>& ziel);
    const std::optional<LesewerftKern::Schreibtag>& tagesstand() const { return tagesstand_; }
    int zielmoment() const { return zielmoment_; }
    void schreibverlauf(std::function<void(std::optional<LesewerftKern::Schreibverlauf>)> dann);
    void vergissTagesanfaenge();
    void merkeZiel(const QString& text, const QString& blatt);
    void merkeAnmerkung(const QString& text, const QString& blatt);
    void sichereZiel(Zielanlass anlass, std::function<void()> dann = {});
    // `dann` hears false only when storing failed and the note still waits.
    void sichereAnmerkung(std::function<void(bool)> dann);
    const std::optional<LesewerftKern::Feldentwurf>& zielOffen() const { return zielOffen_; }
    const std::optional<LesewerftKern::Feldentwurf>& anmerkungOffen() const { return anmerkungOffen_; }
    struct Zielsatz {
        QString blatt;
        QString satz;
        bool operator==(const Zielsatz&) const = default;
    };
    const std::optional<Zielsatz>& zielsatz() const { return zielsatz_; }

    // ---- Sidebar selection, filter, keywords (SchreibtischSuche.cpp)
    void waehleAus(const QSet<QString>& ids);
    void waehleAlle(const QStringList& ids);
    QStringList blattauswahl() const;
    bool auswaehlbar(const QString& id) const;
    QString bereichDesGewaehlten() const;
    void setzeZu(const QSet<QString>& zu);
    void setzeFilter(const std::optional<QString>& schlagwort);
    bool passtZumFilter(const QString& id) const;
    void vergib(const QString& schlagwort, const QStringList& ids, std::function<void(bool)> dann = {});
    void nimm(const QString& schlagwort, const QStringList& ids);
    void faerbe(const QString& schlagwort, LesewerftKern::Schlagwortfarbe farbe);
    void setzeZustaendig(const QString& id, const std::optional<QString>& person);
    // The caret to the start of the shown sheet's heading `nummer` (from 1),
    // or a range of it; nothing when the shown field is another sheet's.
    void springe(int nummer);
    void springeZurStelle(int stelle, int laenge);

    // ---- Find and replace (SchreibtischSuche.cpp)
    struct Suchoptionen {
        bool gross = false;
        bool ganzesWort = false;
        bool operator==(const Suchoptionen&) const = default;
    };
    struct Trefferstand {
        std::optional<int> nummer;
        int alle = 0;
        int blaetter = 0;
        int hier = 0;
        bool operator==(const Trefferstand&) const = default;
    };
    void suche(const QString& text);
    const std::optional<QString>& suchwort() const { return suchwort_; }
    const QHash<QString, int>& treffer() const { return treffer_; }
    const Suchoptionen& suchoptionen() const { return suchoptionen_; }
    void setzeSuchoptionen(const Suchoptionen& optionen);
    bool suchleisteOffen() const { return suchleisteOffen_; }
    void setzeSuchleisteOffen(bool offen);
    int suchleisteGerufen() const { return suchleisteGerufen_; }
    const std::optional<QString>& suchvorschlag() const { return suchvorschlag_; }
    // Counts all sheets on copies of their texts on the kernel pool.
    void zaehleTreffer();
    Trefferstand trefferstand() const;
    std::optional<int> trefferzahl(const QString& id) const;
    void naechsterTreffer(bool zurueck);
    void oeffneSuchleiste();
    void oeffneErstenTreffer();
    // The hits highlighted in a field (only the shown one has any) and its
    // current hit.
    std::vector<LesewerftKern::Textsuche::Treffer> suchstellen(const QString& blatt) const {
        return feldstellen_.value(blatt);
    }
    std::optional<LesewerftKern::Textsuche::Treffer> suchtreffer(const QString& blatt) const;
    double kopfraum(const QString& blatt) const { return kopfraeume_.value(blatt, 0.0); }
    void faerbeTreffer();
    void ersetzeTreffer(const QString& ersatz);
    void ersetzeAlle(const QString& ersatz, bool ueberall);
    // Fields made by the last find step or replace-all (the benchmark).
    int gemachteFelder() const { return gemachteFelder_; }

    // ---- Table of contents (SchreibtischSuche.cpp)
    struct Inhalt {
        std::vector<Rechenkern::Wegeintrag> vorn;
        std::vector<Rechenkern::Wegeintrag> anhang;
    };
    Inhalt inhaltsverzeichnis() const;
    void zeigeEintrag(const Rechenkern::Wegeintrag& eintrag);

  private:
    // The one chain of a new sheet: `anlegen` runs on the library thread with the project id.
    void legeNeuesBlattAn(std::function<QString(LesewerftKern::Bibliothek&, const QString&)> anlegen);
    struct Widerrufauftrag {
        LesewerftKern::Blattwechsel wechsel;
        QString titel;
        QString blatt;
        bool zeigen = false;
        std::optional<Markenstelle> marke;
    };
    void zeigeHinweis(Schreibhinweis hinweis);
    void zeigeWiderrufen(Widerrufauftrag auftrag, const QString& text, const std::optional<QString>& aktion);
    void widerrufe(const Widerrufauftrag& auftrag);
    // Reloads when the last load failed (and stops); otherwise saves all and
    // goes on with `weiter` only when that succeeded.
    void nachSichern(std::function<void()> weiter);
    void merkeAnfangAller();
    void ladeSchlagwoerter();
    LesewerftKern::Blattangaben blattangaben(const QString& id) const;
    bool passtOhneSuche(const QString& id) const;
    void rechneZiele(const std::vector<Rechenkern::Blattkopf>& koepfe);
    std::optional<std::int64_t> tagesanfang(const QString& id, const LesewerftKern::Ziel& ziel, std::int64_t stand,
                                            const QString& heute, bool bereich);
    void rechneTagesziel();
    void merkeSchreibtag();
    bool schreibtagMoeglich() const;
    std::int64_t woerterDesWerks() const;
    void zaehleTrefferIm(const QString& blatt);
    void zaehleTrefferImText(const QString& blatt, const QString& text);
    std::vector<const LesewerftKern::Textblatt*> trefferblaetter() const;
    std::vector<LesewerftKern::Textsuche::Treffer> stellenIn(const QString& text) const;
    // The hits of a sheet's text, from the last count when it is that text.
    std::vector<LesewerftKern::Textsuche::Treffer> trefferVon(const QString& blatt, const QString& text) const;
    void setzeTreffer(const QHash<QString, int>& neu);

    // structure and versions
    int fassungsstand_ = 0;
    std::optional<Belegtext> belegtext_;
    std::optional<QString> zuletztMaterial_;

    // goals and days
    LesewerftKern::Kalender kalender_ = LesewerftKern::Kalender::aktuell();
    QHash<QString, Bereichsziel> bereichsziele_;
    QHash<QString, Zieltag> zieltage_;
    // day starts asked of the library and not answered yet
    QSet<QString> zieltagGefragt_;
    std::optional<QString> zieltagFehler_;
    std::optional<LesewerftKern::Schreibtag> schreibtag_;
    bool schreibtagGefragt_ = false;
    std::optional<LesewerftKern::Schreibtag> tagesstand_;
    int zielmoment_ = 0;
    QString tageszielGesagt_;
    std::optional<LesewerftKern::Feldentwurf> zielOffen_;
    std::optional<LesewerftKern::Feldentwurf> anmerkungOffen_;
    std::optional<Zielsatz> zielsatz_;

    // find
    struct Suchkopie {
        QString text;
        std::vector<LesewerftKern::Textsuche::Treffer> treffer;
    };
    std::optional<QString> suchwort_;
    QHash<QString, int> treffer_;
    Suchoptionen suchoptionen_;
    bool suchleisteOffen_ = false;
    int suchleisteGerufen_ = 0;
    std::optional<QString> suchvorschlag_;
    bool ersetztGerade_ = false;
    quint64 zaehlung_ = 0;
    QHash<QString, Suchkopie> suchkopien_;
    QHash<QString, std::vector<LesewerftKern::Textsuche::Treffer>> feldstellen_;
    QHash<QString, LesewerftKern::Textsuche::Treffer> suchtreffer_;
    QHash<QString, double> kopfraeume_;
    int gemachteFelder_ = 0;

  private:
