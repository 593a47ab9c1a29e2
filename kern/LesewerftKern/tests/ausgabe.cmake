# The work written out: output paragraphs, the Word writer and its style
# sheet, the gathering from a library, the PDF/A conversion. python-docx,
# pandoc, xmllint, LibreOffice and pdftotext read what is written (test tools
# only).
add_executable(ausgabe_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_ausgabe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_worddatei.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_pdfa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_arbeitsausgabe.cpp)
target_link_libraries(ausgabe_tests PRIVATE LesewerftKern GTest::gtest_main)
target_compile_definitions(ausgabe_tests PRIVATE
  STILE_ORDNER="/usr/share/citation-style-language/styles")
gtest_discover_tests(ausgabe_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
