# Writes a C++ source that holds files as byte arrays, for the simulation's
# built-in pictures. Run as
#   cmake -DOUTPUT=out.cpp -DNAMESPACE=ns -DITEMS="Name=path|Name2=path2" -P embed_bytes.cmake
# Each item gives `const std::uint8_t Name[]` and `const std::size_t NameSize`.
set(body "// Generated from the resources by cmake/embed_bytes.cmake; do not edit.\n")
string(APPEND body "#include <cstddef>\n#include <cstdint>\n\nnamespace ${NAMESPACE} {\n")
string(REPLACE "|" ";" items "${ITEMS}")
foreach(item IN LISTS items)
  string(REGEX MATCH "^([A-Za-z0-9_]+)=(.*)$" _ "${item}")
  set(name "${CMAKE_MATCH_1}")
  set(path "${CMAKE_MATCH_2}")
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "extern const std::uint8_t ${name}[];\n")
  string(APPEND body "extern const std::size_t ${name}Size;\n")
  string(APPEND body "const std::uint8_t ${name}[] = {\n    ${bytes}\n};\n")
  string(APPEND body "const std::size_t ${name}Size = ${size};\n")
endforeach()
string(APPEND body "} // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
