# Tests of the writing checks: style, language-check client, claims and
# quotations, the stored checks, the speech model download.
add_executable(pruefen_tests
  ${CMAKE_CURRENT_LIST_DIR}/pruefen_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_stilpruefung.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sprachpruefung.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_pruefung.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sprachmodell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_tonwandler.cpp)
target_link_libraries(pruefen_tests PRIVATE LesewerftKern Qt6::Network GTest::gtest)
gtest_discover_tests(pruefen_tests DISCOVERY_TIMEOUT 60)

# A download in a process of its own, for the test that kills it mid-transfer.
add_executable(modell_laden_hilfe ${CMAKE_CURRENT_LIST_DIR}/modell_laden_hilfe.cpp)
target_link_libraries(modell_laden_hilfe PRIVATE LesewerftKern Qt6::Network)
add_dependencies(pruefen_tests modell_laden_hilfe)
target_compile_definitions(pruefen_tests PRIVATE MODELL_LADEN_HILFE="$<TARGET_FILE:modell_laden_hilfe>")
