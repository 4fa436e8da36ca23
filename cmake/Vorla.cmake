# Helpers shared by every folder of the project.

set(VORLA_WARNINGS -Wall -Wextra -Werror)

# GCC 12's libstdc++ makes -Wrestrict fire falsely at -O3 on ordinary
# std::string code ("'" + std::string(x) + "'", s = "0"): the inlined
# overlap check of basic_string::_M_replace. Only the -O3 configuration of
# that compiler is affected; Debug and RelWithDebInfo keep the warning, so a
# real overlap still fails the build there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VORLA_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()

# VORLA_ASAN builds our code with AddressSanitizer (with its leak checker) and
# UndefinedBehaviorSanitizer; a finding of either stops the program, so a test
# fails on it. scripts/sanitize.sh builds and runs the tests this way.
set(VORLA_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=undefined)

function(vorla_warnings target)
  target_compile_options(${target} PRIVATE ${VORLA_WARNINGS})
  if(VORLA_ASAN)
    target_compile_options(${target} PRIVATE ${VORLA_SANITIZE} -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE ${VORLA_SANITIZE})
    # GCC's address instrumentation makes -Wmaybe-uninitialized fire falsely
    # inside libstdc++ (std::regex's std::function members). The plain
    # configurations keep the warning, so a real case still fails there.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
  endif()
endfunction()

# vorla_library(NAME [WIDGETS] SOURCES ... [DEPS ...]) declares one static
# library of an area or platform layer. Its symbols are hidden: only the
# module's exports leave the shared library. Every library declared here is
# linked whole into libvorla_expedicao.so. WIDGETS marks a library of the
# user-interface layer or of the screens, the only ones that may reach Qt
# Widgets (cmake/LinkGraph.cmake checks it; docs/build.md has the layers).
function(vorla_library name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_WIDGETS)
    set_target_properties(${name} PROPERTIES VORLA_WIDGETS TRUE)
  endif()
  vorla_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY VORLA_MODULE_LIBS ${name})
endfunction()

# vorla_test(NAME SOURCES ... [DEPS ...] [PROPERTIES ...]) declares one
# GoogleTest program; its tests are discovered when ctest runs, each a ctest
# test of its own, with the given ctest properties.
function(vorla_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vorla_test_support ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE
    VORLA_BIN_DIR="${CMAKE_BINARY_DIR}/bin" VORLA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  vorla_warnings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ${ARG_PROPERTIES})
endfunction()

function(vorla_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark_main ${ARG_DEPS})
  vorla_warnings(${name})
endfunction()
