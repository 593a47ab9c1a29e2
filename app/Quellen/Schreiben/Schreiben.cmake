# The writing workshop: the writing field in Schreibfeld/ (its C++ parts join
# the interface library, its view the module "Lesewerft"). Included from
# app/CMakeLists.txt.
set(_ordner Quellen/Schreiben)
lesewerft_ansichten(${_ordner}/Schreibfeld Schreibflaeche.qml Schreibfeldprobe.qml Schreibansicht.qml
  Abbildungswahl.qml)
target_sources(LesewerftOberflaeche PRIVATE
  ${_ordner}/Schreibfeld/Marke.hpp ${_ordner}/Schreibfeld/Marke.cpp
  ${_ordner}/Schreibfeld/Markenbilder.hpp ${_ordner}/Schreibfeld/Markenbilder.cpp
  ${_ordner}/Schreibfeld/Schreibfeld.hpp ${_ordner}/Schreibfeld/Schreibfeld.cpp
  ${_ordner}/Schreibfeld/Schreibbefehle.cpp
  ${_ordner}/Schreibfeld/Schreibeinschuebe.cpp
  ${_ordner}/Schreibfeld/Schreibspalte.hpp ${_ordner}/Schreibfeld/Schreibspalte.cpp
  ${_ordner}/Schreibfeld/Feldhalter.hpp ${_ordner}/Schreibfeld/Feldhalter.cpp)
lesewerft_oberflaechentests(schreiben_tests
  ${_ordner}/Schreibfeld/tests/Probeansicht.hpp
  ${_ordner}/Schreibfeld/tests/Schreibfeld_test.cpp
  ${_ordner}/Schreibfeld/tests/Markenbilder_test.cpp
  ${_ordner}/Schreibfeld/tests/Schreibtischmarke_test.cpp
  ${_ordner}/Schreibfeld/tests/Schreibbefehle_test.cpp
  ${_ordner}/Schreibfeld/tests/Schreibzeiger_test.cpp
  ${_ordner}/Schreibfeld/tests/Schreibansicht_test.cpp
  ${_ordner}/Schreibfeld/tests/Schreibeinschuebe_test.cpp)
if(TARGET benchmark::benchmark)
  foreach(_bench schreibfeld_bench schreibfeld_oeffnen_bench schreibansicht_bench)
    add_executable(${_bench} ${CMAKE_SOURCE_DIR}/bench/${_bench}.cpp)
    target_link_libraries(${_bench} PRIVATE LesewerftOberflaeche LesewerftOberflaecheplugin
      Qt6::Test benchmark::benchmark)
    lesewerft_bench(${_bench})
  endforeach()
endif()
