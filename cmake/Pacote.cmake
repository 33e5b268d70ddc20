# The Debian package (scripts/pacote): the program and its tools under /usr/lib/zuna, `zuna` on the
# PATH, the empty database each user's folder starts from, the menu entry, icon, AppStream metadata,
# man page and the Debian documents. Everything the program needs at run time comes from Debian 12's
# own packages.
include(GNUInstallDirs)
# Installing (and so packaging) needs only what is installed, not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(ZUNA_PASTA_PACOTE lib/zuna)
set(_pacote ${PROJECT_BINARY_DIR}/pacote)
file(MAKE_DIRECTORY ${_pacote})

install(TARGETS zuna zuna-criabanco RUNTIME DESTINATION ${ZUNA_PASTA_PACOTE})
install(FILES ${PROJECT_SOURCE_DIR}/db/schema.sql DESTINATION ${ZUNA_PASTA_PACOTE})

# The package ships the empty database (the set-up, not the program, makes databases); the program
# copies it into each user's folder at the first start.
add_custom_command(
  OUTPUT ${_pacote}/DADOS.DAT.vazio
  COMMAND ${CMAKE_COMMAND} -E rm -f ${_pacote}/DADOS.DAT.vazio ${_pacote}/vazio.fdb
  COMMAND zuna-criabanco ${_pacote}/vazio.fdb --esquema ${PROJECT_SOURCE_DIR}/db/schema.sql
  COMMAND ${CMAKE_COMMAND} -E rename ${_pacote}/vazio.fdb ${_pacote}/DADOS.DAT.vazio
  DEPENDS zuna-criabanco ${PROJECT_SOURCE_DIR}/db/schema.sql
  COMMENT "Empty database for the package")
# Built with everything, except in the sanitizer build, whose programs want the test suite's settings.
if(ZUNA_SANITIZE)
  set(_comTudo "")
else()
  set(_comTudo ALL)
endif()
add_custom_target(zuna-banco-vazio ${_comTudo} DEPENDS ${_pacote}/DADOS.DAT.vazio)
install(FILES ${_pacote}/DADOS.DAT.vazio DESTINATION ${ZUNA_PASTA_PACOTE})

# `zuna` on the PATH: a link, so the program still finds its own folder through /proc/self/exe.
file(CREATE_LINK ../${ZUNA_PASTA_PACOTE}/zuna ${_pacote}/zuna SYMBOLIC)
install(FILES ${_pacote}/zuna DESTINATION ${CMAKE_INSTALL_BINDIR})

string(TIMESTAMP ZUNA_DATA_PACOTE "%Y-%m-%d" UTC)
string(TIMESTAMP ZUNA_DATA_CHANGELOG "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(VERSAO ${PROJECT_VERSION})
set(DATA ${ZUNA_DATA_PACOTE})
configure_file(${PROJECT_SOURCE_DIR}/packaging/br.com.quorvex.zuna.metainfo.xml
               ${_pacote}/br.com.quorvex.zuna.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/zuna.1 ${_pacote}/zuna.1 @ONLY)
file(WRITE ${_pacote}/changelog
     "zuna (${PROJECT_VERSION}) stable; urgency=medium\n\n"
     "  * Version ${PROJECT_VERSION}.\n\n"
     " -- Quorvex Sistemas <suporte@quorvex.com.br>  ${ZUNA_DATA_CHANGELOG}\n")
# Debian wants both compressed, without a time stamp in the gzip header.
find_program(GZIP gzip REQUIRED)
foreach(_arquivo zuna.1 changelog)
  add_custom_command(
    OUTPUT ${_pacote}/${_arquivo}.gz
    COMMAND ${GZIP} -9nc ${_pacote}/${_arquivo} > ${_pacote}/${_arquivo}.gz
    DEPENDS ${_pacote}/${_arquivo})
  list(APPEND _comprimidos ${_pacote}/${_arquivo}.gz)
endforeach()
add_custom_target(zuna-documentos-pacote ${_comTudo} DEPENDS ${_comprimidos})
install(FILES ${_pacote}/zuna.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_pacote}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zuna)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/br.com.quorvex.zuna.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zuna.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_pacote}/br.com.quorvex.zuna.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zuna)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvex Sistemas")
set(CPACK_PACKAGE_CONTACT "Quorvex Sistemas <suporte@quorvex.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pharmacy's electronic ordering from its distributor")
set(CPACK_PACKAGE_DESCRIPTION
    "ZUNA is the desktop ordering client with which a retail pharmacy buys from its\n"
    "pharmaceutical distributor: it downloads the catalogue with prices, stock and\n"
    "promotions, lets the buyer search it and type quantities with running totals,\n"
    "uploads the order and follows it until it is invoiced. The interface is in\n"
    "Brazilian Portuguese. Support staff check an installation with zuna --headless.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quorvex.com.br/")
# The libraries the programs link come from dpkg-shlibdeps; these are loaded at run time: the
# Firebird client and its embedded engine, Qt's platform plugins, and the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfbclient2, firebird3.0-server-core, firebird3.0-common, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
