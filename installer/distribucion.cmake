# Gathers the distribution folder (cmake -DLISTA=<file> -P distribucion.cmake). LISTA sets
# DESTINO, INSTALADOR, PROGRAMAS, ARCHIVOS, TEXTOS_FUENTE and TEXTOS_INDEXADOS.
# The folder is made anew each time, so nothing of an earlier build stays in it.
include(${LISTA})

file(REMOVE_RECURSE ${DESTINO})
file(MAKE_DIRECTORY ${DESTINO}/ProgramaW98 ${DESTINO}/Textos)
file(COPY ${INSTALADOR} DESTINATION ${DESTINO})
file(COPY ${PROGRAMAS} ${ARCHIVOS} DESTINATION ${DESTINO}/ProgramaW98)

# The samples are the source texts of Textos/; each goes with the files of its indexed set
# (the topic file only when the text has one). Other texts in the build's Textos/ folder
# (a Bible imported for trying the viewer, say) are not part of the distribution.
file(GLOB muestras ${TEXTOS_FUENTE}/*.txt)
list(FILTER muestras EXCLUDE REGEX "/CMakeLists\\.txt$")
foreach(muestra IN LISTS muestras)
  get_filename_component(base ${muestra} NAME_WE)
  if(NOT EXISTS ${TEXTOS_INDEXADOS}/${base}.mvi)
    message(FATAL_ERROR "The sample ${base} has not been indexed in ${TEXTOS_INDEXADOS}")
  endif()
  foreach(ext txt mvi in1 in2 cap mdb)
    if(EXISTS ${TEXTOS_INDEXADOS}/${base}.${ext})
      file(COPY ${TEXTOS_INDEXADOS}/${base}.${ext} DESTINATION ${DESTINO}/Textos)
    endif()
  endforeach()
endforeach()
