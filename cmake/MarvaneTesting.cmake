# Test programs run under Wine through the launcher; scripts/test prepares the prefix, the seats
# and the displays.
enable_testing()
include(GoogleTest)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/cmake/wine-run ${CMAKE_BINARY_DIR}/wineprefix)

# Tests that need the desktop, the registry or processes run on a seat of their own, a prefix
# and a display that scripts/test prepares and CTest hands out (the resource "seats"), so they
# run side by side. Run without seats (a bare ctest), they run one at a time in the caller's
# prefix instead: tests/seats sets that up once every test is known.
# A test that draws whole screens through a real 3-D plug-in keeps every processor busy while it
# draws: it also takes the run's "drawing" resource, which scripts/test gives a few slots, so
# that not too many draw at once. Those tests, and the long soaks, start first (COST): queued
# behind the others, their chain would be the end of every run without timings of its own.
set(MARVANE_SEAT_GROUPS seats:1)
set(MARVANE_DRAWING_SEAT_GROUPS seats:1,drawing:1)
set(MARVANE_FIRST_COST 100)

# marvane_seat_test([DRAWS] name...): these tests (added with add_test) each take a seat.
function(marvane_seat_test)
  cmake_parse_arguments(T "DRAWS" "" "" ${ARGN})
  set(groups ${MARVANE_SEAT_GROUPS})
  if(T_DRAWS)
    set(groups ${MARVANE_DRAWING_SEAT_GROUPS})
  endif()
  set_tests_properties(${T_UNPARSED_ARGUMENTS} PROPERTIES RESOURCE_GROUPS ${groups})
  if(T_DRAWS)
    set_tests_properties(${T_UNPARSED_ARGUMENTS} PROPERTIES COST ${MARVANE_FIRST_COST})
  endif()
  set_property(GLOBAL APPEND PROPERTY MARVANE_SEAT_TESTS ${T_UNPARSED_ARGUMENTS})
endfunction()

# marvane_add_test(name SOURCES ... LIBS ... [SEAT [DRAWS]] [PROPERTIES ...])
# Pure-logic tests run side by side in the run's prefix; SEAT ones touch the registry, windows or
# processes and each take a seat; DRAWS ones also draw whole screens through real plug-ins.
# PROPERTIES go to every test of the program.
function(marvane_add_test name)
  cmake_parse_arguments(T "SEAT;DRAWS" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} testsupport GTest::gtest GTest::gmock)
  # A test without a seat only computes, and on a busy machine gives way to the seats' tests:
  # its hang guard leaves room for that.
  set(timeout 180)
  if(T_SEAT OR T_DRAWS)
    set(timeout 60)
  endif()
  set(props TIMEOUT ${timeout} ${T_PROPERTIES})
  if(T_DRAWS)
    list(APPEND props RESOURCE_GROUPS ${MARVANE_DRAWING_SEAT_GROUPS} COST ${MARVANE_FIRST_COST})
  elseif(T_SEAT)
    list(APPEND props RESOURCE_GROUPS ${MARVANE_SEAT_GROUPS})
  endif()
  if(T_SEAT OR T_DRAWS)
    # The list of the program's tests, known once CTest has listed them.
    set_property(GLOBAL APPEND PROPERTY MARVANE_SEAT_TEST_LISTS ${name}_TESTS)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    TEST_LIST ${name}_TESTS PROPERTIES ${props})
endfunction()

# marvane_seatless_fallback(): run without seats, the seat tests run one at a time. Called last
# of all the test folders: CTest reads this folder's tests after every other's.
function(marvane_seatless_fallback)
  get_property(lists GLOBAL PROPERTY MARVANE_SEAT_TEST_LISTS)
  get_property(tests GLOBAL PROPERTY MARVANE_SEAT_TESTS)
  set(names ${tests})
  foreach(list IN LISTS lists)
    list(APPEND names "\${${list}}")
  endforeach()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/seatless.cmake)
  file(WRITE ${script}
    "if(NOT DEFINED ENV{MARVANE_SEAT_POOL})\n"
    "  set_tests_properties(${names} PROPERTIES RUN_SERIAL TRUE)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# marvane_add_export_test(target name...): the DLL exports exactly these names.
function(marvane_add_export_test target)
  add_test(NAME ${target}.exports
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/list-exports $<TARGET_FILE:${target}> --expect ${ARGN})
endfunction()

# marvane_add_import_test(target LIBRARY file PROVIDER target PREFIXES prefix... [APART prefix]):
# every name the DLL imports from the library begins with one of the prefixes, and the
# provider exports exactly those names besides its own ones beginning with APART.
function(marvane_add_import_test target)
  cmake_parse_arguments(I "" "LIBRARY;PROVIDER;APART" "PREFIXES" ${ARGN})
  set(apart)
  if(I_APART)
    set(apart --apart ${I_APART})
  endif()
  add_test(NAME ${target}.imports
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/list-exports $<TARGET_FILE:${target}>
      --imports-from ${I_LIBRARY} --prefixes ${I_PREFIXES}
      --provider $<TARGET_FILE:${I_PROVIDER}> ${apart})
endfunction()

# marvane_add_system_import_test(target...): every function the binaries import is on the list
# of its library in cmake/system-exports, the functions Windows 95 and NT 4.0 both export.
function(marvane_add_system_import_test)
  set(files)
  foreach(target IN LISTS ARGN)
    list(APPEND files $<TARGET_FILE:${target}>)
  endforeach()
  add_test(NAME shipped.imports
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/check-imports ${CMAKE_SOURCE_DIR}/cmake/system-exports ${files})
endfunction()

# marvane_add_header_test(target...): the binaries' headers are what the Windows 95 and NT 4.0
# loaders take (cmake/check-headers); a release build also carries no debug sections.
function(marvane_add_header_test)
  set(files)
  foreach(target IN LISTS ARGN)
    list(APPEND files $<TARGET_FILE:${target}>)
  endforeach()
  set(release)
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    set(release --release)
  endif()
  add_test(NAME shipped.headers COMMAND ${CMAKE_SOURCE_DIR}/cmake/check-headers ${release} ${files})
  set_tests_properties(shipped.headers PROPERTIES TIMEOUT 60)
endfunction()

# marvane_write_link_map(target): the target's link also writes its map, MARVANE_MAP_DIR/target.map,
# which names the code of a stripped binary.
set(MARVANE_MAP_DIR ${CMAKE_BINARY_DIR}/maps)
file(MAKE_DIRECTORY ${MARVANE_MAP_DIR})
function(marvane_write_link_map target)
  target_link_options(${target} PRIVATE LINKER:-Map=${MARVANE_MAP_DIR}/${target}.map)
endfunction()

# marvane_add_card_front_test(target...): nothing the stand-in Glide card's DLLs can run before the
# card knows it may use SSE2 carries an SSE instruction (cmake/check-card-front).
function(marvane_add_card_front_test)
  set(args)
  foreach(target IN LISTS ARGN)
    marvane_write_link_map(${target})
    list(APPEND args $<TARGET_FILE:${target}> ${MARVANE_MAP_DIR}/${target}.map)
  endforeach()
  add_test(NAME shipped.card-front COMMAND ${CMAKE_SOURCE_DIR}/cmake/check-card-front ${args})
  set_tests_properties(shipped.card-front PROPERTIES TIMEOUT 60)
endfunction()
