# libmorva.so.1, the shared library of the programs, and morva_programa(), which links a
# program against it.
#
# The library holds the code that the programs have in common and that needs no widgets: the
# code page (morva_base), the formats of an indexed set with the table store (morva_formats),
# the indexing run (morva_indexar_core) and the search cores (morva_lugares, morva_busqueda). It links
# what they link (SQLite, Qt Core), so the command-line tools load no Qt GUI. The windows of
# each program (the viewer's, FormIndexar) and the platform layer stay in the program that
# shows them: the platform layer is also part of MorvaInstal, which must run before any
# library of ours is in place.
#
# The parts are still static libraries for the tests and the benchmarks, which link them
# directly; the library is made of the same objects, so they are compiled position
# independent (without semantic interposition, so that calls inside a part stay as fast as
# in a static build).
#
# A program finds the library through its run path: "$ORIGIN" (beside it: the build's bin/,
# the distribution's ProgramaW98/, an installed program folder, /usr/lib/morvalet of the
# package) and "$ORIGIN/../lib" (a program in a bin/ folder beside a lib/ folder, such as
# ~/.local/bin and ~/.local/lib); the loader's cache serves a copy in /usr/local/lib. The
# build tree uses the same run path, so a copied program folder works as the build's does.
#
# SOVERSION is raised whenever the library's interface changes: the installer lets a newer
# system copy of the same file serve programs of an earlier installation.

set(MORVA_PARTES_BIBLIOTECA morva_base morva_formats morva_indexar_core morva_lugares
                            morva_busqueda)

# The parts' archives go in whole, by file, so that every object (the moc output included,
# which is added to a part only while the build is being generated) is in the library and
# none of the parts' own links comes along; those are added below, once they are known.
add_library(morva SHARED ${CMAKE_CURRENT_LIST_DIR}/biblioteca.cpp)
set(archivos)
foreach(parte IN LISTS MORVA_PARTES_BIBLIOTECA)
  list(APPEND archivos $<TARGET_FILE:${parte}>)
endforeach()
target_link_libraries(morva PRIVATE -Wl,--whole-archive ${archivos} -Wl,--no-whole-archive)
add_dependencies(morva ${MORVA_PARTES_BIBLIOTECA})
target_include_directories(morva PUBLIC ${PROJECT_SOURCE_DIR})
# Every symbol resolved when the library is linked, so that a part that comes to need another
# library says so here. (The sanitizers' and the fuzzer's runtimes are linked into programs
# only, which leaves their symbols open in a library.)
if(NOT MORVA_SANITIZERS AND NOT MORVA_FUZZ)
  target_link_options(morva PRIVATE -Wl,--no-undefined)
endif()
set_target_properties(morva PROPERTIES
    VERSION 1 SOVERSION 1
    AUTOMOC OFF
    LIBRARY_OUTPUT_DIRECTORY ${MORVA_BIN_DIR})

# morva_programa(<program> <library>...): links <program> as target_link_libraries would link
# it with the libraries given, except that the parts of libmorva come from the shared library:
# the objects of every other static library of the project that they reach are linked into
# the program itself, and the rest (Qt, SWORD) as usual. The program gets the run path above.
# The libraries are walked once every folder has made its targets, so an imported target met
# on the way must be global (PkgConfig::SWORD is made with GLOBAL).
function(morva_programa programa)
  set_property(GLOBAL APPEND PROPERTY MORVA_PROGRAMAS ${programa})
  set_property(TARGET ${programa} PROPERTY MORVA_PARTES ${ARGN})
  target_link_libraries(${programa} PRIVATE morva)
  set_target_properties(${programa} PROPERTIES
      BUILD_WITH_INSTALL_RPATH ON
      INSTALL_RPATH "\$ORIGIN;\$ORIGIN/../lib")
endfunction()

function(morva_enlazar_programa programa)
  get_property(pendientes TARGET ${programa} PROPERTY MORVA_PARTES)
  set(vistas morva ${MORVA_PARTES_BIBLIOTECA})
  while(pendientes)
    list(POP_FRONT pendientes parte)
    if(parte IN_LIST vistas)
      continue()
    endif()
    list(APPEND vistas ${parte})
    if(NOT TARGET ${parte})
      if(parte MATCHES "^morva")
        message(FATAL_ERROR "morva_programa(${programa}): no target ${parte}")
      endif()
      target_link_libraries(${programa} PRIVATE ${parte})
      continue()
    endif()
    get_target_property(tipo ${parte} TYPE)
    get_target_property(importada ${parte} IMPORTED)
    if(tipo STREQUAL "STATIC_LIBRARY" AND NOT importada)
      target_sources(${programa} PRIVATE $<TARGET_OBJECTS:${parte}>)
      get_target_property(enlazadas ${parte} LINK_LIBRARIES)
      if(enlazadas)
        list(APPEND pendientes ${enlazadas})
      endif()
    else()
      target_link_libraries(${programa} PRIVATE ${parte})
    endif()
  endwhile()
endfunction()

# Once every folder has made its targets: the parts compiled for the shared library, and the
# programs linked.
function(morva_enlazar_programas)
  set_target_properties(${MORVA_PARTES_BIBLIOTECA} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  foreach(parte IN LISTS MORVA_PARTES_BIBLIOTECA)
    target_compile_options(${parte} PRIVATE -fno-semantic-interposition)
    # What the parts link, the library links; a static library of ours that it does not hold
    # would leave it incomplete.
    get_target_property(enlazadas ${parte} LINK_LIBRARIES)
    if(NOT enlazadas)  # a part that links nothing
      continue()
    endif()
    foreach(enlazada IN LISTS enlazadas)
      if(enlazada IN_LIST MORVA_PARTES_BIBLIOTECA)
        continue()
      endif()
      if(enlazada MATCHES "^morva")
        message(FATAL_ERROR "libmorva: ${parte} links ${enlazada}, which is not a part of it")
      endif()
      target_link_libraries(morva PUBLIC ${enlazada})
    endforeach()
  endforeach()
  get_property(programas GLOBAL PROPERTY MORVA_PROGRAMAS)
  foreach(programa IN LISTS programas)
    morva_enlazar_programa(${programa})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL morva_enlazar_programas)
