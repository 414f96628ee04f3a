# libjpeg-turbo (libjpeg 6b API) cross-built once by scripts/setup into a cache outside the tree.
# MARVANE_CACHE names that cache for both; set in the environment, it wins over the cached value.
set(MARVANE_CACHE "/var/cache/marvane" CACHE PATH "Folder of the cross-built libjpeg-turbo")
if(DEFINED ENV{MARVANE_CACHE} AND NOT "$ENV{MARVANE_CACHE}" STREQUAL "${MARVANE_CACHE}")
  set(MARVANE_CACHE "$ENV{MARVANE_CACHE}" CACHE PATH "Folder of the cross-built libjpeg-turbo" FORCE)
endif()
set(MARVANE_JPEG_PREFIX "${MARVANE_CACHE}/libjpeg-turbo")
foreach(part lib/libjpeg.a include/jpeglib.h)
  if(NOT EXISTS "${MARVANE_JPEG_PREFIX}/${part}")
    message(FATAL_ERROR "libjpeg-turbo is not in ${MARVANE_JPEG_PREFIX} (${part} is missing): "
      "run scripts/setup with the same MARVANE_CACHE (now ${MARVANE_CACHE}).")
  endif()
endforeach()
add_library(jpeg_static STATIC IMPORTED GLOBAL)
set_target_properties(jpeg_static PROPERTIES
  IMPORTED_LOCATION ${MARVANE_JPEG_PREFIX}/lib/libjpeg.a
  INTERFACE_INCLUDE_DIRECTORIES ${MARVANE_JPEG_PREFIX}/include)

# GoogleTest from Debian's source package, built with the cross compiler.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
target_compile_options(gtest PUBLIC
  "SHELL:-include ${CMAKE_SOURCE_DIR}/tests/support/GtestNotification.h")
