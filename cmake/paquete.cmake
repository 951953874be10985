# The Debian packages (cmake --build build --target paquete, or: cd build && cpack -G DEB):
#
#   morvalet_<version>_<arch>.deb            the viewer, the indexer, morva-indexar,
#                                            morva-buscar, their library, the samples
#   morvalet-importar_<version>_<arch>.deb   morva-importar, which needs the SWORD library;
#                                            the viewer's package only suggests it
#
# Layout (prefix /usr):
#   lib/morvalet/                the programs, their shared library libmorva.so.1 (a private
#                                library, found through the programs' run path "$ORIGIN"),
#                                the four database templates and the help (Morvalet.html),
#                                together, as the programs look for them and for each other in
#                                their own folder; lib/morvalet/Textos links to the samples
#   bin/                         the commands in lower case, linked to the programs:
#                                morvalet, morvalet-indexar (the window Indexar), morva-indexar,
#                                morva-buscar, morva-leer, morva-importar
#   share/man/man1/              a manual page per command, made from its --help (help2man)
#   share/morvalet/Textos/       the sample texts with their indexed sets
#   share/applications/          morvalet.desktop, the handler of ".mvi" files
#   share/metainfo/              the AppStream description
#   share/mime/packages/         morvalet.xml, the ".mvi" file type
#   share/icons/hicolor/         the icon from 16 to 512 pixels, and scalable
#   share/doc/<package>/         copyright, changelog.Debian.gz
# The desktop's databases (file types, menu, icons) are refreshed by the triggers of
# shared-mime-info, desktop-file-utils and the icon theme, and the library is private to
# lib/morvalet, so the packages have no maintainer scripts. The binaries are stripped.
# Built with Debian's compiler and linker flags (dpkg-buildflags, hardening included) by
# scripts/probar-paquete.sh, which also runs lintian and piuparts on the result.
# MorvaInstal is not packaged: the package manager does its job.

include(GNUInstallDirs)
set(morva_lib lib/morvalet)
set(morva_datos ${CMAKE_INSTALL_DATADIR}/morvalet)
set(morva_paquete_dir ${CMAKE_BINARY_DIR}/paquete)
file(MAKE_DIRECTORY ${morva_paquete_dir}/bin)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(morva_version_debian ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})

# The commands: the name in /usr/bin, the program, its manual page's one-line description,
# and the package (component) that carries it.
set(morva_ordenes
    "morvalet|Morvalet|lector de textos largos por libros, capítulos y párrafos|morvalet"
    "morvalet-indexar|Indexar|indexa un texto marcado para Morvalet, en una ventana|morvalet"
    "morva-indexar|morva-indexar|indexa un texto marcado para Morvalet|morvalet"
    "morva-buscar|morva-buscar|busca palabras en un texto indexado de Morvalet|morvalet"
    "morva-leer|morva-leer|muestra un pasaje de un texto indexado por su referencia|morvalet"
    "morva-importar|morva-importar|convierte un módulo bíblico de SWORD en un texto marcado|importar")
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
set(morva_programas)
set(morva_manuales)
foreach(fila IN LISTS morva_ordenes)
  string(REPLACE "|" ";" fila "${fila}")
  list(GET fila 0 orden)
  list(GET fila 1 programa)
  list(GET fila 2 descripcion)
  list(GET fila 3 componente)
  if(NOT TARGET ${programa})
    continue()
  endif()
  list(APPEND morva_programas ${programa})
  install(TARGETS ${programa} RUNTIME DESTINATION ${morva_lib} COMPONENT ${componente})
  # A relative link, right under any prefix.
  file(CREATE_LINK ../${morva_lib}/${programa} ${morva_paquete_dir}/bin/${orden} SYMBOLIC)
  install(FILES ${morva_paquete_dir}/bin/${orden} DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT ${componente})
  if(HELP2MAN AND GZIP)
    set(pagina ${morva_paquete_dir}/man/${orden}.1.gz)
    add_custom_command(OUTPUT ${pagina}
      COMMAND ${CMAKE_COMMAND} -DPROGRAMA=$<TARGET_FILE:${programa}> -DORDEN=${orden}
              "-DDESCRIPCION=${descripcion}" -DSALIDA=${pagina}
              -P ${CMAKE_CURRENT_LIST_DIR}/manuales.cmake
      DEPENDS ${programa} ${CMAKE_CURRENT_LIST_DIR}/manuales.cmake
      COMMENT "Manual page ${orden}.1")
    list(APPEND morva_manuales ${pagina})
    install(FILES ${pagina} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${componente})
  endif()
endforeach()
add_custom_target(manuales DEPENDS ${morva_manuales})

# A private library: read, not executed.
install(TARGETS morva LIBRARY DESTINATION ${morva_lib} NAMELINK_SKIP COMPONENT morvalet
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${MORVA_PLANTILLAS} ${MORVA_BIN_DIR}/Morvalet.html
        DESTINATION ${morva_lib} COMPONENT morvalet)

# The samples: each source text of Textos/ with the files the build indexed beside it.
file(GLOB morva_muestras ${PROJECT_SOURCE_DIR}/Textos/*.txt)
list(FILTER morva_muestras EXCLUDE REGEX "/CMakeLists\\.txt$")
set(morva_patrones)
foreach(muestra IN LISTS morva_muestras)
  get_filename_component(base ${muestra} NAME_WE)
  foreach(ext txt mvi in1 in2 cap mdb)
    list(APPEND morva_patrones PATTERN ${base}.${ext})
  endforeach()
endforeach()
install(DIRECTORY ${MORVA_BIN_DIR}/Textos/ DESTINATION ${morva_datos}/Textos
        COMPONENT morvalet FILES_MATCHING ${morva_patrones})
file(RELATIVE_PATH morva_a_textos ${CMAKE_INSTALL_PREFIX}/${morva_lib}
     ${CMAKE_INSTALL_PREFIX}/${morva_datos}/Textos)
file(CREATE_LINK ${morva_a_textos} ${morva_paquete_dir}/Textos SYMBOLIC)
install(FILES ${morva_paquete_dir}/Textos DESTINATION ${morva_lib} COMPONENT morvalet)

# The menu entry from the installer's template: the command by name, the icon from the theme.
file(READ ${PROJECT_SOURCE_DIR}/installer/morvalet.desktop.in morva_entrada)
string(REPLACE "@NOMBRE@" "Morvalet" morva_entrada "${morva_entrada}")
string(REPLACE "@EXEC@" "morvalet" morva_entrada "${morva_entrada}")
string(REPLACE "@PROGRAMA@" "morvalet" morva_entrada "${morva_entrada}")
string(REPLACE "@ICONO@" "morvalet" morva_entrada "${morva_entrada}")
file(WRITE ${morva_paquete_dir}/morvalet.desktop "${morva_entrada}")
install(FILES ${morva_paquete_dir}/morvalet.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT morvalet)
install(FILES ${PROJECT_SOURCE_DIR}/installer/morvalet.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME org.example.morvalet.metainfo.xml
        COMPONENT morvalet)
install(FILES ${PROJECT_SOURCE_DIR}/installer/morvalet-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME morvalet.xml COMPONENT morvalet)
# The icon in the sizes a desktop asks for, drawn by the build, and the scalable one.
set(morva_iconos_paquete)
foreach(lado 16 22 24 32 48 64 128 256 512)
  set(icono ${morva_paquete_dir}/iconos/${lado}/morvalet.png)
  add_custom_command(OUTPUT ${icono}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${morva_paquete_dir}/iconos/${lado}
    COMMAND morva-icono ${lado} ${icono}
    DEPENDS morva-icono)
  list(APPEND morva_iconos_paquete ${icono})
  install(FILES ${icono} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${lado}x${lado}/apps
          COMPONENT morvalet)
endforeach()
add_custom_target(iconos_paquete DEPENDS ${morva_iconos_paquete})
install(FILES ${PROJECT_SOURCE_DIR}/installer/morvalet.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT morvalet)

# Documentation of each package: the copyright and the Debian changelog, compressed.
set(morva_cambios ${morva_paquete_dir}/changelog.Debian.gz)
add_custom_command(OUTPUT ${morva_cambios}
  COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian > ${morva_cambios}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian
  VERBATIM)
add_custom_target(cambios_paquete DEPENDS ${morva_cambios})
foreach(par "morvalet;morvalet" "morvalet-importar;importar")
  list(GET par 0 paquete)
  list(GET par 1 componente)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${morva_cambios}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${paquete} COMPONENT ${componente})
endforeach()

# lintian's overrides, each with its reason.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-morvalet
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME morvalet COMPONENT morvalet)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-morvalet-importar
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME morvalet-importar
        COMPONENT importar)
# Debian strips the compiler's notes from binaries too (dh_strip); the programs and the
# library of the packages get the same.
find_program(MORVA_OBJCOPY objcopy)
if(MORVA_OBJCOPY)
  # Every program of the viewer's package (the list of programs less the importer, which
  # has its own), and its library.
  set(programas_visor ${MORVA_PROGRAMAS})
  list(REMOVE_ITEM programas_visor morva-importar)
  list(JOIN programas_visor " " programas_visor)
  foreach(par "morvalet;${programas_visor} libmorva.so.1" "importar;morva-importar")
    list(GET par 0 componente)
    list(GET par 1 archivos)
    install(CODE "
      foreach(f ${archivos})
        set(r \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${morva_lib}/\${f}\")
        if(EXISTS \"\${r}\")
          execute_process(COMMAND ${MORVA_OBJCOPY} --remove-section=.comment
                                  --remove-section=.note \"\${r}\")
        endif()
      endforeach()" COMPONENT ${componente})
  endforeach()
endif()

set(CPACK_PACKAGE_NAME morvalet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Proyecto Morvalet <morvalet@example.org>")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL morvalet)
if(TARGET morva-importar)
  list(APPEND CPACK_COMPONENTS_ALL importar)
endif()
set(CPACK_DEBIAN_MORVALET_PACKAGE_NAME morvalet)
set(CPACK_DEBIAN_IMPORTAR_PACKAGE_NAME morvalet-importar)
set(CPACK_COMPONENT_MORVALET_DESCRIPTION
    "reader for long structured texts, in Spanish\n"
    "Morvalet shows long texts divided into books, chapters and paragraphs\n"
    "(collections of documents, editions of the Bible) paragraph by paragraph,\n"
    "finds passages by words joined with 'Y' and 'O', by book and chapter and\n"
    "by topic, and copies or prints them with their citation. Indexar prepares\n"
    "a marked-up text for it. The interface is in Spanish.")
set(CPACK_COMPONENT_IMPORTAR_DESCRIPTION
    "Bible modules of SWORD as texts for Morvalet\n"
    "morva-importar turns an installed SWORD Bible module (for instance the\n"
    "Spanish Reina-Valera 1909 of sword-text-sparv) into a marked-up source text\n"
    "that the Morvalet indexer reads.")
string(JOIN "" CPACK_COMPONENT_MORVALET_DESCRIPTION ${CPACK_COMPONENT_MORVALET_DESCRIPTION})
string(JOIN "" CPACK_COMPONENT_IMPORTAR_DESCRIPTION ${CPACK_COMPONENT_IMPORTAR_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/morvalet")
set(CPACK_STRIP_FILES ON)
# Debian's own form of the files' owners and permissions.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The library is private to lib/morvalet, found through the programs' run path: the loader's
# cache has nothing to do with it. CPack would add scripts calling ldconfig for any library
# below usr/lib; naming scripts that do not exist turns that off and adds none.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${morva_paquete_dir}/sin-guiones/postinst
                                       ${morva_paquete_dir}/sin-guiones/postrm)
# The Qt 6 and SQLite runtime packages (and libsword for morva-importar), as dpkg-shlibdeps
# finds them in the programs; without it (no dpkg-dev), the list that it gives on Debian 12.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # libmorva.so.1 is the package's own; dpkg-shlibdeps finds it there and asks no package.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${MORVA_BIN_DIR})
  set(CPACK_DEBIAN_IMPORTAR_PACKAGE_DEPENDS "morvalet (= ${morva_version_debian})")
else()
  set(CPACK_DEBIAN_MORVALET_PACKAGE_DEPENDS
      "libc6, libgcc-s1, libstdc++6, libqt6core6, libqt6gui6, libqt6widgets6, libqt6svg6, libsqlite3-0")
  set(CPACK_DEBIAN_IMPORTAR_PACKAGE_DEPENDS
      "morvalet (= ${morva_version_debian}), libc6, libstdc++6, libsword1.9.0")
endif()
# Spanish standard buttons, the file-type and menu databases.
set(CPACK_DEBIAN_MORVALET_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_MORVALET_PACKAGE_SUGGESTS
    "morvalet-importar, qt6-wayland, qt6-gtk-platformtheme")
set(CPACK_DEBIAN_IMPORTAR_PACKAGE_SUGGESTS "sword-text-sparv")
set(CPACK_GENERATOR DEB)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)

add_custom_target(paquete
    COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Debian packages"
    VERBATIM)
add_dependencies(paquete ${morva_programas} morva iconos_paquete cambios_paquete manuales)
foreach(objetivo plantillas textos)
  if(TARGET ${objetivo})
    add_dependencies(paquete ${objetivo})
  endif()
endforeach()
