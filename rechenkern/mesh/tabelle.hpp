// The MeSH tables on disk and their reader.
//
// Each table is a sorted text of tab-separated lines (see the builder), kept as
// NAME + ".gz": a run of gzip members of whole lines, about 64 KiB of text
// each, followed by an empty gzip member whose extra field holds the block
// index (offset, length and first key of every block). `zcat` therefore gives
// the plain table back. A reader loads the index once per process and file,
// finds a key by bisection over the first keys and unpacks only the blocks it
// reads; a small cache keeps recently unpacked blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::mesh {

class Datei;

// The sentence of every failure to read a table.
[[noreturn]] void unlesbar(const std::string& name);

class Tabelle {
public:
    // Opens `ordner`/`name`.gz; `name` ("begriffe.tsv") is the name the error
    // sentence gives.
    static Tabelle oeffne(const std::string& ordner, const std::string& name);

    const std::string& name() const { return name_; }
    // The length of the plain table in bytes.
    std::uint64_t groesse() const;

    // The first line that begins at or after byte `pos` of the plain table.
    std::optional<std::string> zeile_ab(std::uint64_t pos);
    // The next line of the reader, without its LF.
    std::optional<std::string> naechste();
    // The first line whose first field is not below `schluessel`; the reader
    // then stands behind it.
    std::optional<std::string> erste_ab(std::string_view schluessel);
    // The lines whose first field equals `schluessel` (`genau`) or begins
    // with it, in table order.
    std::vector<std::string> zeilen(std::string_view schluessel, bool genau);
    // The same lines, handed one by one to `je`; the view lives until `je`
    // returns.
    template <typename F>
    void je_zeile(std::string_view schluessel, bool genau, F&& je) {
        auto zeile = erste_sicht(schluessel);
        while (zeile && passt(*zeile, schluessel, genau)) {
            je(*zeile);
            zeile = naechste_sicht();
        }
    }
    // The first line of `schluessel` that is valid UTF-8 and has exactly
    // `anzahl` fields.
    std::optional<std::vector<std::string>> genau(std::string_view schluessel, std::size_t anzahl);

    // Every line of the table, once; used to build the in-memory index of
    // the scan inside words.
    template <typename F>
    void alle(F&& je) {
        setze(0, 0);
        for (auto zeile = naechste_sicht(); zeile; zeile = naechste_sicht()) je(*zeile);
    }

    std::shared_ptr<Datei> datei() const { return datei_; }

private:
    Tabelle(std::string name, std::shared_ptr<Datei> datei) : name_(std::move(name)), datei_(std::move(datei)) {}

    static bool passt(std::string_view zeile, std::string_view schluessel, bool genau);
    void setze(std::size_t block, std::size_t stelle);
    std::optional<std::string_view> naechste_sicht();
    std::optional<std::string_view> erste_sicht(std::string_view schluessel);

    std::string name_;
    std::shared_ptr<Datei> datei_;
    std::size_t block_ = 0;
    std::size_t stelle_ = 0;
    std::shared_ptr<const std::string> inhalt_;
    std::string zusammen_;
};

// Something built once from the table's file and kept with it while the
// file stays the same (the index of the scan inside words). `bau` runs once;
// concurrent callers wait for it.
std::shared_ptr<const void> beigabe(const Tabelle& tabelle, const std::function<std::shared_ptr<const void>()>& bau);

// The first field of a line: the bytes before the first TAB.
std::string_view erstes_feld(std::string_view zeile);

// The line's `anzahl` fields when it is valid UTF-8 and has exactly that many.
std::optional<std::vector<std::string>> felder(std::string_view zeile, std::size_t anzahl);

// Writes the lines (each without LF, already sorted) as a table file at
// `pfad`, in blocks of about `blockgroesse` bytes of text. Throws
// std::runtime_error with the system's reason on failure.
void schreibe_tabelle(const std::string& pfad, const std::vector<std::string>& zeilen, std::size_t blockgroesse);

}  // namespace rechenkern::mesh
