# The PRISMA counts (pure computation, and read from a library) and the flow
# diagram, whose PDF is read back with pdftotext (poppler-utils, a test tool)
# and whose pictures go into build/bilder for anyone to look at.
add_executable(prisma_tests
  ${CMAKE_CURRENT_LIST_DIR}/prisma_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_prismazahlen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_prismabild.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_prisma_bibliothek.cpp)
target_link_libraries(prisma_tests PRIVATE LesewerftKern Qt6::Gui GTest::gtest)
target_compile_definitions(prisma_tests PRIVATE LESEWERFT_BILDER="${CMAKE_BINARY_DIR}/bilder")
gtest_discover_tests(prisma_tests DISCOVERY_TIMEOUT 60)
