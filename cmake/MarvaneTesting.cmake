# Test programs run under Wine through the launcher; scripts/test prepares the prefix and display.
enable_testing()
include(GoogleTest)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/cmake/wine-run ${CMAKE_BINARY_DIR}/wineprefix)

# marvane_add_test(name SOURCES ... LIBS ... [SERIAL] [PROPERTIES ...])
# Pure-logic tests run in parallel; SERIAL ones touch the shared registry, windows or processes.
# PROPERTIES go to every test of the program (for example FIXTURES_REQUIRED).
function(marvane_add_test name)
  cmake_parse_arguments(T "SERIAL" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} testsupport GTest::gtest GTest::gmock)
  set(props TIMEOUT 60 ${T_PROPERTIES})
  if(T_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ${props})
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
