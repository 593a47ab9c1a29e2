# The ZIP reader and writer, the XML event reader and the runner of outside
# programs. python3's zipfile makes reference archives; zip and unzip check
# what the writer packs.
add_executable(dateien_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_zip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sax.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_prozess.cpp)
target_link_libraries(dateien_tests PRIVATE LesewerftKern GTest::gtest_main)
gtest_discover_tests(dateien_tests DISCOVERY_TIMEOUT 60)
