// ZIP archives held wholly in memory: the reader that the importers of Word,
// OpenDocument, spreadsheet and QDA packages share, and the writer that packs
// every Word document the program writes. Only what those containers need:
// one disk, no encryption, no 64-bit extension, stored or DEFLATE entries.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace LesewerftKern {

// Reads the central directory once and hands out single entries by name.
// Never changed after creation, so several threads may call `lies` at once.
class Zip {
  public:
    // One record of the central directory.
    struct Eintrag {
        std::uint16_t methode = 0;  // 0 stored, 8 DEFLATE, anything else unknown
        qint64 gepackt = 0;         // bytes of the stored data
        qint64 groesse = 0;         // bytes once unpacked
        qint64 kopf = 0;            // offset of the local header
        std::uint32_t crc = 0;      // CRC-32 of the unpacked bytes
    };

    // Throws `Lesefehler` when the bytes are no readable archive.
    explicit Zip(QByteArray daten);

    // The entries by name. Names are kept in Unicode's composed form (NFC), so
    // that a name written decomposed by one program is found by the composed
    // spelling of another.
    const QHash<QString, Eintrag>& eintraege() const { return eintraege_; }

    // The unpacked bytes of the entry, or nothing when the archive has no
    // entry of that name (compared exactly, case-sensitively, after NFC).
    // Throws `Lesefehler` when the entry cannot be read: its bytes must
    // unpack to exactly the recorded size and match the recorded CRC-32.
    std::optional<QByteArray> lies(const QString& name) const;

    const QByteArray& daten() const { return daten_; }

  private:
    QByteArray daten_;
    QHash<QString, Eintrag> eintraege_;
};

// One named entry handed to the writer.
struct Zipeintrag {
    QString name;  // path inside the archive, forward slashes, written as UTF-8
    QByteArray daten;
};

// The bytes of an archive holding the entries in the given order. Each entry
// is DEFLATE-compressed when that makes it smaller, else stored. Throws
// `ZuGrossFuerWord` when the entries go beyond what the format can record
// (65,535 entries, names of 65,535 bytes, sizes and offsets below 4 GiB).
QByteArray zip(const std::vector<Zipeintrag>& eintraege);

// CRC-32 as the ZIP format uses it.
std::uint32_t zipCrc(const QByteArray& daten);

}  // namespace LesewerftKern
