# SPDX-License-Identifier: GPL-3.0-or-later
# The one release: the changelog's newest entry gives the version and its day,
# which the program, the package and the AppStream release all show, and which
# stamps the package's files when SOURCE_DATE_EPOCH does not say otherwise.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog changelog_lines)
list(GET changelog_lines 0 newest)
if(NOT newest MATCHES "^nadi \\(([0-9.]+)-([0-9]+)\\)")
  message(FATAL_ERROR "packaging/changelog: the first line is not 'nadi (VERSION-REVISION) ...'")
endif()
set(changelog_version "${CMAKE_MATCH_1}")
set(changelog_revision "${CMAKE_MATCH_2}")
if(NOT changelog_version VERSION_EQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's newest entry is ${changelog_version}, the project ${PROJECT_VERSION}")
endif()
foreach(line ${changelog_lines})
  if(line MATCHES "^ -- .*  ([A-Z][a-z][a-z], +[0-9]+ [A-Z][a-z][a-z] [0-9]+ [0-9:]+ [+-][0-9]+)$")
    set(release_rfc2822 "${CMAKE_MATCH_1}")
    break()
  endif()
endforeach()
if(NOT release_rfc2822)
  message(FATAL_ERROR "packaging/changelog: the newest entry has no ' -- NAME  DATE' line")
endif()
execute_process(COMMAND date -u -d "${release_rfc2822}" +%s OUTPUT_VARIABLE release_epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d "@${release_epoch}" +%Y-%m-%d OUTPUT_VARIABLE release_date
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -d "@${release_epoch}" "+%B %Y"
                OUTPUT_VARIABLE release_month
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(NADI_RELEASE_DATE "${release_date}")
set(NADI_RELEASE_EPOCH "${release_epoch}")
set(NADI_RELEASE_MONTH "${release_month}")
set(NADI_PACKAGE_REVISION "${changelog_revision}")
