# Build helpers shared by every folder.

# Adds every direct child folder of DIR that has a CMakeLists.txt, so new areas need no edit here.
function(vexa_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# The precompiled header of cmake/pch.h, made once (target vexa_pch) and used by every library
# and test: reading those headers was about half of each compile. GCC takes the compiled form
# only with the same flags, and reads the headers themselves otherwise (-Winvalid-pch says so).
function(vexa_pch_anlegen)
  # Made with none of Qt's QT_*_LIB macros, which the headers do not read: GCC refuses a header
  # made with a macro its user lacks, and the users link different parts of Qt.
  add_library(vexa_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  set_target_properties(vexa_pch PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
  target_include_directories(vexa_pch SYSTEM PRIVATE
                             $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  # Qt's own targets define QT_NO_DEBUG outside Debug builds, and the users then have it.
  target_compile_definitions(vexa_pch PRIVATE $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
  target_precompile_headers(vexa_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
endfunction()

function(vexa_pch_nutzen name)
  if(TARGET vexa_pch)
    target_precompile_headers(${name} REUSE_FROM vexa_pch)
    # Where GCC cannot take the compiled form it reads the header itself, also in a library that
    # links only Qt's core.
    target_include_directories(${name} SYSTEM PRIVATE
                               $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  endif()
endfunction()

# vexa_library(name SOURCES ... LIBS ...): a static library whose headers are included as
# "<folder>/<header>" from the source root.
function(vexa_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  vexa_pch_nutzen(${name})
endfunction()

# vexa_area_library(name LIBS ...): the static library of an area folder; an area that has no
# code yet is an empty interface library, so that its users link either way.
function(vexa_area_library name)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  vexa_glob_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    vexa_glob_sources(all ${CMAKE_CURRENT_SOURCE_DIR})
    vexa_library(${name} SOURCES ${all} LIBS ${L_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_LIBS})
  endif()
endfunction()

# vexa_test(name SOURCES ... LIBS ...): one GoogleTest executable, each test case its own CTest
# test so that ctest -j spreads them over the cores. Runs without a display.
function(vexa_test name)
  if(NOT VEXA_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vexa_testsupport)
  vexa_pch_nutzen(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# vexa_benchmark(name SOURCES ... LIBS ...): a Google Benchmark executable (not a test).
function(vexa_benchmark name)
  if(NOT VEXA_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# Sources of a folder (recursive), picked up again when files are added.
function(vexa_glob_sources var dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# Compiler flags of a VEXA_FUZZ build: coverage for libFuzzer, ASan and UBSan on every target
# created afterwards, the library code included. Optimised, with Qt's assertions left on.
macro(vexa_fuzz_instrumentation)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VEXA_FUZZ braucht clang (CC=clang-14 CXX=clang++-14), nicht "
                        "${CMAKE_CXX_COMPILER_ID}")
  endif()
  # Line tables are all a finding's stack trace needs.
  add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer
                      -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endmacro()

# vexa_fuzzer(name SOURCES ... LIBS ...): a libFuzzer harness (VEXA_FUZZ builds only).
function(vexa_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
