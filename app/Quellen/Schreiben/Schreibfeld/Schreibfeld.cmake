# The writing field: its C++ parts join the interface library, its view the
# module "Lesewerft". Included from app/CMakeLists.txt.
set(_schreibfeld_ordner Quellen/Schreibfeld)
set(_schreibfeld_qml Schreibflaeche.qml Schreibfeldprobe.qml)
set(_schreibfeld_pfade)
foreach(_datei ${_schreibfeld_qml})
  set_source_files_properties(${_schreibfeld_ordner}/${_datei} PROPERTIES QT_RESOURCE_ALIAS ${_datei})
  list(APPEND _schreibfeld_pfade ${_schreibfeld_ordner}/${_datei})
endforeach()
qt_target_qml_sources(LesewerftOberflaeche QML_FILES ${_schreibfeld_pfade})
target_sources(LesewerftOberflaeche PRIVATE
  ${_schreibfeld_ordner}/Marke.hpp ${_schreibfeld_ordner}/Marke.cpp
  ${_schreibfeld_ordner}/Markenbilder.hpp ${_schreibfeld_ordner}/Markenbilder.cpp
  ${_schreibfeld_ordner}/Satzstile.hpp ${_schreibfeld_ordner}/Satzstile.cpp
  ${_schreibfeld_ordner}/Schreibfeld.hpp ${_schreibfeld_ordner}/Schreibfeld.cpp)
target_include_directories(LesewerftOberflaeche PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${_schreibfeld_ordner})
add_subdirectory(${_schreibfeld_ordner}/tests)
if(TARGET benchmark::benchmark)
  add_executable(schreibfeld_bench ${CMAKE_SOURCE_DIR}/bench/schreibfeld_bench.cpp)
  target_link_libraries(schreibfeld_bench PRIVATE LesewerftOberflaeche LesewerftOberflaecheplugin
    Qt6::Test benchmark::benchmark)
  add_executable(schreibfeld_oeffnen_bench ${CMAKE_SOURCE_DIR}/bench/schreibfeld_oeffnen_bench.cpp)
  target_link_libraries(schreibfeld_oeffnen_bench PRIVATE LesewerftOberflaeche LesewerftOberflaecheplugin
    Qt6::Test benchmark::benchmark)
endif()
