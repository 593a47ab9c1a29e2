# The core's network as the application hands it to its work: the service
# layer with the keyring's keys and the probe build's network mode. Included
# from app/CMakeLists.txt.
target_sources(LesewerftOberflaeche PRIVATE Quellen/Netzumfeld.hpp Quellen/Netzumfeld.cpp)
add_subdirectory(Quellen/tests/netz)
