// The error kinds of the core. A kind carries only its fields and answers its
// German sentence itself (`meldung`); the sentences are all written in one
// file, Meldung.cpp, so that the wording never drifts between the places that
// raise a kind. A kind without a sentence does not compile.
#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>
#include <variant>

namespace LesewerftKern {

// Common base of every error that the core raises itself; `what()` is a
// technical description for logs, never shown to the user.
class Kernfehler : public std::exception {
  public:
    const char* what() const noexcept override;
    // The German sentence for the user; never fails.
    virtual QString meldung() const = 0;
    // The cause of a database or file failure in words, none for any other
    // kind or a cause without a sentence of its own.
    virtual std::optional<QString> ursache() const { return std::nullopt; }
};

// A failure of the database: the extended SQLite result code and SQLite's
// message when there is one.
class Datenbankfehler : public Kernfehler {
  public:
    Datenbankfehler(int erweiterterCode, std::optional<std::string> nachricht = std::nullopt);
    int erweiterterCode() const noexcept { return code_; }
    int code() const noexcept { return code_ & 0xff; }
    const std::optional<std::string>& nachricht() const noexcept { return nachricht_; }
    const char* what() const noexcept override { return beschreibung_.c_str(); }
    QString meldung() const override;
    std::optional<QString> ursache() const override;

  private:
    int code_;
    std::optional<std::string> nachricht_;
    std::string beschreibung_;
};

// A row that the call names by its key is not there.
class NichtGefunden : public Datenbankfehler {
  public:
    explicit NichtGefunden(std::string tabelle);
    const std::string& tabelle() const noexcept { return tabelle_; }

  private:
    std::string tabelle_;
};

// A write refused by the supervision lock: the project is one this user
// supervises, and its rows are read-only here. The lock's trigger aborts
// with the message "betreut"; the connection turns that into this kind.
class ProjektBetreut : public Datenbankfehler {
  public:
    explicit ProjektBetreut(int erweiterterCode);
    std::optional<QString> ursache() const override;
    // The message with which the lock's trigger aborts a write.
    static constexpr const char* kNachricht = "betreut";
};

// A failure of the file system, named by the condition that caused it.
class Dateifehler : public Kernfehler {
  public:
    enum Code {
        fileNoSuchFile,
        fileReadNoSuchFile,
        fileReadNoPermission,
        fileReadCorruptFile,
        fileReadInapplicableStringEncoding,
        fileReadUnknown,
        fileReadUnsupportedScheme,
        fileWriteFileExists,
        fileWriteNoPermission,
        fileWriteOutOfSpace,
        fileWriteVolumeReadOnly,
        fileWriteUnknown,
        fileWriteInvalidFileName,
    };
    Dateifehler(Code code, QString pfad = {});
    Code code() const noexcept { return code_; }
    const QString& pfad() const noexcept { return pfad_; }
    const char* what() const noexcept override { return beschreibung_.c_str(); }
    QString meldung() const override;
    std::optional<QString> ursache() const override;

    // The code of a failed reading or writing by its errno value.
    static Code ausErrno(int fehlernummer, bool schreibend);

  private:
    Code code_;
    QString pfad_;
    std::string beschreibung_;
};

struct Lesefehler : Kernfehler {
    explicit Lesefehler(QString s) : satz(std::move(s)) {}
    QString satz;
    QString meldung() const override;
};

struct OhneTitel : Kernfehler {
    QString meldung() const override;
};

// A failed outside fetch.
struct Abruffehler : Kernfehler {
    struct Dienststoerung { int status; };
    struct SchluesselAbgelehnt { QString text; };
    struct NichtGefunden {};
    struct KeinNetz {};
    struct Unlesbar {};
    using Fall = std::variant<Dienststoerung, SchluesselAbgelehnt, NichtGefunden, KeinNetz, Unlesbar>;
    explicit Abruffehler(Fall f) : fall(std::move(f)) {}
    Fall fall;
    // The fetch error's own text.
    QString meldung() const override;
};

struct BudgetReichtNicht : Kernfehler {
    BudgetReichtNicht(QString s, QString k) : satz(std::move(s)), kurz(std::move(k)) {}
    QString satz;
    QString kurz;
    QString meldung() const override;
};

struct ZuVieleAnfragen : Kernfehler {
    explicit ZuVieleAnfragen(QString s) : satz(std::move(s)) {}
    QString satz;
    QString meldung() const override;
};

struct OhneKennung : Kernfehler {
    QString meldung() const override;
};
struct AngabenVeraendert : Kernfehler {
    QString meldung() const override;
};
struct SteckbriefVeraendert : Kernfehler {
    QString meldung() const override;
};
struct StilFehlt : Kernfehler {
    QString meldung() const override;
};

struct DoppelteKennung : Kernfehler {
    DoppelteKennung(QString f, bool p) : feld(std::move(f)), imPapierkorb(p) {}
    QString feld;
    bool imPapierkorb;
    QString meldung() const override;
};

struct KeineSicherung : Kernfehler {
    QString meldung() const override;
};
struct SicherungIstBibliothek : Kernfehler {
    QString meldung() const override;
};
struct TextNichtLeer : Kernfehler {
    QString meldung() const override;
};
struct BlattFehlt : Kernfehler {
    QString meldung() const override;
};
struct VerschiedeneArten : Kernfehler {
    QString meldung() const override;
};
struct NichtZusammenfuehrbar : Kernfehler {
    QString meldung() const override;
};
struct BehalteneGeaendert : Kernfehler {
    QString meldung() const override;
};

struct SichtungGeaendert : Kernfehler {
    explicit SichtungGeaendert(bool m) : mehrere(m) {}
    bool mehrere;
    QString meldung() const override;
};

struct BereichNichtLeer : Kernfehler {
    QString meldung() const override;
};
struct ArbeitBleibt : Kernfehler {
    QString meldung() const override;
};
struct LeererName : Kernfehler {
    QString meldung() const override;
};
struct BereichGibtEs : Kernfehler {
    QString meldung() const override;
};
struct EinsetzenAngefangen : Kernfehler {
    QString meldung() const override;
};
struct PlatzhalterImText : Kernfehler {
    QString meldung() const override;
};
struct KeineKopieVorDemUmbau : Kernfehler {
    QString meldung() const override;
};
struct NeuereBibliothek : Kernfehler {
    QString meldung() const override;
};

// A keyword that is empty after cleaning; it only stops the action and is
// shown nowhere.
struct LeeresSchlagwort : Kernfehler {
    QString meldung() const override;
};

struct KennungMitgeliefert : Kernfehler {
    explicit KennungMitgeliefert(QString k) : kennung(std::move(k)) {}
    QString kennung;
    QString meldung() const override;
};

// A value that must be given is missing (a blank place of a hand search, an
// outside search without name, query or a count of 0 or more); refused
// before anything is written.
struct Pflichtangabe : Kernfehler {
    QString meldung() const override;
};

// A long piece of work that the user or the program stopped: reading a file,
// writing a document. Every reader of the core ends with it when its stop
// token asks, so a caller tells a stop from a damaged file.
struct Abgebrochen : Kernfehler {
    QString meldung() const override;
};

// A document beyond what a Word file (a ZIP archive without its 64-bit
// extension) can hold: more than 65,535 parts, a part name over 65,535
// bytes, a part or the whole archive of 4 GiB or more.
struct ZuGrossFuerWord : Kernfehler {
    QString meldung() const override;
};

// An outside program that could not be started at all (missing, not
// executable, refused by the system); `programm` is its path.
struct ProgrammNichtStartbar : Kernfehler {
    explicit ProgrammNichtStartbar(QString p) : programm(std::move(p)) {}
    QString programm;
    QString meldung() const override;
};

// The conversion of a Word file into PDF/A through LibreOffice failed.
struct PdfAFehler : Kernfehler {
    enum Fall {
        nichtInstalliert,   // no LibreOffice found
        keinPdf,            // it ended but wrote no PDF
        keineAntwort,       // a start ran past its time limit
        anfuehrungszeichen  // the working folder's path holds a double quote
    };
    explicit PdfAFehler(Fall f) : fall(f) {}
    Fall fall;
    QString meldung() const override;
};

// Data that is not a PDF, or a place that is no file, offered as a source's PDF.
struct KeinPdf : Kernfehler {
    QString meldung() const override;
};
// The source already has a PDF and replacing it was not asked for;
// `markierungen`: its highlights that would lose their place.
struct PdfSchonDa : Kernfehler {
    explicit PdfSchonDa(int m) : markierungen(m) {}
    int markierungen;
    QString meldung() const override;
};
// No person of the library is marked as this user.
struct KeinIch : Kernfehler {
    QString meldung() const override;
};

}  // namespace LesewerftKern
