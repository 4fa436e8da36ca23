# The rules of the library graph, checked every time the project is
# configured (docs/build.md describes the layers):
#
# - a library below the screens never reaches Qt Widgets, directly or through
#   another library. Below the screens are the libraries named in
#   BELOW_SCREENS, always, and every other library defined under the
#   WIDGET_FREE_UNDER folders unless it carries the target property
#   VORLA_WIDGETS (vorla_library(... WIDGETS ...)): the user-interface layer
#   and the screens;
# - no two libraries depend on each other, directly or round a longer cycle.
#
# CMake links static libraries that depend on each other without a word, and
# a Widgets link deep in the graph is invisible in the library that suffers
# it; this check makes both a configure error that names the path.
#
#   vorla_check_link_graph(
#     ROOT <dir>                    every target defined below it takes part
#     WIDGET_FREE_UNDER <dir>...    where a library is widget-free unless marked
#     BELOW_SCREENS <target>...     widget-free whatever their mark
#     FORBIDDEN <target>)           the target they may not reach
#
# Generator expressions in link lists are read generously: every target named
# in one counts as linked, whatever its condition.

include_guard(GLOBAL)

# Targets defined in dir and the folders below it.
function(_vorla_graph_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _vorla_graph_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets a target links (its own link list and what it passes on),
# aliases resolved to the real target.
function(_vorla_graph_links target out)
  get_target_property(type ${target} TYPE)
  set(items)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND items ${own})
    endif()
  endif()
  get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
  if(passed)
    list(APPEND items ${passed})
  endif()
  # "$<LINK_ONLY:Qt6::Gui>", "$<$<CONFIG:Debug>:x>" -> the names inside.
  string(REGEX REPLACE "\\$<[A-Za-z_]+:" ";" items "${items}")
  string(REPLACE "$<" ";" items "${items}")
  string(REPLACE ">" ";" items "${items}")
  set(links)
  foreach(item IN LISTS items)
    string(REGEX REPLACE "^:+" "" item "${item}")
    # "::@(directory)" marks where a link was added from; not a target.
    if(item STREQUAL "" OR item MATCHES "^::@")
      continue()
    endif()
    if(TARGET ${item})
      get_target_property(real ${item} ALIASED_TARGET)
      if(real)
        set(item ${real})
      endif()
      list(APPEND links ${item})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# Removes from the list in rest_var, again and again, every target that links
# none of the others left (the links_<id> variables of the caller).
function(_vorla_graph_peel rest_var)
  set(rest ${${rest_var}})
  set(progress TRUE)
  while(progress)
    set(progress FALSE)
    foreach(node IN LISTS rest)
      string(MAKE_C_IDENTIFIER "${node}" nid)
      set(blocked FALSE)
      foreach(next IN LISTS links_${nid})
        if(next IN_LIST rest AND NOT next STREQUAL node)
          set(blocked TRUE)
          break()
        endif()
      endforeach()
      if(NOT blocked)
        list(REMOVE_ITEM rest ${node})
        set(progress TRUE)
      endif()
    endforeach()
  endwhile()
  set(${rest_var} ${rest} PARENT_SCOPE)
endfunction()

# Whether a library lies below the screens: it is named in BELOW_SCREENS, or
# it is defined under one of the WIDGET_FREE_UNDER folders and not declared
# WIDGETS.
#   _vorla_below_screens(<lib> <out> BELOW_SCREENS <target>... WIDGET_FREE_UNDER <dir>...)
function(_vorla_below_screens lib out)
  cmake_parse_arguments(ARG "" "" "BELOW_SCREENS;WIDGET_FREE_UNDER" ${ARGN})
  set(held FALSE)
  if(lib IN_LIST ARG_BELOW_SCREENS)
    set(held TRUE)
  else()
    get_target_property(allowed ${lib} VORLA_WIDGETS)
    get_target_property(lib_dir ${lib} SOURCE_DIR)
    foreach(dir IN LISTS ARG_WIDGET_FREE_UNDER)
      cmake_path(IS_PREFIX dir "${lib_dir}" NORMALIZE inside)
      if(inside AND NOT allowed)
        set(held TRUE)
      endif()
    endforeach()
  endif()
  set(${out} ${held} PARENT_SCOPE)
endfunction()

function(vorla_check_link_graph)
  cmake_parse_arguments(ARG "" "ROOT;FORBIDDEN" "WIDGET_FREE_UNDER;BELOW_SCREENS" ${ARGN})
  _vorla_graph_targets(${ARG_ROOT} own_targets)
  set(problems)
  set(hint_widgets FALSE)
  set(hint_cycle FALSE)
  foreach(lib IN LISTS ARG_BELOW_SCREENS)
    if(NOT lib IN_LIST own_targets)
      list(APPEND problems "${lib} is named below the screens but is no library of the project")
    else()
      get_target_property(allowed ${lib} VORLA_WIDGETS)
      if(allowed)
        list(APPEND problems "${lib} is declared WIDGETS but lies below the screens")
      endif()
    endif()
  endforeach()

  # Every node reachable from our targets, with its links (imported targets
  # included: Qt6::PrintSupport brings Qt6::Widgets).
  set(nodes)
  set(pending ${own_targets})
  while(pending)
    list(POP_FRONT pending node)
    if(node IN_LIST nodes)
      continue()
    endif()
    list(APPEND nodes ${node})
    _vorla_graph_links(${node} links)
    string(MAKE_C_IDENTIFIER "${node}" id)
    set(links_${id} ${links})
    list(APPEND pending ${links})
  endwhile()

  # Widgets: a breadth-first walk from each widget-free library, keeping the
  # first way to every node so that the message shows the path.
  foreach(lib IN LISTS own_targets)
    get_target_property(type ${lib} TYPE)
    if(NOT type MATCHES "LIBRARY$")
      continue()
    endif()
    _vorla_below_screens(${lib} held
      BELOW_SCREENS ${ARG_BELOW_SCREENS} WIDGET_FREE_UNDER ${ARG_WIDGET_FREE_UNDER})
    if(NOT held)
      continue()
    endif()
    set(seen ${lib})
    set(queue ${lib})
    string(MAKE_C_IDENTIFIER "${lib}" id)
    set(path_${id} ${lib})
    set(found "")
    while(queue AND NOT found)
      list(POP_FRONT queue node)
      string(MAKE_C_IDENTIFIER "${node}" nid)
      foreach(next IN LISTS links_${nid})
        if(next IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${next})
        string(MAKE_C_IDENTIFIER "${next}" xid)
        set(path_${xid} ${path_${nid}} ${next})
        if(next STREQUAL ARG_FORBIDDEN)
          set(found ${path_${xid}})
          break()
        endif()
        list(APPEND queue ${next})
      endforeach()
    endwhile()
    if(found)
      list(JOIN found " -> " shown)
      list(APPEND problems "${lib} reaches ${ARG_FORBIDDEN} (${shown})")
      set(hint_widgets TRUE)
    endif()
  endforeach()

  # Cycles among our own targets: peel off every target that links none of
  # the others left (Kahn); whatever cannot be peeled lies on or behind a
  # cycle, and following links inside that rest finds one.
  set(rest ${own_targets})
  _vorla_graph_peel(rest)
  while(rest)
    list(GET rest 0 node)
    set(walk ${node})
    while(TRUE)
      string(MAKE_C_IDENTIFIER "${node}" nid)
      foreach(next IN LISTS links_${nid})
        if(next IN_LIST rest AND NOT next STREQUAL node)
          set(node ${next})
          break()
        endif()
      endforeach()
      list(FIND walk ${node} at)
      if(NOT at EQUAL -1)
        list(SUBLIST walk ${at} -1 cycle)
        break()
      endif()
      list(APPEND walk ${node})
    endwhile()
    list(APPEND cycle ${node})
    list(JOIN cycle " -> " shown)
    list(LENGTH cycle n)
    if(n EQUAL 3)
      list(GET cycle 0 a)
      list(GET cycle 1 b)
      list(APPEND problems "${a} and ${b} depend on each other (${shown})")
    else()
      list(APPEND problems "libraries depend on each other round a cycle (${shown})")
    endif()
    set(hint_cycle TRUE)
    # One report per cycle: its members leave the rest, and so does whatever
    # was left only because it hangs behind them.
    list(REMOVE_ITEM rest ${cycle})
    _vorla_graph_peel(rest)
  endwhile()

  if(problems)
    list(JOIN problems "\n  " text)
    set(hints "")
    if(hint_widgets)
      string(APPEND hints " Only the user-interface layer and the screens (libraries declared "
        "WIDGETS) may reach ${ARG_FORBIDDEN}: move the code that needs it up into one of them.")
    endif()
    if(hint_cycle)
      string(APPEND hints " Two libraries may not need each other: move what both need into a "
        "library below them, or join them.")
    endif()
    string(STRIP "${hints}" hints)
    message(FATAL_ERROR "The library graph breaks its rules (docs/build.md):\n  ${text}\n${hints}")
  endif()
  list(LENGTH own_targets n)
  message(STATUS "Library graph: ${n} targets checked, no cycle, ${ARG_FORBIDDEN} only where declared")
endfunction()
