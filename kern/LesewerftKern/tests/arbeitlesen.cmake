# The readers of manuscript files against outside readers of the same files:
# pandoc, unrtf, antiword, pdftotext and tesseract (test tools), on sample
# files of Debian packages read in place and on files LibreOffice converts
# into a temporary folder once per run.
add_executable(arbeitlesen_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_arbeitlesen_docx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_arbeitlesen_odt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_arbeitlesen_pdf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_arbeitlesen_rtf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_arbeitlesen_seiten.cpp)
target_link_libraries(arbeitlesen_tests PRIVATE LesewerftKern Qt6::Gui GTest::gtest_main)
# Tesseract's OpenMP team spins on a busy machine; one thread is faster.
gtest_discover_tests(arbeitlesen_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 ENVIRONMENT OMP_THREAD_LIMIT=1)
