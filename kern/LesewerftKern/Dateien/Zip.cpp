#include "LesewerftKern/Dateien/Zip.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <zlib.h>

#include <limits>

namespace LesewerftKern {

namespace {

QString zipSatzKeinArchiv() {
    return QStringLiteral(
        "Die Datei ist beschädigt oder keine Word-Datei. Öffne sie in Word, sichere sie neu und versuch es noch "
        "einmal.");
}
QString zipSatzKopf() {
    return QStringLiteral(
        "Ein Teil der Datei ist beschädigt. Öffne sie in Word, sichere sie neu und versuch es noch einmal.");
}
QString zipSatzEntpacken() {
    return QStringLiteral(
        "Ein Teil der Datei ließ sich nicht entpacken. Öffne sie in Word, sichere sie neu und versuch es noch "
        "einmal.");
}

// One entry may not ask for more memory than this once unpacked.
constexpr qint64 kZipHoechstGroesse = 536870912;

[[gnu::noinline]] std::uint32_t zipU16(const QByteArray& d, qint64 pos) {
    if (pos < 0 || pos + 2 > d.size()) throw Lesefehler(QStringLiteral("Die Datei ist beschädigt."));
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData()) + pos;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
}

[[gnu::noinline]] std::uint32_t zipU32(const QByteArray& d, qint64 pos) {
    if (pos < 0 || pos + 4 > d.size()) throw Lesefehler(QStringLiteral("Die Datei ist beschädigt."));
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData()) + pos;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

bool zipSignatur(const QByteArray& d, qint64 pos, char c, char e) {
    return pos >= 0 && pos + 4 <= d.size() && d[pos] == 'P' && d[pos + 1] == 'K' && d[pos + 2] == c &&
           d[pos + 3] == e;
}

void zipHaenge16(QByteArray& b, quint64 wert) {
    b.append(char(wert & 0xff));
    b.append(char((wert >> 8) & 0xff));
}

void zipHaenge32(QByteArray& b, quint64 wert) {
    zipHaenge16(b, wert & 0xffff);
    zipHaenge16(b, (wert >> 16) & 0xffff);
}

}  // namespace

std::uint32_t zipCrc(const QByteArray& daten) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* p = reinterpret_cast<const Bytef*>(daten.constData());
    qint64 rest = daten.size();
    // zlib takes lengths as uInt; very large buffers go in pieces.
    while (rest > 0) {
        const uInt stueck = uInt(std::min<qint64>(rest, 1 << 30));
        crc = crc32(crc, p, stueck);
        p += stueck;
        rest -= stueck;
    }
    return std::uint32_t(crc);
}

Zip::Zip(QByteArray daten) : daten_(std::move(daten)) {
    const qint64 n = daten_.size();
    if (n < 22) throw Lesefehler(zipSatzKeinArchiv());
    qint64 ende = -1;
    const qint64 untergrenze = std::max<qint64>(0, n - 65557);
    for (qint64 pos = n - 22; pos >= untergrenze; --pos) {
        if (zipSignatur(daten_, pos, 5, 6)) {
            ende = pos;
            break;
        }
    }
    if (ende < 0) throw Lesefehler(zipSatzKeinArchiv());
    const std::uint32_t anzahl = zipU16(daten_, ende + 10);
    qint64 pos = zipU32(daten_, ende + 16);
    for (std::uint32_t i = 0; i < anzahl; ++i) {
        if (pos < 0 || pos + 4 > n) zipU32(daten_, pos);  // outside the archive: "beschädigt"
        if (!zipSignatur(daten_, pos, 1, 2)) throw Lesefehler(zipSatzKeinArchiv());
        const qint64 namenslaenge = zipU16(daten_, pos + 28);
        const qint64 extralaenge = zipU16(daten_, pos + 30);
        const qint64 kommentarlaenge = zipU16(daten_, pos + 32);
        Eintrag e;
        e.methode = std::uint16_t(zipU16(daten_, pos + 10));
        e.crc = zipU32(daten_, pos + 16);
        e.gepackt = zipU32(daten_, pos + 20);
        e.groesse = zipU32(daten_, pos + 24);
        e.kopf = zipU32(daten_, pos + 42);
        if (pos + 46 + namenslaenge > n) throw Lesefehler(zipSatzKeinArchiv());
        const QString name =
            QString::fromUtf8(daten_.constData() + pos + 46, namenslaenge).normalized(QString::NormalizationForm_C);
        eintraege_.insert(name, e);
        pos += 46 + namenslaenge + extralaenge + kommentarlaenge;
    }
}

std::optional<QByteArray> Zip::lies(const QString& name) const {
    const auto it = eintraege_.constFind(name.normalized(QString::NormalizationForm_C));
    if (it == eintraege_.constEnd()) return std::nullopt;
    const Eintrag& e = it.value();
    if (!zipSignatur(daten_, e.kopf, 3, 4)) throw Lesefehler(zipSatzKopf());
    const qint64 anfang = e.kopf + 30 + zipU16(daten_, e.kopf + 26) + zipU16(daten_, e.kopf + 28);
    const qint64 schluss = anfang + e.gepackt;
    if (schluss > daten_.size() || e.groesse > kZipHoechstGroesse)
        throw Lesefehler(QStringLiteral("Die Datei ist zu groß oder beschädigt."));
    QByteArray aus;
    switch (e.methode) {
        case 0:
            if (e.gepackt != e.groesse) throw Lesefehler(zipSatzEntpacken());
            aus = daten_.mid(anfang, e.gepackt);
            break;
        case 8: {
            if (e.groesse == 0) {
                // An empty entry: nothing to unpack, but a recorded checksum
                // other than that of no bytes tells of damage.
                if (e.crc != 0) throw Lesefehler(zipSatzEntpacken());
                return QByteArray();
            }
            if (e.gepackt == 0) throw Lesefehler(zipSatzEntpacken());
            aus = QByteArray(e.groesse, Qt::Uninitialized);
            z_stream z{};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw Lesefehler(zipSatzEntpacken());
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(daten_.constData() + anfang));
            z.avail_in = uInt(e.gepackt);
            z.next_out = reinterpret_cast<Bytef*>(aus.data());
            z.avail_out = uInt(e.groesse);
            const int ergebnis = inflate(&z, Z_FINISH);
            const uLong heraus = z.total_out;
            inflateEnd(&z);
            // The stream must end exactly at the recorded size: one that stops
            // short or would run on is damaged.
            if (ergebnis != Z_STREAM_END || qint64(heraus) != e.groesse) throw Lesefehler(zipSatzEntpacken());
            break;
        }
        default:
            throw Lesefehler(QStringLiteral(
                "Die Datei ist mit einem Verfahren gepackt, das Lesewerft nicht kennt. Sichere sie in Word neu."));
    }
    if (zipCrc(aus) != e.crc) throw Lesefehler(zipSatzEntpacken());
    return aus;
}

QByteArray zip(const std::vector<Zipeintrag>& eintraege) {
    constexpr quint64 kGrenze32 = std::numeric_limits<std::uint32_t>::max();  // the 64-bit marker
    if (eintraege.size() > 65535) throw ZuGrossFuerWord();
    QByteArray archiv;
    QByteArray verzeichnis;
    for (const Zipeintrag& e : eintraege) {
        const QByteArray name = e.name.toUtf8();
        if (name.size() > 65535 || quint64(e.daten.size()) >= kGrenze32) throw ZuGrossFuerWord();
        const std::uint32_t crc = zipCrc(e.daten);
        QByteArray gepackt;
        bool gepacktIstKleiner = false;
        if (!e.daten.isEmpty()) {
            gepackt = QByteArray(e.daten.size(), Qt::Uninitialized);
            z_stream z{};
            if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK) {
                z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.daten.constData()));
                z.avail_in = uInt(e.daten.size());
                z.next_out = reinterpret_cast<Bytef*>(gepackt.data());
                z.avail_out = uInt(gepackt.size());
                // A stream that does not fit into as many bytes as the content
                // has never ends here; the entry is then stored.
                if (deflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out > 0) {
                    gepackt.truncate(qsizetype(z.total_out));
                    gepacktIstKleiner = true;
                }
                deflateEnd(&z);
            }
        }
        const QByteArray& gespeichert = gepacktIstKleiner ? gepackt : e.daten;
        const quint64 versatz = quint64(archiv.size());
        if (versatz >= kGrenze32) throw ZuGrossFuerWord();

        QByteArray block;  // shared by the local header and the directory record
        zipHaenge16(block, 20);
        zipHaenge16(block, 0x0800);
        zipHaenge16(block, gepacktIstKleiner ? 8 : 0);
        zipHaenge16(block, 0);
        zipHaenge16(block, 0x0021);
        zipHaenge32(block, crc);
        zipHaenge32(block, quint64(gespeichert.size()));
        zipHaenge32(block, quint64(e.daten.size()));
        zipHaenge16(block, quint64(name.size()));

        archiv.append("PK\x03\x04", 4);
        archiv.append(block);
        zipHaenge16(archiv, 0);
        archiv.append(name);
        archiv.append(gespeichert);
        if (quint64(archiv.size()) >= kGrenze32) throw ZuGrossFuerWord();

        verzeichnis.append("PK\x01\x02", 4);
        zipHaenge16(verzeichnis, 20);
        verzeichnis.append(block);
        verzeichnis.append(QByteArray(12, '\0'));
        zipHaenge32(verzeichnis, versatz);
        verzeichnis.append(name);
    }
    const quint64 verzeichnisAb = quint64(archiv.size());
    if (verzeichnisAb + quint64(verzeichnis.size()) >= kGrenze32) throw ZuGrossFuerWord();
    archiv.append(verzeichnis);
    archiv.append("PK\x05\x06", 4);
    zipHaenge16(archiv, 0);
    zipHaenge16(archiv, 0);
    zipHaenge16(archiv, eintraege.size());
    zipHaenge16(archiv, eintraege.size());
    zipHaenge32(archiv, quint64(verzeichnis.size()));
    zipHaenge32(archiv, verzeichnisAb);
    zipHaenge16(archiv, 0);
    return archiv;
}

}  // namespace LesewerftKern
