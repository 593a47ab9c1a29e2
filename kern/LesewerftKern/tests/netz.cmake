# Tests of the network area: the HTTP client against a server on 127.0.0.1
# that the tests start, and against recorded answers of the real services.
add_executable(netz_tests
  ${CMAKE_CURRENT_LIST_DIR}/netz_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_takt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_probenetz.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_probeantworten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_abrufer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_schluessel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_zahlsaetze.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_trefferzeilen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_treffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_trefferabruf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_alle_dienste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_netzschicht.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_zaehlen.cpp)
target_link_libraries(netz_tests PRIVATE LesewerftKern Qt6::Network GTest::gtest)
target_compile_definitions(netz_tests PRIVATE DIENSTE="${LESEWERFT_TESTDATEN}/dienste"
  ANTWORTEN="${CMAKE_CURRENT_LIST_DIR}/antworten")
gtest_discover_tests(netz_tests DISCOVERY_TIMEOUT 60)
