# The include check: reads every '#include "folder/..."' line under src/ (and
# '#include <folder/...>' where folder is one of ours) and fails when a folder
# includes a folder that layers.cmake does not link it to, includes across
# folders by a relative path, or lies outside the table.
#
# cmake -DSOURCE_DIR=<repository> -P cmake/check_includes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

set(failures "")
set(checked 0)
# A folder of src/ missing from the table would go unchecked.
file(GLOB folders RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
foreach(folder ${folders})
  if(IS_DIRECTORY ${SOURCE_DIR}/src/${folder} AND NOT folder IN_LIST CANTIX_LAYERS)
    string(APPEND failures "\n  src/${folder}: not in the library table")
  endif()
endforeach()
foreach(layer ${CANTIX_LAYERS})
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/src/${layer}/*.h ${SOURCE_DIR}/src/${layer}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${SOURCE_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${lines})
      string(REGEX MATCH "[\"<]([^\">]*)[\">]" _ "${line}")
      set(target "${CMAKE_MATCH_1}")
      string(FIND "${line}" "<" angle)
      if(target MATCHES "^\\.\\./|/\\.\\./")
        string(APPEND failures "\n  ${f}: \"${target}\" reaches another folder by a relative path")
        continue()
      endif()
      if(NOT target MATCHES "^([^/]+)/")
        continue() # a header beside the including file, or a system header
      endif()
      # A system header such as <sys/stat.h> is no folder of ours.
      if(NOT angle EQUAL -1 AND NOT CMAKE_MATCH_1 IN_LIST CANTIX_LAYERS)
        continue()
      endif()
      math(EXPR checked "${checked} + 1")
      set(folder "${CMAKE_MATCH_1}")
      if(folder STREQUAL layer)
        continue()
      endif()
      list(FIND CANTIX_LINKS_${layer} ${folder} at)
      if(at EQUAL -1)
        string(APPEND failures
               "\n  ${f}: \"${target}\": ${layer} does not link ${folder} (it links: ${CANTIX_LINKS_${layer}})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no folder includes found under ${SOURCE_DIR}/src")
endif()
if(failures)
  message(FATAL_ERROR "includes against the library table (cmake/layers.cmake):${failures}")
endif()
message(STATUS "${checked} include lines naming a folder follow the library table")
