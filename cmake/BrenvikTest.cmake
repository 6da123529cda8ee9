# One place registers every test executable, with the environment every test
# runs in: no display, and a private configuration folder so that no test ever
# reads or writes the user's own rate settings.
include(GoogleTest)

# OWN_MAIN: the test brings its own main() (GUI tests need a QApplication).
function(brenvik_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE BRENVIK_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    BRENVIK_SHIPPED_TABLES="${PROJECT_SOURCE_DIR}/data/withholding")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/xdg-config-${name};LC_ALL=C.UTF-8")
endfunction()
