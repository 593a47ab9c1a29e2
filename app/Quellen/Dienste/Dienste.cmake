# The application-wide services: typed settings, the probe build's hooks,
# announcements, the keyring store, the trail of last steps, the update
# notice's numbers, the library's place, and the core's network as the
# application hands it to its work. Included from app/CMakeLists.txt.
find_package(Qt6 REQUIRED COMPONENTS Network DBus Multimedia)
find_package(Qt6Keychain REQUIRED)
set(_ordner Quellen/Dienste)
target_sources(LesewerftOberflaeche PRIVATE
  ${_ordner}/Vorgaben.hpp ${_ordner}/Vorgaben.cpp
  ${_ordner}/Probehaken.hpp ${_ordner}/Probehaken.cpp
  ${_ordner}/Ansage.hpp ${_ordner}/Ansage.cpp
  ${_ordner}/Bibliotheksort.hpp ${_ordner}/Bibliotheksort.cpp
  ${_ordner}/Schluessel.hpp ${_ordner}/Schluessel.cpp
  ${_ordner}/Spur.hpp ${_ordner}/Spur.cpp
  ${_ordner}/Aktualisierung.hpp ${_ordner}/Aktualisierung.cpp
  ${_ordner}/Netzumfeld.hpp ${_ordner}/Netzumfeld.cpp
  ${_ordner}/KIKontingent.hpp ${_ordner}/KIKontingent.cpp
  ${_ordner}/Mikrofon.hpp ${_ordner}/Mikrofon.cpp)
target_link_libraries(LesewerftOberflaeche PUBLIC Qt6::Network Qt6::DBus Qt6Keychain::Qt6Keychain Qt6::Multimedia)
# The version the user sees, the build number an update notice compares, and
# the update feed (none: Linux installs are updated by the package manager).
target_compile_definitions(LesewerftOberflaeche PRIVATE
  LESEWERFT_FASSUNG="0.1" LESEWERFT_BAU="1" LESEWERFT_FEED="")
add_subdirectory(${_ordner}/tests)
