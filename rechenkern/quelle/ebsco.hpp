// Traces of the databases that EBSCO hosts, collected per imported record:
// they give the entry's origin "_herkunft", and links into the vendor's
// platform are kept out of the entry.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::quelle {

class Ebscospur {
  public:
    // Records one database trace.
    void datenbank(std::string_view text);
    // Records the traces of a web address; false when the address leads into
    // the vendor's platform and is to be left out of the entry.
    bool adresse(std::string_view url);
    // "cinahl", "ebsco" or nothing.
    std::optional<std::string> herkunft() const;

  private:
    std::vector<std::string> datenbanken_;
    bool ebsco_ = false;
};

}  // namespace rechenkern::quelle
