# Reading the #include lines of a file and finding the files they name as
# the compiler does; the include check and the interface version use it.

include_guard(GLOBAL)

# The includes of a file, each as its delimiter and its name ("<QtGui/QImage",
# "\"pix/BRCode.h"); a file is read once per run.
function(_vorla_includes_of file out)
  string(MAKE_C_IDENTIFIER "${file}" id)
  get_property(read GLOBAL PROPERTY _vorla_includes_${id} SET)
  if(NOT read)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    set(names)
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        list(APPEND names "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY _vorla_includes_${id} "${names}")
  endif()
  get_property(names GLOBAL PROPERTY _vorla_includes_${id})
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# The file that an include entry of _vorla_includes_of names: beside the
# including file for a quoted name, then in the include folders in order; the
# first file found wins. Empty when none holds it (a header of Qt or the
# system, when only the project's folders are given).
function(_vorla_resolve_include file entry dirs out)
  string(SUBSTRING "${entry}" 0 1 delimiter)
  string(SUBSTRING "${entry}" 1 -1 name)
  set(candidates)
  if(delimiter STREQUAL "\"")
    get_filename_component(here "${file}" DIRECTORY)
    list(APPEND candidates "${here}/${name}")
  endif()
  foreach(dir IN LISTS dirs)
    list(APPEND candidates "${dir}/${name}")
  endforeach()
  foreach(candidate IN LISTS candidates)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      cmake_path(NORMAL_PATH candidate)
      set(${out} "${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()
