# The plug-in's libraries, one per folder of src/, and the libraries each one
# links. This one table feeds target_link_libraries (through cantix_layer) and
# the include check (check_includes.cmake), so a folder may include exactly the
# folders listed here for it, besides its own.
#
# The picture is a fan: host over viewer, editor, visual and settings; none of
# those over host; visual knows neither viewer nor lyric; lyric knows no
# window; platform knows no plug-in. core holds the shared state, which the
# forms read and write.
set(CANTIX_LAYERS platform lyric core settings visual viewer editor online host)

set(CANTIX_LINKS_platform "")
set(CANTIX_LINKS_lyric platform)
set(CANTIX_LINKS_core lyric platform)
set(CANTIX_LINKS_settings platform)
set(CANTIX_LINKS_visual platform)
set(CANTIX_LINKS_viewer core settings visual lyric platform)
set(CANTIX_LINKS_editor core settings lyric platform)
# Lyrics from the internet, when the user asks for them.
set(CANTIX_LINKS_online editor core settings lyric platform)
set(CANTIX_LINKS_host core viewer editor online settings visual lyric platform)

# Gives the library of src/<name> its links from the table and an include
# directory that holds only "<name>/", a link to its own folder. A library
# therefore sees its own headers and those of what it links, and an include of
# any other folder fails to compile.
function(cantix_layer name)
  set(view ${CMAKE_BINARY_DIR}/layer_include/${name})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${view}/${name} SYMBOLIC)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${name} ${scope} ${view})
  if(CANTIX_LINKS_${name})
    target_link_libraries(${name} ${scope} ${CANTIX_LINKS_${name}})
  endif()
endfunction()
