# marvane_add_plugin(name SOURCES ... [LIBS ...])
# A rasterizer plug-in DLL: its sources (defining createPluginRasterizer) with the base library and
# the shared export frame; export names undecorated, runtimes static.
function(marvane_add_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${P_SOURCES} ${CMAKE_SOURCE_DIR}/plugins/common/PluginExports.cpp)
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_link_libraries(${name} PRIVATE pluginframe rastbase ${P_LIBS})
  target_link_options(${name} PRIVATE -Wl,--kill-at)
endfunction()
