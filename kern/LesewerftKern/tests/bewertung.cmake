# Appraisals, own appraisal forms, the study profile and the evidence table's
# own columns, on real SQLite files and form files in temporary folders.
add_executable(bewertung_tests ${CMAKE_CURRENT_LIST_DIR}/test_bewertungen.cpp)
target_link_libraries(bewertung_tests PRIVATE LesewerftKern GTest::gtest_main)
gtest_discover_tests(bewertung_tests DISCOVERY_TIMEOUT 60)
