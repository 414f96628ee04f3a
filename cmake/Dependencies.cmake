# libjpeg-turbo (libjpeg 6b API) cross-built once by scripts/setup into a cache outside the tree.
set(MARVANE_JPEG_PREFIX "/var/cache/marvane/libjpeg-turbo" CACHE PATH "libjpeg-turbo install prefix")
add_library(jpeg_static STATIC IMPORTED GLOBAL)
set_target_properties(jpeg_static PROPERTIES
  IMPORTED_LOCATION ${MARVANE_JPEG_PREFIX}/lib/libjpeg.a
  INTERFACE_INCLUDE_DIRECTORIES ${MARVANE_JPEG_PREFIX}/include)

# GoogleTest from Debian's source package, built with the cross compiler.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
