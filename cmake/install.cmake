# Installing the suite, solvers12, under a prefix, and its release packages (a tarball and a
# Debian package, `cmake --workflow --preset package`). Under the prefix:
#
#   bin/solvers12                 the one command (tools/solvers12), on PATH; no other file in
#                                 bin/, so that no system command is shadowed
#   libexec/solvers12/<name>      the deliverables' programs, off PATH
#   share/solvers12/              laid out like the checkout's root for what the tools need:
#                                 tools/ (suite.py, archive.py and the commands) and per problem
#                                 its manifest, its tools.py and the modules beside it, its
#                                 manual, its case table and its example with the answers;
#                                 layout.json tells suite.py where the programs are
#   share/doc/solvers12/          the README, the manuals as links into share/solvers12, and
#                                 copyright (the licence, in Debian's machine-readable form)
#   share/man/man1/solvers12.1.gz the manual page
#   share/bash-completion/completions/solvers12
#                                 the command's completion for bash
#
# The README and the manuals are installed as packaging/make_docs.py rewrites them at build
# time, for the installed command (solvers12 gen, not tools/gen); it also makes the manual
# page and the copyright file.
#
# The folders follow GNUInstallDirs (CMAKE_INSTALL_BINDIR, _LIBEXECDIR, _DATADIR, _DOCDIR);
# the ways between them are written into layout.json and the installed command, so a
# changed folder still works.
include(GNUInstallDirs)
# GNUInstallDirs names the documentation folder after the CMake project; the suite's is
# solvers12, unless one is given.
get_property(solvers12_docdir CACHE CMAKE_INSTALL_DOCDIR PROPERTY VALUE)
if(solvers12_docdir STREQUAL "")
  set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/solvers12)
  GNUInstallDirs_get_absolute_install_dir(CMAKE_INSTALL_FULL_DOCDIR CMAKE_INSTALL_DOCDIR DOCDIR)
endif()

set(SOLVERS12_PROGRAMS ${CMAKE_INSTALL_LIBEXECDIR}/solvers12)
set(SOLVERS12_SHARE ${CMAKE_INSTALL_DATADIR}/solvers12)
set(SOLVERS12_GENERATED ${CMAKE_BINARY_DIR}/install)

# The way from one installed folder to another: relative while the target is (so the tree
# may be installed under any prefix, or unpacked anywhere), absolute where it was given so.
function(solvers12_way variable from to)
  if(IS_ABSOLUTE "${to}")
    set(${variable} "${to}" PARENT_SCOPE)
  else()
    if(NOT IS_ABSOLUTE "${from}")
      set(from "${CMAKE_INSTALL_PREFIX}/${from}")
    endif()
    file(RELATIVE_PATH way "${from}" "${CMAKE_INSTALL_PREFIX}/${to}")
    set(${variable} "${way}" PARENT_SCOPE)
  endif()
endfunction()

# Writes a generated file only when its content changes, so nothing is rebuilt for nothing.
function(solvers12_write path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()

# The programs.
install(TARGETS ${SOLVER_DELIVERABLES} RUNTIME DESTINATION ${SOLVERS12_PROGRAMS})

# The command: tools/solvers12 with the way from bin/ to the tools written in.
set(front_source ${PROJECT_SOURCE_DIR}/tools/solvers12)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${front_source})
file(READ ${front_source} front)
solvers12_way(tools_way ${CMAKE_INSTALL_BINDIR} ${SOLVERS12_SHARE}/tools)
string(FIND "${front}" "\nTOOLS = \".\"\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${front_source}: no line TOOLS = \".\" to write the installed way into")
endif()
string(REPLACE "\nTOOLS = \".\"\n" "\nTOOLS = \"${tools_way}\"\n" front "${front}")
solvers12_write(${SOLVERS12_GENERATED}/solvers12 "${front}")
install(PROGRAMS ${SOLVERS12_GENERATED}/solvers12 DESTINATION ${CMAKE_INSTALL_BINDIR})

# The tools, and where suite.py finds the programs.
set(tools ${PROJECT_SOURCE_DIR}/tools)
install(FILES ${tools}/suite.py ${tools}/archive.py DESTINATION ${SOLVERS12_SHARE}/tools)
# The judge, with its module and the case-table reader its test sets are made from.
install(FILES ${tools}/judging.py ${PROJECT_SOURCE_DIR}/tests/run_cases.py
        DESTINATION ${SOLVERS12_SHARE}/tools)
install(PROGRAMS ${tools}/judge DESTINATION ${SOLVERS12_SHARE}/tools)
# The stress tester, with the shrinking loop every problem's module builds its shrinker on.
install(FILES ${tools}/shrinking.py DESTINATION ${SOLVERS12_SHARE}/tools)
install(PROGRAMS ${tools}/stress DESTINATION ${SOLVERS12_SHARE}/tools)
file(GLOB batch CONFIGURE_DEPENDS ${tools}/batch)
install(PROGRAMS ${tools}/gen ${tools}/verify ${tools}/check ${tools}/compare ${batch}
        DESTINATION ${SOLVERS12_SHARE}/tools)
solvers12_way(programs_way ${SOLVERS12_SHARE} ${SOLVERS12_PROGRAMS})
solvers12_write(${SOLVERS12_GENERATED}/layout.json "{\"programs\": \"${programs_way}\"}\n")
install(FILES ${SOLVERS12_GENERATED}/layout.json DESTINATION ${SOLVERS12_SHARE})

# The documents as installed (packaging/make_docs.py): the README and the manuals in the
# words of the installed command, the manual page, the copyright file and the changelog.
set(docs ${SOLVERS12_GENERATED}/docs)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(docs_sources ${packaging}/make_docs.py ${packaging}/solvers12.1 ${packaging}/changelog
                 ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md)
set(docs_made ${docs}/README.md ${docs}/solvers12.1.gz ${docs}/copyright ${docs}/changelog.gz)
foreach(problem IN LISTS SOLVER_PROBLEMS)
  list(APPEND docs_sources ${PROJECT_SOURCE_DIR}/${problem}/README.md
       ${PROJECT_SOURCE_DIR}/${problem}/problem.json)
  list(APPEND docs_made ${docs}/${problem}/README.md)
endforeach()
add_custom_command(OUTPUT ${docs_made}
                   COMMAND ${Python3_EXECUTABLE} ${packaging}/make_docs.py --out ${docs}
                           --version ${PROJECT_VERSION} --bindir ${CMAKE_INSTALL_BINDIR}
                           --libexecdir ${CMAKE_INSTALL_LIBEXECDIR}
                           --datadir ${CMAKE_INSTALL_DATADIR} --docdir ${CMAKE_INSTALL_DOCDIR}
                           --mandir ${CMAKE_INSTALL_MANDIR}
                   DEPENDS ${docs_sources}
                   COMMENT "The installed documents: README, manuals, manual page, copyright")
add_custom_target(solvers12_docs ALL DEPENDS ${docs_made})
install(FILES ${docs}/README.md ${docs}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${docs}/solvers12.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/solvers12.bash DESTINATION
        ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME solvers12)

# Per problem: what its tools.py reads and imports (the modules beside it, such as a
# reference computation), its manual, its case table and its example with the answers. The
# documentation folder links to the manual (one copy, outside the documentation folder that
# a system may leave out), beside the README that links to it as <problem>/README.md.
foreach(problem IN LISTS SOLVER_PROBLEMS)
  set(folder ${PROJECT_SOURCE_DIR}/${problem})
  file(GLOB modules CONFIGURE_DEPENDS ${folder}/*.py)
  install(FILES ${folder}/problem.json ${docs}/${problem}/README.md ${folder}/${problem}.cases
                ${modules} DESTINATION ${SOLVERS12_SHARE}/${problem})
  file(GLOB example CONFIGURE_DEPENDS ${folder}/example/*.in ${folder}/example/*.expected)
  install(FILES ${example} DESTINATION ${SOLVERS12_SHARE}/${problem}/example)
  solvers12_way(manual_way ${CMAKE_INSTALL_DOCDIR}/${problem}
                ${SOLVERS12_SHARE}/${problem}/README.md)
  file(MAKE_DIRECTORY ${SOLVERS12_GENERATED}/doc/${problem})
  file(CREATE_LINK ${manual_way} ${SOLVERS12_GENERATED}/doc/${problem}/README.md SYMBOLIC)
endforeach()
install(DIRECTORY ${SOLVERS12_GENERATED}/doc/ DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- Packages -------------------------------------------------------------------------------
# cpack in a build folder (or the package preset) makes both into <build>/packages/: the
# tarball holds the tree above under its top folder, the Debian package under /usr.
set(CPACK_PACKAGE_NAME solvers12)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "batch solvers for twelve problems, with their generators and checkers")
# The long description in lines that fit dpkg's 80 columns with its leading blank.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Twenty-four small console programs, each solving one instance of one of"
       "twelve problems: a program reads <problem>.in from its working directory"
       "and writes its answer to <problem>.out there. The command solvers12 runs"
       "them, lists them, copies the shipped examples, shows the problems' manuals,"
       "and hands over to the generators of random and large instances, the input"
       "verifiers and the answer checkers that come with every problem.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)  # the values below reach cpack as written, regexes included
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build/" "/batch/" "__pycache__" "/example/[^/]*\\.out$")

# The project's own address under example.org, a domain kept for examples (RFC 2606), so that
# no mail reaches a stranger; a distribution names its own with -DSOLVERS12_MAINTAINER=...
set(SOLVERS12_MAINTAINER "The solvers12 authors <solvers12@example.org>"
    CACHE STRING "The Maintainer line of the Debian package")
if(SOLVERS12_MAINTAINER STREQUAL "solvers12 maintainers <maintainers@solvers12.invalid>")
  # A build folder configured before keeps the old placeholder in its cache: not a choice.
  set_property(CACHE SOLVERS12_MAINTAINER PROPERTY VALUE
               "The solvers12 authors <solvers12@example.org>")
endif()
set(CPACK_PACKAGE_CONTACT "${SOLVERS12_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SOLVERS12_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS python3)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS parallel)
# The C++ runtime libraries the programs link with, as dpkg-shlibdeps (dpkg-dev) finds them.
find_program(SOLVERS12_SHLIBDEPS dpkg-shlibdeps NO_CACHE)
if(SOLVERS12_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# Python leaves compiled copies of the tools' modules beside them when a tool runs as a user
# who may write there (root): they belong to no package, so they go before the files do and
# the package leaves no folder behind.
set(solvers12_deb_share /usr/${SOLVERS12_SHARE})
if(IS_ABSOLUTE "${SOLVERS12_SHARE}")
  set(solvers12_deb_share ${SOLVERS12_SHARE})
endif()
solvers12_write(${SOLVERS12_GENERATED}/deb/prerm
                "#!/bin/sh\nset -e\nrm -rf ${solvers12_deb_share}/tools/__pycache__ \
${solvers12_deb_share}/*/__pycache__\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${SOLVERS12_GENERATED}/deb/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian's own files go into the Debian package alone, by a script cpack runs into its tree:
# the changelog (packaging/changelog, the form dpkg-parsechangelog reads) and lintian's
# overrides, each with the reason beside it.
set(solvers12_deb_doc /usr/${CMAKE_INSTALL_DOCDIR})
if(IS_ABSOLUTE "${CMAKE_INSTALL_DOCDIR}")
  set(solvers12_deb_doc ${CMAKE_INSTALL_DOCDIR})
endif()
solvers12_write(${SOLVERS12_GENERATED}/deb/files.cmake "\
file(INSTALL \"${docs}/changelog.gz\" DESTINATION \"${solvers12_deb_doc}\"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL \"${packaging}/lintian-overrides\" DESTINATION /usr/share/lintian/overrides
     RENAME solvers12 PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
")
# The tarball unpacks anywhere; the Debian package installs under /usr.
solvers12_write(${SOLVERS12_GENERATED}/cpack-options.cmake
                "if(CPACK_GENERATOR STREQUAL \"DEB\")\n  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)\n\
  set(CPACK_INSTALL_SCRIPTS \"${SOLVERS12_GENERATED}/deb/files.cmake\")\n\
endif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${SOLVERS12_GENERATED}/cpack-options.cmake)
include(CPack)
