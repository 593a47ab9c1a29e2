// The one HTTP client through which the core fetches from outside services:
// records by identifier, retraction notes, citation styles, law texts, the
// answers of the literature services. Every request carries the same user
// agent, the status is checked in one place, and every failure is one of the
// five kinds of `Abruffehler`. A small value: copies share the session and the
// PubMed pacer.
//
// All operations block the calling thread; call them from a worker thread.
#pragma once

#include "LesewerftKern/Belege/Stilverzeichnis.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Netz/Sitzung.hpp"
#include "LesewerftKern/Netz/Takt.hpp"
#include "Rechenkern.hpp"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <utility>

namespace LesewerftKern {

// The hosts of the outside services; only paths, queries and headers are the
// system's own.
namespace Dienstadressen {
inline constexpr const char* crossrefWerke = "https://api.crossref.org/works";
inline constexpr const char* doiAufloeser = "https://doi.org";
inline constexpr const char* dnbSru = "https://services.dnb.de";
inline constexpr const char* stilverzeichnis = "https://www.zotero.org/styles-files/styles.json";
inline constexpr const char* stile = "https://www.zotero.org/styles/";
inline constexpr const char* gesetzportal = "https://www.gesetze-im-internet.de/";
inline constexpr const char* gesetzverzeichnis = "https://www.gesetze-im-internet.de/gii-toc.xml";
}  // namespace Dienstadressen

// The spacing PubMed asks of requests without an access key.
inline constexpr Takt::Dauer ohneSchluesselAbstand = std::chrono::milliseconds(350);

// A classified answer of `Abrufer::antwort`.
struct Abrufantwort {
    enum class Art { text, zuViele, status };
    Art art = Art::text;
    // The HTTP status (also for `text` and `zuViele`).
    int code = 0;
    QString koerper;

    static Abrufantwort text(QString k, int code = 200) { return {Art::text, code, std::move(k)}; }
    static Abrufantwort zuViele(QString k) { return {Art::zuViele, 429, std::move(k)}; }
    static Abrufantwort status(int c, QString k) { return {Art::status, c, std::move(k)}; }
    bool operator==(const Abrufantwort& a) const {
        return art == a.art && koerper == a.koerper && (art == Art::text || code == a.code);
    }
};

struct Abrufer {
    // Every request of this client goes through it.
    std::shared_ptr<Sitzung> sitzung;
    // Whether fetched records keep their abstract.
    bool zusammenfassungen = false;
    // When present, every PubMed record fetch of this client runs through it.
    std::shared_ptr<Takt> pubmedTakt;

    // The abstract policy: the shared client fetches without abstracts, the
    // abstract fetch keeps them.
    static constexpr bool zusammenfassungenHolen = false;
    static constexpr bool zusammenfassungenBeiOffenerLizenz = true;

    // The body of `von` decoded strictly as UTF-8, after the status check.
    QString text(const QString& von) const;
    // The answer classified by status; 404 fails with nichtGefunden.
    Abrufantwort antwort(const QString& von) const;
    // Status and body (invalid UTF-8 replaced); status 0 and an empty text
    // when no answer came. Never fails.
    std::pair<int, QString> rohAntwort(const QString& von) const;

    // -- Records by identifier
    // One CSL-JSON entry for a DOI, PMID or ISBN, its abstract removed unless
    // this client keeps abstracts.
    QString eintrag(const Rechenkern::Kennung& fuer) const;
    // PMID → CSL-JSON entry, for at most the first 200 PMIDs.
    QMap<QString, QString> pubmed(const QStringList& pmids) const;
    // Crossref's raw answer to a bibliographic search for a reference text.
    QString crossrefSuche(const QString& text) const;

    // -- Retraction notes, citation styles, law texts
    // Whether Crossref lists a retraction, withdrawal or removal of the work.
    bool istZurueckgezogen(const QString& doi) const;
    // The index of the public style repository as fetched (JSON), after the
    // status check; reading it is the style list's affair.
    QByteArray stilverzeichnisRoh() const;
    // One style of the repository as fetched: `name` only of ASCII letters,
    // digits and "-", the answer must hold "<style"; unlesbar otherwise.
    QString stilRoh(const QString& name) const;
    // The directory's entries; an index with no readable entry is unlesbar.
    std::vector<Stileintrag> holeStilverzeichnis() const;
    // One journal style ready to store: a dependent style comes merged with
    // the parent it names, fetched the same way. A parent that is itself
    // dependent is unlesbar (it could not be stored as one style).
    QString holeZeitschriftenstil(const QString& name) const;
    // The law portal's table of contents as fetched (XML), status checked.
    QByteArray gesetzverzeichnisRoh() const;
    // One law's zip file as fetched, status checked.
    QByteArray gesetzRoh(const QString& adresse) const;

    // -- Internals, open for the tests
    struct Roh {
        QByteArray koerper;
        int status = 0;
    };
    Roh rohLaden(const QUrl& adresse, const std::optional<QByteArray>& akzeptiert) const;
    static QByteArray geprueft(const Roh& roh);
    QString text(const QUrl& adresse, const std::optional<QByteArray>& akzeptiert) const;
    QString rohEintrag(const Rechenkern::Kennung& fuer) const;
    QList<std::pair<QString, QString>> eintraegeAusPubmed(const QStringList& pmids) const;
    static QString crossref(const QString& doi, const QString& anhang);
    static QString doiOrg(const QString& doi);
    QString ohneZusammenfassung(const QString& json) const;
};

// An address from its text; none when the text is no valid absolute address.
std::optional<QUrl> adresseAus(const QString& text);
// Strict UTF-8; none for bytes that are not valid UTF-8.
std::optional<QString> alsUtf8(const QByteArray& bytes);

}  // namespace LesewerftKern
