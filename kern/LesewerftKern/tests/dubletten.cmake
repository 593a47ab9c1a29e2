# Duplicates and merging, adding by identifier, PubMed completion, the
# retraction check, fresh data, and what a PDF says about itself.
add_executable(dubletten_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_zusammenfuehren.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_dublette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_hereinholen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_pdfbefund.cpp)
target_link_libraries(dubletten_tests PRIVATE LesewerftKern Qt6::Gui GTest::gtest_main)
target_compile_definitions(dubletten_tests PRIVATE DIENSTE="${LESEWERFT_TESTDATEN}/dienste" TESTDATEN="${LESEWERFT_TESTDATEN}")
gtest_discover_tests(dubletten_tests DISCOVERY_TIMEOUT 60)

# Duplicate quality on labelled sets from real records (recipe in bench/daten).
add_executable(dubletten_guete ${CMAKE_CURRENT_LIST_DIR}/dubletten_guete.cpp)
target_link_libraries(dubletten_guete PRIVATE LesewerftKern nlohmann_json::nlohmann_json)
add_test(NAME dubletten_guete
  COMMAND dubletten_guete ${CMAKE_SOURCE_DIR}/bench/daten/dubletten_rezept.json ${LESEWERFT_TESTDATEN}/dienste
          /usr/share/texlive/texmf-dist/bibtex/bib)
