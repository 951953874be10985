# The Debian package morvalet_<version>_<arch>.deb:
#
#   cmake --build build --target paquete        (or: cd build && cpack -G DEB)
#
# Layout (prefix /usr):
#   lib/morvalet/                the programs, their shared library libmorva.so.1 (a private
#                                library, found through the programs' run path "$ORIGIN"),
#                                the four database templates and the help (Morvalet.html),
#                                together, as the programs look for them and for each other in
#                                their own folder; lib/morvalet/Textos links to the samples
#   bin/                         links to the programs
#   share/morvalet/Textos/       the sample texts with their indexed sets
#   share/applications/          morvalet.desktop, the handler of ".mvi" files
#   share/mime/packages/         morvalet.xml, the ".mvi" file type
#   share/icons/hicolor/         the icon at 256 and 48 pixels
#   share/doc/morvalet/          copyright
# The desktop's databases (file types, menu, icons) are refreshed by the triggers of
# shared-mime-info, desktop-file-utils and the icon theme, so the package has no scripts.
# MorvaInstal is not packaged: the package manager does its job.

include(GNUInstallDirs)
set(morva_lib lib/morvalet)
set(morva_datos ${CMAKE_INSTALL_DATADIR}/morvalet)
set(morva_paquete_dir ${CMAKE_BINARY_DIR}/paquete)
file(MAKE_DIRECTORY ${morva_paquete_dir}/bin)

set(morva_programas)
foreach(programa ${MORVA_PROGRAMAS})
  if(TARGET ${programa})
    list(APPEND morva_programas ${programa})
    # A relative link, right under any prefix.
    file(CREATE_LINK ../${morva_lib}/${programa} ${morva_paquete_dir}/bin/${programa} SYMBOLIC)
    install(FILES ${morva_paquete_dir}/bin/${programa} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(TARGETS ${morva_programas} RUNTIME DESTINATION ${morva_lib})
install(TARGETS morva LIBRARY DESTINATION ${morva_lib} NAMELINK_SKIP)
install(FILES ${MORVA_PLANTILLAS} ${MORVA_BIN_DIR}/Morvalet.html
        DESTINATION ${morva_lib})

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
        FILES_MATCHING ${morva_patrones})
file(RELATIVE_PATH morva_a_textos ${CMAKE_INSTALL_PREFIX}/${morva_lib}
     ${CMAKE_INSTALL_PREFIX}/${morva_datos}/Textos)
file(CREATE_LINK ${morva_a_textos} ${morva_paquete_dir}/Textos SYMBOLIC)
install(FILES ${morva_paquete_dir}/Textos DESTINATION ${morva_lib})

# The menu entry from the installer's template: the program by name, the icon from the theme.
file(READ ${PROJECT_SOURCE_DIR}/installer/morvalet.desktop.in morva_entrada)
string(REPLACE "@NOMBRE@" "Morvalet" morva_entrada "${morva_entrada}")
string(REPLACE "@EXEC@" "Morvalet" morva_entrada "${morva_entrada}")
string(REPLACE "@PROGRAMA@" "Morvalet" morva_entrada "${morva_entrada}")
string(REPLACE "@ICONO@" "morvalet" morva_entrada "${morva_entrada}")
file(WRITE ${morva_paquete_dir}/morvalet.desktop "${morva_entrada}")
install(FILES ${morva_paquete_dir}/morvalet.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/installer/morvalet-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME morvalet.xml)
list(GET MORVA_ICONOS 0 morva_icono_256)
list(GET MORVA_ICONOS 1 morva_icono_48)
install(FILES ${morva_icono_256} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${morva_icono_48} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
        RENAME morvalet.png)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morvalet)

set(CPACK_PACKAGE_NAME morvalet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Proyecto Morvalet <morvalet@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for long structured texts, in Spanish")
set(CPACK_PACKAGE_DESCRIPTION
    "Morvalet shows long texts divided into books, chapters and paragraphs\n"
    "(collections of documents, editions of the Bible) paragraph by paragraph,\n"
    "finds passages by words joined with 'Y' and 'O', by book and chapter and\n"
    "by topic, and copies or prints them with their citation. Indexar prepares\n"
    "a marked-up text for it. The interface is in Spanish.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/morvalet")
# The Qt 6 and SQLite runtime packages (and libsword for morva-importar), as dpkg-shlibdeps
# finds them in the programs; without it (no dpkg-dev), the list that it gives on Debian 12.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # libmorva.so.1 is the package's own; dpkg-shlibdeps finds it there and asks no package.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${MORVA_BIN_DIR})
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libgcc-s1, libstdc++6, libqt6core6, libqt6gui6, libqt6widgets6, libsqlite3-0")
  if(TARGET morva-importar)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsword1.9.0")
  endif()
endif()
# Spanish standard buttons, the file-type and menu databases.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland, qt6-gtk-platformtheme")
set(CPACK_GENERATOR DEB)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)

add_custom_target(paquete
    COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Debian package"
    VERBATIM)
add_dependencies(paquete ${morva_programas} morva iconos_morvalet)
foreach(objetivo plantillas textos)
  if(TARGET ${objetivo})
    add_dependencies(paquete ${objetivo})
  endif()
endforeach()
