# zuna_module(<name> [DIR <folder>] DEPS <targets...>)
# A static library from every .cpp of one folder (not its sub-folders).
function(zuna_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp ${M_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    # Nothing built here yet: an interface library keeps the dependants linking.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS)
endfunction()

# zuna_gtest(<name> [TIMEOUT <s>] DEPS <targets...>): one GoogleTest program from every .cpp of
# the folder; each test fails after TIMEOUT seconds (default 300).
function(zuna_gtest name)
  cmake_parse_arguments(T "" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} zuna_testsupport GTest::gtest GTest::gmock)
  # A hang fails with its name within minutes instead of eating CI's whole budget; the longest
  # case takes about 30 s in a plain build and a few times that under the sanitizers.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${T_TIMEOUT})
endfunction()

# zuna_qtest(<file.cpp> DEPS <targets...>): one QtTest program per file, run offscreen.
function(zuna_qtest src)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  get_filename_component(base ${src} NAME_WE)
  add_executable(${base} ${src})
  target_link_libraries(${base} PRIVATE ${T_DEPS} zuna_testsupport Qt6::Test)
  add_test(NAME ${base} COMMAND ${base})
  set_tests_properties(${base} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
