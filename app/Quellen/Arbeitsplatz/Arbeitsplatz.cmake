# The workspace: the application-wide model, its topics one file each, and the
# five desks it holds. Included from app/CMakeLists.txt.
target_sources(LesewerftOberflaeche PRIVATE
  Quellen/Arbeitsplatz.hpp Quellen/Arbeitsplatz.cpp
  Quellen/ArbeitsplatzAuswahl.cpp
  Quellen/ArbeitsplatzHinweise.cpp
  Quellen/ArbeitsplatzLaden.hpp Quellen/ArbeitsplatzLaden.cpp
  Quellen/ArbeitsplatzLage.cpp
  Quellen/ArbeitsplatzOeffnen.cpp
  Quellen/ArbeitsplatzProjekte.cpp
  Quellen/ArbeitsplatzStile.cpp
  Quellen/Startfehler.hpp
  Quellen/Projekttisch.hpp Quellen/Projekttisch.cpp
  Quellen/Schreibtisch.hpp Quellen/Schreibtisch.cpp
  Quellen/Leinwandtisch.hpp
  Quellen/Studientisch.hpp
  Quellen/Gesetzestisch.hpp
  Quellen/Uebersichtsdaten.hpp Quellen/Uebersichtsdaten.cpp)
add_subdirectory(Quellen/tests/arbeitsplatz)

# Opening and the first reload of a large library.
if(TARGET benchmark::benchmark)
  add_executable(arbeitsplatz_bench ${CMAKE_SOURCE_DIR}/bench/arbeitsplatz_bench.cpp)
  target_link_libraries(arbeitsplatz_bench PRIVATE LesewerftOberflaeche LesewerftOberflaecheplugin benchmark::benchmark)
endif()
