# Flags shared by every target of our own: strict warnings, and the sanitizers when asked for.
function(lumarest_target target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(LUMAREST_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A GoogleTest executable whose tests CTest lists one by one.
function(lumarest_test target)
  add_executable(${target} ${ARGN})
  lumarest_target(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    LUMAREST_TESTDATA="${PROJECT_SOURCE_DIR}/tests/testdata"
    LUMAREST_BIN_DIR="${LUMAREST_BIN_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
                                  ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=1")
endfunction()
