# Installs the build into a fresh prefix outside the build tree, moves the prefix elsewhere, and
# plays today's Mini from it headless, with CROSSWISE_DATA_ROOT unset: the installed game finds
# everything in its own prefix and nothing in the source or build trees.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -P InstallRun.cmake

string(RANDOM LENGTH 10 suffix)
set(work "/tmp/crosswise-install-${suffix}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

function(fail message)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR "${message}")
endfunction()

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${work}/prefix"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc}): ${out}${err}")
endif()
# A prefix can be moved as a whole: nothing in it names where it was installed.
file(RENAME "${work}/prefix" "${work}/moved")
set(prefix "${work}/moved")

foreach(path bin/crosswise bin/crosswise-author share/crosswise/assets/config/variables.json
             share/crosswise/assets/locale/en.json share/crosswise/content/Config.json share/crosswise/lexicon.tsv
             share/applications/crosswise.desktop share/icons/hicolor/scalable/apps/crosswise.svg)
  if(NOT EXISTS "${prefix}/${path}")
    fail("the install lacks ${path}")
  endif()
endforeach()
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${prefix}/*")
foreach(entry IN LISTS entries)
  if(IS_SYMLINK "${entry}")
    fail("the install holds a link, ${entry}, which may lead back into the build")
  endif()
endforeach()
file(READ "${prefix}/share/applications/crosswise.desktop" desktop)
foreach(line "Type=Application" "Name=Crosswise" "Exec=crosswise %f" "Icon=crosswise")
  string(FIND "${desktop}" "\n${line}\n" at)
  if(at EQUAL -1)
    fail("the desktop entry lacks the line ${line}")
  endif()
endforeach()
string(FIND "${desktop}" "Desktop Entry" at)
if(NOT at EQUAL 1)
  fail("the desktop entry does not open with its group heading")
endif()

file(WRITE "${work}/play.txt" "wait 2\nexpect-state Main\ntap TodayMini\nwait 1\nexpect-state Game\nanswer-all\nwait 1\nexpect-solved\nquit\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=CROSSWISE_DATA_ROOT
                        "${prefix}/bin/crosswise" --headless --debug --skip-tutorial --script "${work}/play.txt"
                        --data-dir "${work}/data" --now 2026-12-24T09:00
                WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the installed game did not play today's Mini (${rc}): ${out}${err}")
endif()
string(FIND "${out}${err}" "from ${prefix}/share/crosswise/content" seeded)
if(seeded EQUAL -1)
  fail("the installed game did not seed its content from the install: ${out}${err}")
endif()
foreach(tree "${BUILD_DIR}" "${SOURCE_DIR}")
  string(FIND "${out}${err}" "${tree}/" named)
  if(NOT named EQUAL -1)
    fail("the installed game reached into ${tree}: ${out}${err}")
  endif()
endforeach()

# The tools run from the install too: a crossword of the installed content, written as .puz.
file(GLOB packs "${prefix}/share/crosswise/content/ThemedPack/*/*.json")
list(GET packs 0 level)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=CROSSWISE_DATA_ROOT
                        "${prefix}/bin/crosswise-author" export "${level}" --format puz --out "${work}/one.puz"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS "${work}/one.puz")
  fail("the installed crosswise-author did not export ${level} (${rc}): ${out}${err}")
endif()
file(REMOVE_RECURSE "${work}")
