# The main window's shell: its views join the module "Lesewerft", its C++
# helpers the interface library. Included (not added as a subdirectory) so
# that the module's generated sources stay in the folder of the module's
# target.
set(_huelle_ordner Quellen/Huelle)
set(_huelle
  Leistenmulde.qml Leistenzeichen.qml Leistenwort.qml Reiterleiste.qml
  Projektmenue.qml Verlaufspfeile.qml Kopfleiste.qml Suchfeld.qml
  Mitteilung.qml Griffrand.qml Werkstattstapel.qml Ungebaut.qml
  Blattbuehne.qml Huelle.qml Rueckfrage.qml)
set(_huelle_pfade)
foreach(_datei ${_huelle})
  set_source_files_properties(${_huelle_ordner}/${_datei} PROPERTIES QT_RESOURCE_ALIAS ${_datei})
  list(APPEND _huelle_pfade ${_huelle_ordner}/${_datei})
endforeach()
qt_target_qml_sources(LesewerftOberflaeche QML_FILES ${_huelle_pfade})
target_sources(LesewerftOberflaeche PRIVATE
  ${_huelle_ordner}/Leistenlage.hpp ${_huelle_ordner}/Leistenlage.cpp
  ${_huelle_ordner}/Ansichten.hpp ${_huelle_ordner}/Ansichten.cpp
  ${_huelle_ordner}/Blattfenster.hpp ${_huelle_ordner}/Blattfenster.cpp)
target_include_directories(LesewerftOberflaeche PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${_huelle_ordner})
add_subdirectory(${_huelle_ordner}/tests)
# Switching workshops and projects in the window on a seeded library.
if(benchmark_FOUND)
  add_executable(huelle_bench ${CMAKE_SOURCE_DIR}/bench/huelle_bench.cpp)
  target_include_directories(huelle_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${_huelle_ordner}/tests)
  target_link_libraries(huelle_bench PRIVATE
    LesewerftOberflaeche LesewerftOberflaecheplugin Qt6::Test benchmark::benchmark)
endif()
