# Flags shared by every target of our own: strict warnings, and the sanitizers when asked for.
# Warnings become errors only where LUMAREST_WERROR is on (the test builds and CI): a packager's
# compiler may warn where ours does not. Modules whose code is clean of sign conversions add
# -Wsign-conversion themselves.
function(lumarest_target target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wdouble-promotion
                                           $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>)
  if(LUMAREST_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(LUMAREST_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Gives `target` an include root of its own in which the calling folder appears under its path
# below src/, so "engine/host.h" or "tools/kivo/libraries.h" name its headers. Only targets that
# link it see that root: a module reaches no other module's headers than those it depends on.
function(lumarest_include_root target)
  file(RELATIVE_PATH inside ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${inside} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${inside} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# lumarest_module(NAME [DEPENDS target...] [PRIVATE target...])
# The library lumarest_NAME of every source in the calling folder and its sub-folders but the
# programs' entry points (main.cpp, *_main.cpp) and the sub-folders that build a library of their
# own (they have a CMakeLists.txt), with an include root of its own, so that a sub-folder's header
# is "app/windows/mail_window.h". DEPENDS are the modules and libraries that its headers use;
# PRIVATE those that only its sources use.
function(lumarest_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS;PRIVATE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/([a-z0-9_]+_)?main\\.cpp$")
  file(GLOB_RECURSE libraries CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(library IN LISTS libraries)
    cmake_path(GET library PARENT_PATH folder)
    foreach(source IN LISTS sources)
      cmake_path(IS_PREFIX folder ${source} inside)
      if(inside)
        list(REMOVE_ITEM sources ${source})
      endif()
    endforeach()
  endforeach()
  add_library(lumarest_${name} STATIC ${sources})
  set_target_properties(lumarest_${name} PROPERTIES LINKER_LANGUAGE CXX)
  lumarest_include_root(lumarest_${name})
  target_link_libraries(lumarest_${name} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE})
  lumarest_target(lumarest_${name})
endfunction()

# A GoogleTest executable that has a main() of its own.
function(lumarest_test_program target)
  add_executable(${target} ${ARGN})
  lumarest_target(${target})
  # Test code still names locals after the members and helpers around them.
  target_compile_options(${target} PRIVATE -Wno-shadow)
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
  # What tests of every module share (tests/support).
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${target} PRIVATE
    LUMAREST_TESTDATA="${PROJECT_SOURCE_DIR}/tests/testdata"
    LUMAREST_BIN_DIR="${LUMAREST_BIN_DIR}")
endfunction()

# Lets CTest list the tests of a GoogleTest executable one by one, each run in a process of its
# own: lumarest_discover_tests(TARGET [PREFIX name.] [ARGS arguments...] [FILTER gtest-filter])
function(lumarest_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;FILTER" "ARGS")
  if(arg_FILTER)
    set(filter TEST_FILTER "${arg_FILTER}")
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}" EXTRA_ARGS ${arg_ARGS} ${filter}
                       DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
                                  ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=1")
endfunction()

# A GoogleTest executable whose tests CTest lists one by one.
function(lumarest_test target)
  lumarest_test_program(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  lumarest_discover_tests(${target})
endfunction()
