# uchardet, the character set detector. The native build takes Debian's
# library; the DLL builds the same release from Debian's source package
# (unpacked by scripts/setup) as a static library of its own, with the cross
# compiler, so that Cantix.dll needs no further DLL.
if(CANTIX_BACKEND STREQUAL "sim")
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(UCHARDET REQUIRED IMPORTED_TARGET uchardet)
  add_library(cantix_uchardet INTERFACE)
  target_link_libraries(cantix_uchardet INTERFACE PkgConfig::UCHARDET)
else()
  set(CANTIX_UCHARDET_SOURCE ${PROJECT_SOURCE_DIR}/build/deps/uchardet CACHE PATH
      "uchardet's unpacked source (scripts/setup puts it there)")
  if(NOT EXISTS ${CANTIX_UCHARDET_SOURCE}/src/uchardet.h)
    message(FATAL_ERROR "uchardet's source is missing under ${CANTIX_UCHARDET_SOURCE}: run scripts/setup")
  endif()
  file(GLOB uchardet_sources ${CANTIX_UCHARDET_SOURCE}/src/*.cpp
       ${CANTIX_UCHARDET_SOURCE}/src/LangModels/*.cpp)
  add_library(cantix_uchardet STATIC ${uchardet_sources})
  # Its own code, built as its authors wrote it: no warnings of ours.
  target_compile_options(cantix_uchardet PRIVATE -w)
  target_include_directories(cantix_uchardet SYSTEM PUBLIC ${CANTIX_UCHARDET_SOURCE}/src)
endif()
