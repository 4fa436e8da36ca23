# vorla_contract_tables(<out-var> ROOT <dir> TABLES <a.tbl> <b.tbl> ... [UNIT_LIST <file.cpp>])
# Generates the C++ of each contract table into ${CMAKE_BINARY_DIR}/generated,
# at the table's path below ROOT, and returns the generated sources. Tables are
# given in unit order: each may use (by "uses <Unit>") the tables before it.
# With UNIT_LIST, also generates that source (below the generated folder) with
# contracts::RegisterAll() and contracts::Units() over these tables, in this
# order, so that the list of tables is the module's only list of units.
function(vorla_contract_tables out_var)
  cmake_parse_arguments(ARG "" "ROOT;UNIT_LIST" "TABLES" ${ARGN})
  set(sources)
  set(earlier)
  foreach(table IN LISTS ARG_TABLES)
    get_filename_component(abs ${table} ABSOLUTE)
    file(RELATIVE_PATH rel ${ARG_ROOT} ${abs})
    string(REGEX REPLACE "\\.tbl$" "" stem ${rel})
    set(header ${CMAKE_BINARY_DIR}/generated/${stem}.h)
    set(source ${CMAKE_BINARY_DIR}/generated/${stem}.cpp)
    # The type descriptions go to one source per ~12 kB of table, so that a
    # large unit compiles in pieces side by side; the number follows the
    # table's size, so a table edit reconfigures.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${abs})
    file(SIZE ${abs} table_size)
    math(EXPR parts "${table_size} / 12000 + 1")
    set(type_sources)
    foreach(k RANGE 1 ${parts})
      list(APPEND type_sources ${CMAKE_BINARY_DIR}/generated/${stem}_${k}.cpp)
    endforeach()
    set(uses_args)
    foreach(prev IN LISTS earlier)
      list(APPEND uses_args --uses ${prev})
    endforeach()
    add_custom_command(
      OUTPUT ${header} ${source} ${type_sources}
      COMMAND vorla_contractgen --root ${ARG_ROOT} --out ${CMAKE_BINARY_DIR}/generated --parts ${parts}
              ${uses_args} ${abs}
      DEPENDS vorla_contractgen ${abs} ${earlier}
      COMMENT "Generating contract unit ${rel}"
      VERBATIM)
    list(APPEND sources ${source} ${type_sources})
    list(APPEND earlier ${abs})
  endforeach()
  if(ARG_UNIT_LIST)
    set(list_source ${CMAKE_BINARY_DIR}/generated/${ARG_UNIT_LIST})
    add_custom_command(
      OUTPUT ${list_source}
      COMMAND vorla_contractgen --root ${ARG_ROOT} --unit-list ${list_source} ${earlier}
      DEPENDS vorla_contractgen ${earlier}
      COMMENT "Generating the list of contract units"
      VERBATIM)
    list(APPEND sources ${list_source})
  endif()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
