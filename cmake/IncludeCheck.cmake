# The rule of the includes (docs/build.md): a library below the screens never
# includes a header of Qt Widgets or Qt Print Support, neither in its own
# sources nor in a header of the project that they include, directly or
# through further headers.
#
# The graph check sees links only. Qt's root include folder comes with every
# Qt library, so <QtWidgets/QWidget> compiles in a library that links Qt Core
# alone, and such a library could build a QWidget unnoticed. A bare <QWidget>
# needs the Widgets include folder, which only the Widgets link brings, so it
# fails to compile below the screens; but with the compiler's "No such file",
# which names neither the rule nor the way to the header. So the bare names of
# the forbidden folders' headers are refused too, every spelling the folder
# holds (<QWidget>, "QPushButton", <qlabel.h>), except the few that Qt also
# ships in a folder the library may use (QtWidgets still carries qaction.h,
# which forwards to Qt Gui's).
#
#   vorla_check_includes(
#     ROOT <dir>                   every target defined below it takes part;
#                                  headers are followed inside it and the build folder
#     WIDGET_FREE_UNDER <dir>...   which libraries lie below the screens, as
#     BELOW_SCREENS <target>...    for vorla_check_link_graph
#     FORBIDDEN <folder>...        Qt's header folders they may not include
#     FORBIDDEN_DIRS <dir>...      those folders on disk: the bare names of their headers
#     ALLOWED_DIRS <dir>...        folders that may be used: their names stay allowed
#     MANIFEST <file>              what the scan reads, written for a later run
#     [BUILD_TARGET <name>])       also check at every build, before those libraries compile
#
# Every configure runs it. Later, without configuring,
#
#   cmake -DMANIFEST=<file> -P IncludeCheck.cmake
#
# reads the same libraries' sources as they are now (a test runs it, and the
# BUILD_TARGET runs it before every build of those libraries), so an include
# added since the last configure is caught as well.
#
# Includes are read generously: an "#include" line counts whatever #if it
# stands in. A header is followed only where it lies inside ROOT or the build
# folder: Qt's and the system's headers are never read.

include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/LinkGraph.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Includes.cmake)

# Whether path lies inside the project's source or build folder.
function(_vorla_in_project path out)
  set(inside FALSE)
  foreach(dir IN ITEMS "${VORLA_INCLUDE_ROOT}" "${VORLA_INCLUDE_BUILD}")
    cmake_path(IS_PREFIX dir "${path}" NORMALIZE in_dir)
    if(in_dir)
      set(inside TRUE)
    endif()
  endforeach()
  set(${out} ${inside} PARENT_SCOPE)
endfunction()

# A path as the messages show it: relative to ROOT where it lies inside.
function(_vorla_shown path out)
  cmake_path(IS_PREFIX VORLA_INCLUDE_ROOT "${path}" NORMALIZE inside)
  if(inside)
    file(RELATIVE_PATH path "${VORLA_INCLUDE_ROOT}" "${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# The scan over what the manifest holds (VORLA_INCLUDE_* in the caller's
# scope): a breadth-first walk over the includes of each library, keeping the
# first way to every header so that the message shows the path.
function(_vorla_scan_includes)
  string(JOIN "|" forbidden_re ${VORLA_INCLUDE_FORBIDDEN})
  # One variable a bare name: a lookup per include instead of a list search.
  foreach(pair IN LISTS VORLA_INCLUDE_FORBIDDEN_NAMES)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 bare)
    list(GET pair 1 folder)
    string(MAKE_C_IDENTIFIER "${bare}" bid)
    set(bare_${bid} "${folder}")
  endforeach()
  set(problems)
  foreach(lib IN LISTS VORLA_INCLUDE_LIBS)
    string(MAKE_C_IDENTIFIER "${lib}" lid)
    set(dirs ${VORLA_INCLUDE_DIRS_${lid}})
    set(queue)
    foreach(source IN LISTS VORLA_INCLUDE_SOURCES_${lid})
      string(MAKE_C_IDENTIFIER "${source}" fid)
      # A generated source that the build has not made yet is read next time.
      if(EXISTS "${source}" AND NOT IS_DIRECTORY "${source}" AND NOT seen_${lid}_${fid})
        set(seen_${lid}_${fid} TRUE)
        _vorla_shown("${source}" via_${lid}_${fid})
        list(APPEND queue "${source}")
      endif()
    endforeach()
    while(queue)
      list(POP_FRONT queue file)
      string(MAKE_C_IDENTIFIER "${file}" fid)
      _vorla_includes_of("${file}" names)
      foreach(entry IN LISTS names)
        string(SUBSTRING "${entry}" 1 -1 name)
        if(name MATCHES "^(${forbidden_re})(/|$)")
          list(APPEND problems "${lib} includes ${name} (${via_${lid}_${fid}})")
          continue()
        endif()
        _vorla_resolve_include("${file}" "${entry}" "${dirs}" found)
        # A bare name of a forbidden folder's header, unless the project has a
        # header of that name where the compiler finds it first.
        string(MAKE_C_IDENTIFIER "${name}" bid)
        if(NOT found AND NOT name MATCHES "/" AND DEFINED bare_${bid})
          list(APPEND problems "${lib} includes ${name} of ${bare_${bid}} (${via_${lid}_${fid}})")
          continue()
        endif()
        if(found)
          string(MAKE_C_IDENTIFIER "${found}" cid)
          _vorla_in_project("${found}" inside)
          if(inside AND NOT seen_${lid}_${cid})
            set(seen_${lid}_${cid} TRUE)
            _vorla_shown("${found}" shown)
            set(via_${lid}_${cid} "${via_${lid}_${fid}} -> ${shown}")
            list(APPEND queue "${found}")
          endif()
        endif()
      endforeach()
    endwhile()
  endforeach()

  list(JOIN VORLA_INCLUDE_FORBIDDEN " or " forbidden)
  if(problems)
    list(REMOVE_DUPLICATES problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "The includes break the rule of the layers (docs/build.md):\n  ${text}\n"
      "Only the user-interface layer and the screens (libraries declared WIDGETS) may include "
      "${forbidden} headers: move the code that needs them up into one of them, or draw with Qt Gui.")
  endif()
  list(LENGTH VORLA_INCLUDE_LIBS n)
  message(STATUS "Includes: no ${forbidden} header below the screens (libraries read: ${n})")
endfunction()

# The include folders a library compiles with that lie in the project: its
# own, and those that the project's libraries it links hand on.
function(_vorla_include_dirs lib own_targets out)
  get_target_property(dirs ${lib} INCLUDE_DIRECTORIES)
  if(NOT dirs)
    set(dirs)
  endif()
  set(seen ${lib})
  set(pending ${lib})
  while(pending)
    list(POP_FRONT pending node)
    _vorla_graph_links(${node} links)
    foreach(next IN LISTS links)
      if(next IN_LIST seen OR NOT next IN_LIST own_targets)
        continue()
      endif()
      list(APPEND seen ${next})
      list(APPEND pending ${next})
      get_target_property(passed ${next} INTERFACE_INCLUDE_DIRECTORIES)
      if(passed)
        list(APPEND dirs ${passed})
      endif()
    endforeach()
  endwhile()
  set(kept)
  foreach(dir IN LISTS dirs)
    string(REGEX REPLACE "^\\$<BUILD_INTERFACE:(.*)>$" "\\1" dir "${dir}")
    if(dir MATCHES "\\$<")
      continue()
    endif()
    _vorla_in_project("${dir}" inside)
    if(inside)
      list(APPEND kept "${dir}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES kept)
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# The header folders of Qt modules (QtWidgets, QtGui, ...) that the given
# imported targets bring, without Qt's root include folder.
function(vorla_qt_header_dirs out)
  set(found)
  foreach(target IN LISTS ARGN)
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS dirs)
      get_filename_component(name "${dir}" NAME)
      if(name MATCHES "^Qt")
        list(APPEND found "${dir}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The names of the headers in the forbidden folders, each as "name:folder",
# leaving out names that an allowed folder holds as well.
function(_vorla_bare_names forbidden_dirs allowed_dirs out)
  foreach(dir IN LISTS allowed_dirs)
    file(GLOB names RELATIVE "${dir}" LIST_DIRECTORIES false "${dir}/*")
    foreach(name IN LISTS names)
      string(MAKE_C_IDENTIFIER "${name}" nid)
      set(allowed_${nid} TRUE)
    endforeach()
  endforeach()
  set(pairs)
  foreach(dir IN LISTS forbidden_dirs)
    if(NOT IS_DIRECTORY "${dir}")
      message(FATAL_ERROR "vorla_check_includes: no folder ${dir}")
    endif()
    get_filename_component(folder "${dir}" NAME)
    file(GLOB names RELATIVE "${dir}" LIST_DIRECTORIES false "${dir}/*")
    foreach(name IN LISTS names)
      string(MAKE_C_IDENTIFIER "${name}" nid)
      if(NOT allowed_${nid})
        list(APPEND pairs "${name}:${folder}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${pairs}" PARENT_SCOPE)
endfunction()

function(vorla_check_includes)
  cmake_parse_arguments(ARG "" "ROOT;MANIFEST;BUILD_TARGET"
    "WIDGET_FREE_UNDER;BELOW_SCREENS;FORBIDDEN;FORBIDDEN_DIRS;ALLOWED_DIRS" ${ARGN})
  if(NOT ARG_MANIFEST OR NOT ARG_FORBIDDEN OR NOT ARG_FORBIDDEN_DIRS)
    message(FATAL_ERROR "vorla_check_includes needs FORBIDDEN, FORBIDDEN_DIRS and MANIFEST")
  endif()
  _vorla_bare_names("${ARG_FORBIDDEN_DIRS}" "${ARG_ALLOWED_DIRS}" bare_names)
  set(VORLA_INCLUDE_ROOT ${ARG_ROOT})
  set(VORLA_INCLUDE_BUILD ${CMAKE_BINARY_DIR})
  _vorla_graph_targets(${ARG_ROOT} own_targets)
  set(text "# What the include check reads (cmake/IncludeCheck.cmake); every configure writes it.\n")
  string(APPEND text "set(VORLA_INCLUDE_ROOT [==[${ARG_ROOT}]==])\n")
  string(APPEND text "set(VORLA_INCLUDE_BUILD [==[${CMAKE_BINARY_DIR}]==])\n")
  string(APPEND text "set(VORLA_INCLUDE_FORBIDDEN [==[${ARG_FORBIDDEN}]==])\n")
  string(APPEND text "set(VORLA_INCLUDE_FORBIDDEN_NAMES [==[${bare_names}]==])\n")
  set(libs)
  foreach(lib IN LISTS own_targets)
    get_target_property(type ${lib} TYPE)
    if(NOT type MATCHES "LIBRARY$" OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    _vorla_below_screens(${lib} held
      BELOW_SCREENS ${ARG_BELOW_SCREENS} WIDGET_FREE_UNDER ${ARG_WIDGET_FREE_UNDER})
    if(NOT held)
      continue()
    endif()
    list(APPEND libs ${lib})
    get_target_property(sources ${lib} SOURCES)
    get_target_property(source_dir ${lib} SOURCE_DIR)
    get_target_property(binary_dir ${lib} BINARY_DIR)
    set(paths)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${source}")
        if(EXISTS "${source_dir}/${source}")
          set(source "${source_dir}/${source}")
        else()
          set(source "${binary_dir}/${source}")
        endif()
      endif()
      cmake_path(NORMAL_PATH source)
      list(APPEND paths "${source}")
    endforeach()
    _vorla_include_dirs(${lib} "${own_targets}" dirs)
    string(MAKE_C_IDENTIFIER "${lib}" lid)
    string(APPEND text "set(VORLA_INCLUDE_SOURCES_${lid} [==[${paths}]==])\n")
    string(APPEND text "set(VORLA_INCLUDE_DIRS_${lid} [==[${dirs}]==])\n")
  endforeach()
  string(APPEND text "set(VORLA_INCLUDE_LIBS [==[${libs}]==])\n")
  file(WRITE ${ARG_MANIFEST} "${text}")
  include(${ARG_MANIFEST})
  _vorla_scan_includes()

  # The configure's scan misses an include added later; a build that only
  # compiles would then fail with the compiler's message, or not at all. The
  # same scan runs before any of these libraries compiles (about a second).
  if(ARG_BUILD_TARGET)
    add_custom_target(${ARG_BUILD_TARGET}
      COMMAND ${CMAKE_COMMAND} -DMANIFEST=${ARG_MANIFEST} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
      COMMENT "Checking the includes of the libraries below the screens"
      VERBATIM)
    foreach(lib IN LISTS libs)
      add_dependencies(${lib} ${ARG_BUILD_TARGET})
    endforeach()
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT MANIFEST)
    message(FATAL_ERROR "usage: cmake -DMANIFEST=<file> -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  include(${MANIFEST})
  _vorla_scan_includes()
endif()
