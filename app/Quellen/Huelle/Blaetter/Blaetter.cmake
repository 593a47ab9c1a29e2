# The modal sheets and their frame. Included from app/CMakeLists.txt so that
# their views join the module "Lesewerft".
set(_blaetter_ordner Quellen/Blaetter)
set(_blaetter_qml Blattrahmen.qml Stilwahl.qml NeuesProjekt.qml)
set(_blaetter_pfade)
foreach(_datei ${_blaetter_qml})
  set_source_files_properties(${_blaetter_ordner}/${_datei} PROPERTIES QT_RESOURCE_ALIAS ${_datei})
  list(APPEND _blaetter_pfade ${_blaetter_ordner}/${_datei})
endforeach()
qt_target_qml_sources(LesewerftOberflaeche QML_FILES ${_blaetter_pfade})
target_sources(LesewerftOberflaeche PRIVATE
  ${_blaetter_ordner}/Neuprojekt.hpp ${_blaetter_ordner}/Neuprojekt.cpp)
target_include_directories(LesewerftOberflaeche PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${_blaetter_ordner})
add_subdirectory(${_blaetter_ordner}/tests)
