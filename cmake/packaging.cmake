# What `cmake --install` and the Debian package add beside the programs: a
# manual page for each, in Spanish, and the documents; then the package
# itself (cpack -G DEB), as scripts/release.sh makes it.

# The manual pages, gzipped as man finds them in any locale; -n keeps the
# bytes the same from build to build.
find_program(GZIP gzip REQUIRED)
set(manuals)
foreach(page rozovurar rozovurar-check)
  configure_file(docs/man/${page}.1.in ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.1.gz
    COMMAND ${GZIP} -9nf -k ${CMAKE_BINARY_DIR}/man/${page}.1
    DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.1)
  list(APPEND manuals ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/CHANGELOG.md > ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
add_custom_target(rozovurar-docs ALL DEPENDS ${manuals} ${CMAKE_BINARY_DIR}/doc/changelog.gz)

install(FILES ${manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md docs/guia.md packaging/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME rozovurar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "rozovurar team <rozovurar@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert a Vorquia blog extract into a WordPress export file")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is read off the programs' libraries (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The synopsis above, then this, each line indented by CPack.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Blogs saved from the Vorquia blog service as a static HTML extract (a temas
folder of category pages, one page per article, an upload folder of
images) become one WordPress WXR 1.0 export file with their categories,
articles, tags and reader comments, ready for WordPress's importer.

rozovurar-check reads the same extract beforehand and reports, in Spanish,
what would arrive in WordPress and what would be lost.")
set(CPACK_GENERATOR DEB)
include(CPack)
