#include "LesewerftKern/Speicher/Satzform.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <sqlite3.h>

namespace LesewerftKern::satzform {

void unlesbar(std::string_view spalte, const char* warum) {
    throw Datenbankfehler(SQLITE_MISMATCH, std::string("row cannot be read: column ") + std::string(spalte) + " " + warum);
}

}  // namespace LesewerftKern::satzform
