# The application-wide services: the keyring store, notifications of margin
# notes, the trail of last steps, feedback to the maker with its sheet and
# row, the font and theme pop-over, and the workspace's source actions,
# export and backup. Included from app/CMakeLists.txt.
find_package(Qt6 REQUIRED COMPONENTS Network DBus)
find_package(Qt6Keychain REQUIRED)
set(_dienste_qml
  Huelle/Feedbackzeile.qml Huelle/Feedbackblatt.qml
  Huelle/SchriftUndThemaKnopf.qml Huelle/SchriftUndThema.qml)
set(_dienste_pfade)
foreach(_datei ${_dienste_qml})
  get_filename_component(_name ${_datei} NAME)
  set_source_files_properties(Quellen/${_datei} PROPERTIES QT_RESOURCE_ALIAS ${_name})
  list(APPEND _dienste_pfade Quellen/${_datei})
endforeach()
qt_target_qml_sources(LesewerftOberflaeche QML_FILES ${_dienste_pfade})
target_sources(LesewerftOberflaeche PRIVATE
  Quellen/Schluessel.hpp Quellen/Schluessel.cpp
  Quellen/Spur.hpp Quellen/Spur.cpp
  Quellen/Mitteilungen.hpp Quellen/Mitteilungen.cpp
  Quellen/ArbeitsplatzQuellen.cpp
  Quellen/Huelle/Feedback.hpp Quellen/Huelle/Feedback.cpp
  Quellen/Huelle/SchriftUndThemaWahl.hpp Quellen/Huelle/SchriftUndThemaWahl.cpp)
target_link_libraries(LesewerftOberflaeche PUBLIC Qt6::Network Qt6::DBus Qt6Keychain::Qt6Keychain)
add_subdirectory(Quellen/tests/dienste)
