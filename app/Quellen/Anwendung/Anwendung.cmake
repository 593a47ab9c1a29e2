# The application object, its delegate, the menu bar with its one command
# table, the update notice and the probe's start: views join the module
# "Lesewerft", C++ the interface library. Included from app/CMakeLists.txt.
set(_anwendung_qml
  Quellen/Menueleiste.qml
  Quellen/Menues/Befehlspunkt.qml
  Quellen/Menues/Befehlsmenue.qml
  Quellen/Menues/Trennlinie.qml)
foreach(_datei ${_anwendung_qml})
  get_filename_component(_name ${_datei} NAME)
  set_source_files_properties(${_datei} PROPERTIES QT_RESOURCE_ALIAS ${_name})
endforeach()
qt_target_qml_sources(LesewerftOberflaeche QML_FILES ${_anwendung_qml})
target_sources(LesewerftOberflaeche PRIVATE
  Quellen/Befehle.hpp Quellen/Befehle.cpp
  Quellen/Aktualisierung.hpp Quellen/Aktualisierung.cpp
  Quellen/AppDelegate.hpp Quellen/AppDelegate.cpp
  Quellen/LesewerftApp.hpp Quellen/LesewerftApp.cpp)
# The version the user sees, the build number an update notice compares, and
# the update feed (none: Linux installs are updated by the package manager).
target_compile_definitions(LesewerftOberflaeche PRIVATE
  LESEWERFT_FASSUNG="0.1" LESEWERFT_BAU="1" LESEWERFT_FEED="")
add_subdirectory(Quellen/tests/Anwendung)
