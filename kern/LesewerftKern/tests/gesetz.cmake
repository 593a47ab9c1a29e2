# Law texts and the portal's directory, read from hand-made samples in the
# portal's format (daten/gesetze); python3's zipfile packs them at test time,
# xmllint checks that every sample is well-formed.
add_executable(gesetz_tests ${CMAKE_CURRENT_LIST_DIR}/test_gesetz.cpp ${CMAKE_CURRENT_LIST_DIR}/test_normen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_synopse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_aenderungsbefehl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_befehlsanwendung.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_stellungnahme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_kineufassung.cpp)
target_link_libraries(gesetz_tests PRIVATE LesewerftKern GTest::gtest_main)
target_compile_definitions(gesetz_tests PRIVATE GESETZ_DATEN="${CMAKE_CURRENT_LIST_DIR}/daten/gesetze")
gtest_discover_tests(gesetz_tests DISCOVERY_TIMEOUT 60)
