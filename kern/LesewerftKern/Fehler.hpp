// The error kinds of the core. A kind carries only its fields; its German
// sentence lives in one place, `meldung` (Meldung.hpp), so that the wording
// never drifts between the places that raise it.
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
};

// A failure of the database: the extended SQLite result code and SQLite's
// message when there is one (for a write refused by the supervision lock the
// message is "betreut").
class Datenbankfehler : public Kernfehler {
  public:
    Datenbankfehler(int erweiterterCode, std::optional<std::string> nachricht = std::nullopt);
    int erweiterterCode() const noexcept { return code_; }
    int code() const noexcept { return code_ & 0xff; }
    const std::optional<std::string>& nachricht() const noexcept { return nachricht_; }
    const char* what() const noexcept override { return beschreibung_.c_str(); }

  private:
    int code_;
    std::optional<std::string> nachricht_;
    std::string beschreibung_;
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
    };
    Dateifehler(Code code, QString pfad = {});
    Code code() const noexcept { return code_; }
    const QString& pfad() const noexcept { return pfad_; }
    const char* what() const noexcept override { return beschreibung_.c_str(); }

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
};

struct OhneTitel : Kernfehler {};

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
    QString meldung() const;
};

struct BudgetReichtNicht : Kernfehler {
    BudgetReichtNicht(QString s, QString k) : satz(std::move(s)), kurz(std::move(k)) {}
    QString satz;
    QString kurz;
};

struct ZuVieleAnfragen : Kernfehler {
    explicit ZuVieleAnfragen(QString s) : satz(std::move(s)) {}
    QString satz;
};

struct OhneKennung : Kernfehler {};
struct AngabenVeraendert : Kernfehler {};
struct SteckbriefVeraendert : Kernfehler {};
struct StilFehlt : Kernfehler {};

struct DoppelteKennung : Kernfehler {
    DoppelteKennung(QString f, bool p) : feld(std::move(f)), imPapierkorb(p) {}
    QString feld;
    bool imPapierkorb;
};

struct KeineSicherung : Kernfehler {};
struct SicherungIstBibliothek : Kernfehler {};
struct TextNichtLeer : Kernfehler {};
struct BlattFehlt : Kernfehler {};
struct VerschiedeneArten : Kernfehler {};
struct NichtZusammenfuehrbar : Kernfehler {};
struct BehalteneGeaendert : Kernfehler {};

struct SichtungGeaendert : Kernfehler {
    explicit SichtungGeaendert(bool m) : mehrere(m) {}
    bool mehrere;
};

struct BereichNichtLeer : Kernfehler {};
struct ArbeitBleibt : Kernfehler {};
struct LeererName : Kernfehler {};
struct BereichGibtEs : Kernfehler {};
struct EinsetzenAngefangen : Kernfehler {};
struct PlatzhalterImText : Kernfehler {};
struct KeineKopieVorDemUmbau : Kernfehler {};
struct NeuereBibliothek : Kernfehler {};

// A keyword that is empty after cleaning; it only stops the action and is
// shown nowhere.
struct LeeresSchlagwort : Kernfehler {};

struct KennungMitgeliefert : Kernfehler {
    explicit KennungMitgeliefert(QString k) : kennung(std::move(k)) {}
    QString kennung;
};

}  // namespace LesewerftKern
