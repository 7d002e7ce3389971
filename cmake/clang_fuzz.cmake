# libFuzzer targets need clang++, which the main (GCC) build does not use: each
# target is built by its own clang++ command under AddressSanitizer and
# UndefinedBehaviorSanitizer and run briefly as a test. Undefined behaviour (a
# signed overflow, say) stops the run like a memory error. Two of its checks,
# object sizes and pointer arithmetic, are left out: AddressSanitizer already
# stops every access out of bounds they would warn of, and they cost the island
# file's reader and writer, which every island input runs twice, most of
# UndefinedBehaviorSanitizer's time. Without clang++ the fuzz targets are left
# out.
find_program(WRENDLE_CLANGXX NAMES clang++ clang++-14)
set(WRENDLE_FUZZ_SANITIZERS address,undefined)
# Given after each -fsanitize, which would turn them on again.
set(WRENDLE_FUZZ_LEFT_OUT -fno-sanitize=object-size,pointer-overflow)
set(WRENDLE_FUZZ_FLAGS -std=c++20 -g -O1 -fno-omit-frame-pointer -fno-sanitize-recover=all -Wall -Wextra
                       -I${CMAKE_SOURCE_DIR})

# clang_fuzz_build(<output> [SHARED | FUZZER] SOURCES ... [OPTIONS ...] [DEPENDS ...])
# One clang++ step: a shared library instrumented for a fuzzer (SHARED) or the
# fuzzer program itself (FUZZER).
function(clang_fuzz_build output)
  cmake_parse_arguments(F "SHARED;FUZZER" "" "SOURCES;OPTIONS;DEPENDS" ${ARGN})
  if(F_SHARED)
    set(kind -fsanitize=${WRENDLE_FUZZ_SANITIZERS},fuzzer-no-link ${WRENDLE_FUZZ_LEFT_OUT} -fPIC -shared)
  else()
    set(kind -fsanitize=${WRENDLE_FUZZ_SANITIZERS},fuzzer ${WRENDLE_FUZZ_LEFT_OUT})
  endif()
  get_filename_component(dir ${output} DIRECTORY)
  get_filename_component(name ${output} NAME)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${WRENDLE_CLANGXX} ${WRENDLE_FUZZ_FLAGS} ${kind} -o ${output} ${F_SOURCES} ${F_OPTIONS}
    DEPENDS ${F_SOURCES} ${F_DEPENDS}
    COMMENT "Building ${name} with clang++ for fuzzing"
    VERBATIM)
endfunction()

# add_fuzz_test(<test> <fuzzer program> <seconds>): a target <program>_program
# that builds the program with everything else, and a test that runs it for so
# many seconds. The target is not named as the program: make takes a target's
# name as a file it must always make again, and the program lies in the top
# build folder, where that name would be its own. An input that plays a day of
# an island takes about a second under the sanitizers, several on a busy
# machine: only one that runs 30 seconds counts as hanging.
function(add_fuzz_test test exe seconds)
  get_filename_component(name ${exe} NAME)
  add_custom_target(${name}_program ALL DEPENDS ${exe})
  add_test(NAME ${test}
    COMMAND ${exe} -max_total_time=${seconds} -timeout=30 -rss_limit_mb=4096 -print_final_stats=1
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  math(EXPR limit "${seconds} * 6")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${limit})
endfunction()

# clang_fuzz_library(<target> <output .a> SOURCES ... [OPTIONS ...]): many
# sources built for fuzzing one object at a time (so the build runs them side by
# side and rebuilds only what changed, headers followed through depfiles),
# gathered in a static library a FUZZER step can link, and the target <target>
# that builds it.
#
# Call it in a folder of its own (add_subdirectory), and give each program that
# links the library both a file dependency on <output> (so it relinks when the
# library changes) and a target dependency on <target> (add_dependencies). The
# Makefile generator copies a custom command into every target of its folder
# that lists its output, also through another command's DEPENDS: were a program
# in the same folder, every program would compile every object again, side by
# side with the others, and gather the library over the others' copies.
function(clang_fuzz_library target output)
  cmake_parse_arguments(F "" "" "SOURCES;OPTIONS" ${ARGN})
  get_filename_component(dir ${output} DIRECTORY)
  get_filename_component(name ${output} NAME_WE)
  set(objects)
  foreach(src ${F_SOURCES})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    string(REPLACE "/" "_" flat ${rel})
    set(obj ${dir}/${name}_objects/${flat}.o)
    add_custom_command(OUTPUT ${obj}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/${name}_objects
      COMMAND ${WRENDLE_CLANGXX} ${WRENDLE_FUZZ_FLAGS} -fsanitize=${WRENDLE_FUZZ_SANITIZERS},fuzzer-no-link
              ${WRENDLE_FUZZ_LEFT_OUT} ${F_OPTIONS} -MD -MF ${obj}.d -c ${src} -o ${obj}
      DEPENDS ${src}
      DEPFILE ${obj}.d
      COMMENT "Building ${rel} with clang++ for fuzzing"
      VERBATIM)
    list(APPEND objects ${obj})
  endforeach()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${output}
    COMMAND ${CMAKE_AR} qcs ${output} ${objects}
    DEPENDS ${objects}
    COMMENT "Gathering ${name} for fuzzing"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${output})
endfunction()
