# Configures the include fixture with a clean library, then adds a Widgets
# header to its source as an edit after the configure would, and runs the
# check over the sources as they are now, then builds without configuring:
# both must refuse with the check's message (the build before it compiles
# anything, so never with the compiler's "No such file").
#   cmake -DFIXTURE=<fixture> -DDIR=<build folder> -DVORLA_CMAKE_DIR=<cmake/> -P EditAfterConfigure.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${DIR} -DVORLA_CMAKE_DIR=${VORLA_CMAKE_DIR} "-DLIBS=src/pix=BUILD/Late.cpp"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The clean fixture does not configure:\n${out}${err}")
endif()

file(APPEND ${DIR}/Late.cpp "#include <QtWidgets/QWidget>\n#include <QLabel>\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${DIR}/IncludeCheck.manifest.cmake -P ${VORLA_CMAKE_DIR}/IncludeCheck.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "pix includes QtWidgets/QWidget \\([^)]*/Late.cpp\\)")
  message(FATAL_ERROR "The edit after the configure went unnoticed (exit ${rc}):\n${out}${err}")
endif()
if(NOT err MATCHES "pix includes QLabel of QtWidgets \\([^)]*/Late.cpp\\)")
  message(FATAL_ERROR "The bare name added after the configure went unnoticed:\n${out}${err}")
endif()
message(STATUS "The edit after the configure is refused:\n${err}")

execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${DIR} --target pix
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT "${out}${err}" MATCHES "pix includes QLabel of QtWidgets"
   OR "${out}${err}" MATCHES "No such file")
  message(FATAL_ERROR "The build after the edit did not stop at the include check (exit ${rc}):\n${out}${err}")
endif()
message(STATUS "The build after the edit stops at the include check.")
