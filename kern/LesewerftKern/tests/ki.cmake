# AI access in the core: stance, project rule, providers, the stored choice
# on a settings file in a temporary folder.
add_executable(ki_kern_tests ${CMAKE_CURRENT_LIST_DIR}/test_ki_wahl.cpp)
target_link_libraries(ki_kern_tests PRIVATE LesewerftKern GTest::gtest_main)
gtest_discover_tests(ki_kern_tests DISCOVERY_TIMEOUT 60)

# Ways, the AI client against a stand-in server on 127.0.0.1 that answers
# from the kernel's recorded answers, sending with the AI log, and the texts
# built around questions, suggestions and conversations.
add_executable(ki_zugang_tests
  ${CMAKE_CURRENT_LIST_DIR}/netz_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ki_zugang.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ki_versand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ki_senden.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ki_texte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ki_gespraeche.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ki_sdk_abgleich.cpp)
target_link_libraries(ki_zugang_tests PRIVATE LesewerftKern Qt6::Network GTest::gtest)
target_compile_definitions(ki_zugang_tests PRIVATE
  KI_ANTWORTEN="${CMAKE_SOURCE_DIR}/rechenkern/tests/ki/antworten"
  MESH_ORDNER="${CMAKE_SOURCE_DIR}/app/Ressourcen/mesh"
  KI_SDK_SKRIPT="${CMAKE_CURRENT_LIST_DIR}/ki_sdk_abgleich.js"
  TESTWERKZEUGE_NODE_MODULES="${TESTWERKZEUGE_NODE_MODULES}")
# The providers' npm libraries as the outside reference (tools/testwerkzeuge).
if(NODE_PROGRAMM)
  target_compile_definitions(ki_zugang_tests PRIVATE NODE_PROGRAMM="${NODE_PROGRAMM}")
endif()
gtest_discover_tests(ki_zugang_tests DISCOVERY_TIMEOUT 60)
