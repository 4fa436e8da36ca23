cmake_minimum_required(VERSION 3.25)
# One row of the interface version's tests: writes a small tree of a host-
# module boundary, derives its number, edits the tree, derives it again.
#   cmake -DDIR=<folder> -DVORLA_CMAKE_DIR=<cmake/> [-DBEFORE=<edit>] -DEDIT=<edit>
#         -DEXPECT=changed|same -P DigestCase.cmake
include(${VORLA_CMAKE_DIR}/InterfaceVersion.cmake)

# The shared header includes the form beside it, which includes its controls
# beside it, which include a printer of another folder. Unshared.h and the
# module's source are reached by none of them.
function(write_tree root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/src/shared/Exports.h "#pragma once\n#include \"Form.h\"\n#include <string>\nvoid Ex(Form** form);\n")
  file(WRITE ${root}/src/shared/Form.h "#pragma once\n#include \"Controls.h\"\nstruct Form { Controls controls; };\n")
  file(WRITE ${root}/src/shared/Controls.h "#pragma once\n#include \"lib/Printer.h\"\nstruct Controls { Printer printer; };\n")
  file(WRITE ${root}/src/lib/Printer.h "#pragma once\nstruct Printer { int lines; };\n")
  file(WRITE ${root}/src/lib/Unshared.h "#pragma once\nstruct Unshared {};\n")
  file(WRITE ${root}/src/module/Layout.cpp "#include \"shared/Exports.h\"\nvoid Ex(Form**) {}\n")
endfunction()

function(derive root out)
  vorla_interface_digest(number ROOT ${root} INCLUDE_DIRS ${root}/src HEADERS src/shared/Exports.h)
  if(NOT number MATCHES "^[1-9][0-9]*$" OR number GREATER 2147483647)
    message(FATAL_ERROR "The interface version ${number} is no positive int")
  endif()
  set(${out} ${number} PARENT_SCOPE)
endfunction()

# Files are read once per run; a second derivation after an edit is a new run.
function(derive_in_new_run root out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DVORLA_CMAKE_DIR=${VORLA_CMAKE_DIR} -DPRINT=1
            -P ${CMAKE_CURRENT_LIST_FILE}
    RESULT_VARIABLE rc OUTPUT_VARIABLE printed ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT printed MATCHES "^([0-9]+)")
    message(FATAL_ERROR "Deriving the version of ${root} failed:\n${printed}${err}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

function(apply edit root)
  if(edit MATCHES "^([^=]+)=(.*)$")
    file(APPEND ${root}/src/${CMAKE_MATCH_1} "${CMAKE_MATCH_2}\n")
  elseif(edit)
    message(FATAL_ERROR "Unknown edit ${edit}")
  endif()
endfunction()

if(PRINT)
  derive(${ROOT} number)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${number})
  return()
endif()

write_tree(${DIR}/tree)
apply("${BEFORE}" ${DIR}/tree)
derive_in_new_run(${DIR}/tree first)
if(EDIT STREQUAL "move")
  file(REMOVE_RECURSE ${DIR}/elsewhere)
  file(COPY ${DIR}/tree/ DESTINATION ${DIR}/elsewhere/deeper)
  derive_in_new_run(${DIR}/elsewhere/deeper second)
else()
  apply("${EDIT}" ${DIR}/tree)
  derive_in_new_run(${DIR}/tree second)
endif()

if(EXPECT STREQUAL "changed" AND first EQUAL second)
  message(FATAL_ERROR "The edit ${EDIT} left the interface version at ${first}")
elseif(EXPECT STREQUAL "same" AND NOT first EQUAL second)
  message(FATAL_ERROR "The edit ${EDIT} changed the interface version from ${first} to ${second}")
elseif(NOT EXPECT MATCHES "^(changed|same)$")
  message(FATAL_ERROR "EXPECT is changed or same, not ${EXPECT}")
endif()
message(STATUS "${EDIT}: interface version ${first} -> ${second}, ${EXPECT} as expected")
