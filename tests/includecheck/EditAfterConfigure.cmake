# Configures the include fixture with a clean library, then adds a Widgets
# header to its source as an edit after the configure would, and runs the
# check over the sources as they are now: it must refuse.
#   cmake -DFIXTURE=<fixture> -DDIR=<build folder> -DVORLA_CMAKE_DIR=<cmake/> -P EditAfterConfigure.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${DIR} -DVORLA_CMAKE_DIR=${VORLA_CMAKE_DIR} "-DLIBS=src/pix=BUILD/Late.cpp"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The clean fixture does not configure:\n${out}${err}")
endif()

file(APPEND ${DIR}/Late.cpp "#include <QtWidgets/QWidget>\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${DIR}/IncludeCheck.manifest.cmake -P ${VORLA_CMAKE_DIR}/IncludeCheck.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "pix includes QtWidgets/QWidget \\([^)]*/Late.cpp\\)")
  message(FATAL_ERROR "The edit after the configure went unnoticed (exit ${rc}):\n${out}${err}")
endif()
message(STATUS "The edit after the configure is refused:\n${err}")
