# One manual page from a program's "--help" and "--version" (help2man), with the section
# headings in Spanish, compressed as Debian asks:
#   cmake -DPROGRAMA=<program> -DORDEN=<command name> -DDESCRIPCION=<one line> -DSALIDA=<x.1.gz>
#         -P manuales.cmake
# The program is started through a link named as the command, so that its help and version
# speak of the command the user types; help2man reads them as UTF-8.
get_filename_component(carpeta ${SALIDA} DIRECTORY)
file(MAKE_DIRECTORY ${carpeta}/ordenes)
file(CREATE_LINK ${PROGRAMA} ${carpeta}/ordenes/${ORDEN} SYMBOLIC)
# The one-line description goes in through an included section: help2man would take a
# command-line argument for Latin-1.
file(WRITE ${carpeta}/${ORDEN}.h2m "[NAME]\n${ORDEN} \\- ${DESCRIPCION}\n")
execute_process(
  COMMAND help2man --locale=C.UTF-8 --no-info --section=1 --include=${carpeta}/${ORDEN}.h2m
          --source=Morvalet --manual=Manual\ de\ Morvalet --output=${carpeta}/${ORDEN}.1
          ${carpeta}/ordenes/${ORDEN}
  RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "help2man ${ORDEN}: ${estado}")
endif()
file(READ ${carpeta}/${ORDEN}.1 pagina)
foreach(par "NAME;NOMBRE" "SYNOPSIS;SINOPSIS" "DESCRIPTION;DESCRIPCIÓN" "OPTIONS;OPCIONES"
            "AUTHOR;AUTOR" "REPORTING BUGS;INFORMAR DE ERRORES" "COPYRIGHT;DERECHOS DE AUTOR"
            "SEE ALSO;VÉASE TAMBIÉN")
  list(GET par 0 en)
  list(GET par 1 es)
  string(REPLACE ".SH ${en}\n" ".SH ${es}\n" pagina "${pagina}")
  string(REPLACE ".SH \"${en}\"\n" ".SH \"${es}\"\n" pagina "${pagina}")
endforeach()
file(WRITE ${carpeta}/${ORDEN}.1 "${pagina}")
execute_process(COMMAND gzip -9nf ${carpeta}/${ORDEN}.1 RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "gzip ${ORDEN}.1: ${estado}")
endif()
