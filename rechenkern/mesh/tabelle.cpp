#include "mesh/tabelle.hpp"

#include "kern_typen.hpp"
#include "mesh/schluessel.hpp"

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace rechenkern::mesh {

namespace {

// The fixed tail of the index member: an empty deflate block, CRC and
// length of the empty text.
constexpr std::array<unsigned char, 10> schluss{0x03, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr unsigned char kennbyte1 = 'L';
constexpr unsigned char kennbyte2 = 'W';
constexpr unsigned char fassung = 1;
// Unpacked blocks kept per file.
constexpr std::size_t behaltene_bloecke = 48;

struct Block {
    std::uint64_t pos = 0;
    std::uint32_t laenge = 0;
    std::uint32_t roh = 0;
    std::uint64_t roh_ab = 0;
    std::string erster;
};

struct Kennzeichen {
    dev_t geraet = 0;
    ino_t knoten = 0;
    off_t groesse = 0;
    std::int64_t zeit_ns = 0;
    bool operator==(const Kennzeichen&) const = default;
};

std::uint64_t lies_zahl(const unsigned char* p, std::size_t bytes) {
    std::uint64_t z = 0;
    for (std::size_t i = 0; i < bytes; ++i) z |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return z;
}

void schreib_zahl(std::string& aus, std::uint64_t z, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) aus.push_back(static_cast<char>((z >> (8 * i)) & 0xFFU));
}

bool lies_voll(int fd, void* ziel, std::size_t laenge, std::uint64_t ab) {
    auto* p = static_cast<char*>(ziel);
    while (laenge > 0) {
        const ssize_t n = ::pread(fd, p, laenge, static_cast<off_t>(ab));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        ab += static_cast<std::uint64_t>(n);
        laenge -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

class Datei {
public:
    Datei(std::string name, int fd, Kennzeichen kennzeichen) : name_(std::move(name)), fd_(fd), kennzeichen_(kennzeichen) {}
    ~Datei() { ::close(fd_); }
    Datei(const Datei&) = delete;
    Datei& operator=(const Datei&) = delete;

    const Kennzeichen& kennzeichen() const { return kennzeichen_; }
    const std::vector<Block>& bloecke() const { return bloecke_; }
    std::uint64_t groesse() const { return groesse_; }

    void lies_index() {
        const auto laenge = static_cast<std::uint64_t>(kennzeichen_.groesse);
        std::array<unsigned char, 14> ende{};
        if (laenge < 14 + 16 || !lies_voll(fd_, ende.data(), ende.size(), laenge - ende.size())) unlesbar(name_);
        if (!std::equal(schluss.begin(), schluss.end(), ende.begin() + 4)) unlesbar(name_);
        const std::uint64_t glied = lies_zahl(ende.data(), 4);
        if (glied < 30 || glied > laenge) unlesbar(name_);
        std::string kopf(glied, '\0');
        if (!lies_voll(fd_, kopf.data(), kopf.size(), laenge - glied)) unlesbar(name_);
        const auto* k = reinterpret_cast<const unsigned char*>(kopf.data());
        if (k[0] != 0x1F || k[1] != 0x8B || k[2] != 8 || k[3] != 4) unlesbar(name_);
        const std::uint64_t xlen = lies_zahl(k + 10, 2);
        if (12 + xlen + schluss.size() != glied) unlesbar(name_);
        // The subfields of the extra field; ours is the one marked "LW".
        std::size_t i = 12;
        const std::size_t bis = 12 + xlen;
        const unsigned char* daten = nullptr;
        std::size_t datenlaenge = 0;
        while (i + 4 <= bis) {
            const std::size_t n = lies_zahl(k + i + 2, 2);
            if (i + 4 + n > bis) unlesbar(name_);
            if (k[i] == kennbyte1 && k[i + 1] == kennbyte2) {
                daten = k + i + 4;
                datenlaenge = n;
            }
            i += 4 + n;
        }
        if (daten == nullptr || datenlaenge < 9 || daten[0] != fassung) unlesbar(name_);
        const std::uint64_t anzahl = lies_zahl(daten + 1, 4);
        std::size_t s = 5;
        std::uint64_t pos = 0;
        std::uint64_t roh_ab = 0;
        for (std::uint64_t b = 0; b < anzahl; ++b) {
            if (s + 18 > datenlaenge - 4) unlesbar(name_);
            Block block;
            block.pos = lies_zahl(daten + s, 8);
            block.laenge = static_cast<std::uint32_t>(lies_zahl(daten + s + 8, 4));
            block.roh = static_cast<std::uint32_t>(lies_zahl(daten + s + 12, 4));
            const std::size_t schluessellaenge = lies_zahl(daten + s + 16, 2);
            s += 18;
            if (s + schluessellaenge > datenlaenge - 4 || block.pos != pos) unlesbar(name_);
            block.erster.assign(reinterpret_cast<const char*>(daten + s), schluessellaenge);
            s += schluessellaenge;
            block.roh_ab = roh_ab;
            pos += block.laenge;
            roh_ab += block.roh;
            bloecke_.push_back(std::move(block));
        }
        if (s + 4 != datenlaenge || pos != laenge - glied || lies_zahl(daten + s, 4) != glied) unlesbar(name_);
        groesse_ = roh_ab;
    }

    std::shared_ptr<const std::string> block(std::size_t nummer) {
        {
            const std::lock_guard sperre(cache_sperre_);
            const auto it = cache_.find(nummer);
            if (it != cache_.end()) return it->second;
        }
        auto inhalt = std::make_shared<std::string>(entpacke(bloecke_.at(nummer)));
        const std::lock_guard sperre(cache_sperre_);
        if (cache_.emplace(nummer, inhalt).second) {
            reihe_.push_back(nummer);
            if (reihe_.size() > behaltene_bloecke) {
                cache_.erase(reihe_.front());
                reihe_.pop_front();
            }
        }
        return inhalt;
    }

    std::shared_ptr<const void> beigabe(const std::function<std::shared_ptr<const void>()>& bau) {
        const std::lock_guard sperre(beigabe_sperre_);
        if (!beigabe_) beigabe_ = bau();
        return beigabe_;
    }

private:
    std::string entpacke(const Block& block) const {
        std::string gepackt(block.laenge, '\0');
        if (!lies_voll(fd_, gepackt.data(), gepackt.size(), block.pos)) unlesbar(name_);
        std::string roh(block.roh, '\0');
        z_stream z{};
        if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) unlesbar(name_);
        z.next_in = reinterpret_cast<Bytef*>(gepackt.data());
        z.avail_in = static_cast<uInt>(gepackt.size());
        z.next_out = reinterpret_cast<Bytef*>(roh.data());
        z.avail_out = static_cast<uInt>(roh.size());
        const int ergebnis = inflate(&z, Z_FINISH);
        const bool ganz = ergebnis == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
        inflateEnd(&z);
        if (!ganz) unlesbar(name_);
        return roh;
    }

    std::string name_;
    int fd_;
    Kennzeichen kennzeichen_;
    std::vector<Block> bloecke_;
    std::uint64_t groesse_ = 0;
    std::mutex cache_sperre_;
    std::map<std::size_t, std::shared_ptr<const std::string>> cache_;
    std::list<std::size_t> reihe_;
    std::mutex beigabe_sperre_;
    std::shared_ptr<const void> beigabe_;
};

namespace {

std::mutex register_sperre;
std::map<std::string, std::shared_ptr<Datei>>& register_() {
    static std::map<std::string, std::shared_ptr<Datei>> r;
    return r;
}

}  // namespace

void unlesbar(const std::string& name) {
    throw ZitierFehler{ZitierFehler::UnlesbareDatei{"Das MeSH auf diesem Rechner lässt sich nicht lesen (" + name + ")."}};
}

Tabelle Tabelle::oeffne(const std::string& ordner, const std::string& name) {
    std::string pfad = ordner;
    if (!pfad.empty() && pfad.back() != '/') pfad += '/';
    pfad += name + ".gz";
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) unlesbar(name);
    const Kennzeichen kennzeichen{st.st_dev, st.st_ino, st.st_size,
                                  static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    {
        const std::lock_guard sperre(register_sperre);
        const auto it = register_().find(pfad);
        if (it != register_().end() && it->second->kennzeichen() == kennzeichen) return Tabelle(name, it->second);
    }
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) unlesbar(name);
    struct stat offen {};
    if (::fstat(fd, &offen) != 0) {
        ::close(fd);
        unlesbar(name);
    }
    auto datei = std::make_shared<Datei>(
        name, fd,
        Kennzeichen{offen.st_dev, offen.st_ino, offen.st_size,
                    static_cast<std::int64_t>(offen.st_mtim.tv_sec) * 1000000000 + offen.st_mtim.tv_nsec});
    datei->lies_index();
    const std::lock_guard sperre(register_sperre);
    register_()[pfad] = datei;
    return Tabelle(name, datei);
}

std::uint64_t Tabelle::groesse() const { return datei_->groesse(); }

void Tabelle::setze(std::size_t block, std::size_t stelle) {
    if (block != block_ || !inhalt_) inhalt_.reset();
    block_ = block;
    stelle_ = stelle;
}

std::optional<std::string_view> Tabelle::naechste_sicht() {
    const auto& bloecke = datei_->bloecke();
    zusammen_.clear();
    bool angefangen = false;
    while (block_ < bloecke.size()) {
        if (!inhalt_) inhalt_ = datei_->block(block_);
        const std::string& text = *inhalt_;
        if (stelle_ < text.size()) {
            const std::size_t lf = text.find('\n', stelle_);
            const std::size_t bis = lf == std::string::npos ? text.size() : lf;
            const std::string_view stueck(text.data() + stelle_, bis - stelle_);
            if (lf != std::string::npos) {
                stelle_ = lf + 1;
                if (!angefangen) return stueck;
                zusammen_.append(stueck);
                return std::string_view(zusammen_);
            }
            zusammen_.append(stueck);
            angefangen = true;
        }
        ++block_;
        stelle_ = 0;
        inhalt_.reset();
    }
    if (angefangen) return std::string_view(zusammen_);
    return std::nullopt;
}

std::optional<std::string> Tabelle::naechste() {
    auto zeile = naechste_sicht();
    if (!zeile) return std::nullopt;
    return std::string(*zeile);
}

std::optional<std::string> Tabelle::zeile_ab(std::uint64_t pos) {
    const auto& bloecke = datei_->bloecke();
    if (pos == 0) {
        setze(0, 0);
        return naechste();
    }
    if (pos > datei_->groesse()) {
        setze(bloecke.size(), 0);
        return std::nullopt;
    }
    // The block that holds byte pos - 1.
    const std::uint64_t davor = pos - 1;
    const auto it = std::upper_bound(bloecke.begin(), bloecke.end(), davor,
                                     [](std::uint64_t p, const Block& b) { return p < b.roh_ab; });
    const auto nummer = static_cast<std::size_t>(it - bloecke.begin()) - 1;
    setze(nummer, static_cast<std::size_t>(davor - bloecke[nummer].roh_ab));
    naechste_sicht();
    return naechste();
}

std::optional<std::string_view> Tabelle::erste_sicht(std::string_view schluessel) {
    const auto& bloecke = datei_->bloecke();
    // The first block that begins at or above the key; the line sought may
    // still stand at the end of the block before it.
    const auto it = std::lower_bound(bloecke.begin(), bloecke.end(), schluessel,
                                     [](const Block& b, std::string_view s) { return std::string_view(b.erster) < s; });
    auto nummer = static_cast<std::size_t>(it - bloecke.begin());
    if (nummer > 0) --nummer;
    setze(nummer, 0);
    for (auto zeile = naechste_sicht(); zeile; zeile = naechste_sicht()) {
        if (!(erstes_feld(*zeile) < schluessel)) return zeile;
    }
    return std::nullopt;
}

std::optional<std::string> Tabelle::erste_ab(std::string_view schluessel) {
    auto zeile = erste_sicht(schluessel);
    if (!zeile) return std::nullopt;
    return std::string(*zeile);
}

bool Tabelle::passt(std::string_view zeile, std::string_view schluessel, bool genau) {
    const std::string_view f = erstes_feld(zeile);
    return genau ? f == schluessel : f.substr(0, schluessel.size()) == schluessel;
}

std::vector<std::string> Tabelle::zeilen(std::string_view schluessel, bool genau) {
    std::vector<std::string> aus;
    je_zeile(schluessel, genau, [&](std::string_view z) { aus.emplace_back(z); });
    return aus;
}

std::optional<std::vector<std::string>> Tabelle::genau(std::string_view schluessel, std::size_t anzahl) {
    std::optional<std::vector<std::string>> aus;
    je_zeile(schluessel, true, [&](std::string_view z) {
        if (!aus) aus = felder(z, anzahl);
    });
    return aus;
}

std::shared_ptr<const void> beigabe(const Tabelle& tabelle, const std::function<std::shared_ptr<const void>()>& bau) {
    return tabelle.datei()->beigabe(bau);
}

std::string_view erstes_feld(std::string_view zeile) {
    const std::size_t tab = zeile.find('\t');
    return tab == std::string_view::npos ? zeile : zeile.substr(0, tab);
}

std::optional<std::vector<std::string>> felder(std::string_view zeile, std::size_t anzahl) {
    if (anzahl == 0 || static_cast<std::size_t>(std::count(zeile.begin(), zeile.end(), '\t')) != anzahl - 1) {
        return std::nullopt;
    }
    if (!gueltiges_utf8(zeile)) return std::nullopt;
    std::vector<std::string> aus;
    aus.reserve(anzahl);
    std::size_t ab = 0;
    for (std::size_t i = 0; i + 1 < anzahl; ++i) {
        const std::size_t tab = zeile.find('\t', ab);
        aus.emplace_back(zeile.substr(ab, tab - ab));
        ab = tab + 1;
    }
    aus.emplace_back(zeile.substr(ab));
    return aus;
}

// ---- writing ---------------------------------------------------------------

namespace {

std::string gzip(std::string_view text) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib lässt sich nicht starten");
    }
    std::string aus(deflateBound(&z, static_cast<uLong>(text.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(aus.data());
    z.avail_out = static_cast<uInt>(aus.size());
    const int ergebnis = deflate(&z, Z_FINISH);
    aus.resize(z.total_out);
    deflateEnd(&z);
    if (ergebnis != Z_STREAM_END) throw std::runtime_error("zlib packt den Block nicht");
    return aus;
}

struct Gepackt {
    std::vector<std::string> bloecke;
    std::vector<std::uint32_t> roh;
    std::vector<std::string> erste;
};

Gepackt packe(const std::vector<std::string>& zeilen, std::size_t groesse) {
    Gepackt g;
    std::string text;
    std::string erster;
    const auto abschliessen = [&] {
        if (text.empty()) return;
        g.bloecke.push_back(gzip(text));
        g.roh.push_back(static_cast<std::uint32_t>(text.size()));
        g.erste.push_back(erster);
        text.clear();
    };
    for (const auto& zeile : zeilen) {
        if (text.empty()) erster = std::string(erstes_feld(zeile));
        text += zeile;
        text += '\n';
        if (text.size() >= groesse) abschliessen();
    }
    abschliessen();
    return g;
}

// The index as the data of the extra subfield, or none when it does not fit.
std::optional<std::string> indexglied(const Gepackt& g) {
    std::string daten;
    daten.push_back(static_cast<char>(fassung));
    schreib_zahl(daten, g.bloecke.size(), 4);
    std::uint64_t pos = 0;
    for (std::size_t i = 0; i < g.bloecke.size(); ++i) {
        if (g.erste[i].size() > 0xFFFF) return std::nullopt;
        schreib_zahl(daten, pos, 8);
        schreib_zahl(daten, g.bloecke[i].size(), 4);
        schreib_zahl(daten, g.roh[i], 4);
        schreib_zahl(daten, g.erste[i].size(), 2);
        daten += g.erste[i];
        pos += g.bloecke[i].size();
    }
    const std::size_t xlen = 4 + daten.size() + 4;
    if (xlen > 0xFFFF) return std::nullopt;
    const std::size_t glied = 12 + xlen + schluss.size();
    schreib_zahl(daten, glied, 4);
    std::string aus{'\x1f', '\x8b', '\x08', '\x04', 0, 0, 0, 0, 0, '\xff'};
    schreib_zahl(aus, xlen, 2);
    aus.push_back(static_cast<char>(kennbyte1));
    aus.push_back(static_cast<char>(kennbyte2));
    schreib_zahl(aus, daten.size(), 2);
    aus += daten;
    aus.append(reinterpret_cast<const char*>(schluss.data()), schluss.size());
    return aus;
}

}  // namespace

void schreibe_tabelle(const std::string& pfad, const std::vector<std::string>& zeilen, std::size_t blockgroesse) {
    // Larger blocks when the index of a very large table would not fit into
    // the extra field.
    std::size_t groesse = blockgroesse;
    Gepackt g = packe(zeilen, groesse);
    std::optional<std::string> index = indexglied(g);
    while (!index) {
        groesse *= 2;
        g = packe(zeilen, groesse);
        index = indexglied(g);
    }
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw std::runtime_error(std::strerror(errno));
    const auto schreib = [&](const std::string& s) {
        std::size_t ab = 0;
        while (ab < s.size()) {
            const ssize_t n = ::write(fd, s.data() + ab, s.size() - ab);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                const int fehler = errno;
                ::close(fd);
                throw std::runtime_error(std::strerror(fehler));
            }
            ab += static_cast<std::size_t>(n);
        }
    };
    for (const auto& block : g.bloecke) schreib(block);
    schreib(*index);
    const bool gesichert = ::fsync(fd) == 0;
    const int fehler = errno;
    if (::close(fd) != 0) throw std::runtime_error(std::strerror(errno));
    if (!gesichert) throw std::runtime_error(std::strerror(fehler));
}

}  // namespace rechenkern::mesh
