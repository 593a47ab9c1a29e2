# The desk records: a 2,000-card canvas and the style marks of 100,000 words.
add_executable(tisch_bench tisch_bench.cpp)
target_link_libraries(tisch_bench PRIVATE LesewerftKern benchmark::benchmark)

# The agreement of the word-class layer with hand-tagged samples (prints it).
add_executable(wortarten_abgleich wortarten_abgleich.cpp)
target_link_libraries(wortarten_abgleich PRIVATE LesewerftKern)
target_compile_definitions(wortarten_abgleich PRIVATE WORTARTEN_DATEN="${CMAKE_CURRENT_SOURCE_DIR}/daten")
