// How a record lies in its table: each column named once beside the member
// it holds. Reading a row, inserting a record and rewriting its row all go
// through this one list, so a column added to a record is added in one line
// and reading and writing cannot fall out of step.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace LesewerftKern {

namespace satzform {

// Reading one member of a given type from the named column; every read
// checks the column's storage class as the row accessors do.
template <class M>
struct Feldart;
template <>
struct Feldart<QString> {
    static QString lies(const Anweisung& z, std::string_view n) { return z.textFeld(n); }
};
template <>
struct Feldart<std::optional<QString>> {
    static std::optional<QString> lies(const Anweisung& z, std::string_view n) { return z.optText(n); }
};
template <>
struct Feldart<QDateTime> {
    static QDateTime lies(const Anweisung& z, std::string_view n) { return z.zeitFeld(n); }
};
template <>
struct Feldart<std::optional<QDateTime>> {
    static std::optional<QDateTime> lies(const Anweisung& z, std::string_view n) { return z.optZeit(n); }
};
template <>
struct Feldart<std::int64_t> {
    static std::int64_t lies(const Anweisung& z, std::string_view n) { return z.ganzzahlFeld(n); }
};
template <>
struct Feldart<std::optional<std::int64_t>> {
    static std::optional<std::int64_t> lies(const Anweisung& z, std::string_view n) { return z.optGanzzahl(n); }
};
template <>
struct Feldart<bool> {
    static bool lies(const Anweisung& z, std::string_view n) { return z.flagFeld(n); }
};

// A stored value that is not one of the enum's raw values.
[[noreturn]] void unlesbar(std::string_view spalte, const char* warum);

}  // namespace satzform

template <class T>
class Satzform {
  public:
    struct Spalte {
        std::string name;
        std::function<void(const Anweisung&, T&)> lies;
        std::function<void(Anweisung&, int, const T&)> binde;
    };

    // The first column is the key by which a row is rewritten.
    Satzform(const char* tabelle, std::vector<Spalte> spalten) : tabelle_(tabelle), spalten_(std::move(spalten)) {
        std::string liste, platz;
        for (std::size_t i = 0; i < spalten_.size(); ++i) {
            liste += (i ? ", " : "") + spalten_[i].name;
            platz += i ? ", ?" : "?";
        }
        kopf_ = "INSERT INTO " + tabelle_ + " (" + liste + ")";
        einfuegen_ = kopf_ + " VALUES (" + platz + ")";
    }

    const std::string& tabelle() const { return tabelle_; }

    T lies(const Anweisung& zeile) const {
        T wert;
        for (const Spalte& s : spalten_) s.lies(zeile, wert);
        return wert;
    }

    void fuegeEin(Verbindung& v, const T& wert) const {
        Anweisung a = v.anweisung(einfuegen_);
        for (std::size_t i = 0; i < spalten_.size(); ++i) spalten_[i].binde(a, static_cast<int>(i) + 1, wert);
        a.ausfuehren();
    }

    // Inserts many records in order, in blocks of rows per statement.
    void fuegeAlleEin(Verbindung& v, const std::vector<const T*>& werte) const {
        const int n = static_cast<int>(spalten_.size());
        v.fuegeZeilenEin(kopf_, n, werte.size(), [&](Anweisung& a, int stelle, std::size_t zeile) {
            for (int i = 0; i < n; ++i) spalten_[i].binde(a, stelle + i, *werte[zeile]);
        });
    }

    // Rewrites every column but the key; false when no row has the key.
    bool aktualisiere(Verbindung& v, const T& wert) const {
        std::vector<const Spalte*> gesetzt;
        for (std::size_t i = 1; i < spalten_.size(); ++i) gesetzt.push_back(&spalten_[i]);
        return schreibe(v, wert, gesetzt);
    }

    // Rewrites only the named columns; false when no row has the key.
    bool aktualisiere(Verbindung& v, const T& wert, std::initializer_list<std::string_view> nur) const {
        std::vector<const Spalte*> gesetzt;
        for (std::string_view name : nur) {
            const Spalte* gefunden = nullptr;
            for (const Spalte& s : spalten_)
                if (s.name == name) gefunden = &s;
            if (!gefunden) satzform::unlesbar(name, "is not a column of the record");
            gesetzt.push_back(gefunden);
        }
        return schreibe(v, wert, gesetzt);
    }

  private:
    bool schreibe(Verbindung& v, const T& wert, const std::vector<const Spalte*>& gesetzt) const {
        std::string sql = "UPDATE " + tabelle_ + " SET ";
        for (std::size_t i = 0; i < gesetzt.size(); ++i) sql += (i ? ", " : "") + gesetzt[i]->name + " = ?";
        sql += " WHERE " + spalten_.front().name + " = ?";
        Anweisung a = v.anweisung(sql);
        int stelle = 0;
        for (const Spalte* s : gesetzt) s->binde(a, ++stelle, wert);
        spalten_.front().binde(a, ++stelle, wert);
        a.ausfuehren();
        return v.geaenderteZeilen() > 0;
    }

    std::string tabelle_;
    std::vector<Spalte> spalten_;
    std::string kopf_;
    std::string einfuegen_;
};

// A column holding a member as it is.
template <class T, class M>
typename Satzform<T>::Spalte spalte(const char* name, M T::*glied) {
    const std::string n(name);
    return {n, [n, glied](const Anweisung& z, T& wert) { wert.*glied = satzform::Feldart<M>::lies(z, n); },
            [glied](Anweisung& a, int stelle, const T& wert) { a.binde(stelle, wert.*glied); }};
}

// A column holding an enum member by its raw value; a stored text that is no
// raw value makes the row unreadable, saying `was` the column should be.
template <class T, class E>
typename Satzform<T>::Spalte spalte(const char* name, E T::*glied, QString (*roh)(E),
                                    std::optional<E> (*aus)(const QString&), const char* was) {
    const std::string n(name);
    const std::string warum = std::string("is no ") + was;
    return {n,
            [n, glied, aus, warum](const Anweisung& z, T& wert) {
                const auto e = aus(z.textFeld(n));
                if (!e) satzform::unlesbar(n, warum.c_str());
                wert.*glied = *e;
            },
            [glied, roh](Anweisung& a, int stelle, const T& wert) { a.binde(stelle, roh(wert.*glied)); }};
}

}  // namespace LesewerftKern
