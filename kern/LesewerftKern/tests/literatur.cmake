# Tests of the literature list's pure helpers and of the records behind it:
# filter and counts, row marks, screening order, PDFs and highlights.
add_executable(literatur_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_zeilen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_literaturfilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_pdfanhang.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sichtungsurteile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sichten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_evidenzlage.cpp)
target_link_libraries(literatur_tests PRIVATE LesewerftKern GTest::gtest_main)
gtest_discover_tests(literatur_tests DISCOVERY_TIMEOUT 60)

# The PDF facility against PDFs the tests write and against real PDFs read by
# qpdf and pdftotext.
add_executable(pdf_tests ${CMAKE_CURRENT_LIST_DIR}/test_pdfdokument.cpp)
target_link_libraries(pdf_tests PRIVATE LesewerftKern Qt6::Gui GTest::gtest_main)
gtest_discover_tests(pdf_tests DISCOVERY_TIMEOUT 60)

# The text layer of scans: recognition on scans made by pdftoppm and img2pdf.
add_executable(textebene_tests ${CMAKE_CURRENT_LIST_DIR}/test_textebene.cpp)
target_link_libraries(textebene_tests PRIVATE LesewerftKern Qt6::Gui GTest::gtest)
gtest_discover_tests(textebene_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
