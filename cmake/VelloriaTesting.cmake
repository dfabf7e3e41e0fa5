# velloria_test(NAME <name> SOURCES <files...> LIBS <targets...> [WRAPPER <cmd...>] [ENV <k=v...>]
#               [LABELS <labels...>] [TIMEOUT <s>])
# One GoogleTest executable registered as one ctest test. WRAPPER runs it inside an environment
# (a virtual X server, a private session bus, a sound server). A suite whose tests passed but
# skipped some ends with exit code 77 (tests/TestMain.cpp), which ctest shows as "Skipped".
function(velloria_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;WRAPPER;ENV;LABELS" ${ARGN})
    if(NOT TARGET velloria_test_main)
        add_library(velloria_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp)
        target_link_libraries(velloria_test_main PUBLIC GTest::gtest)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock velloria_test_main)
    target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${T_NAME} COMMAND ${T_WRAPPER} $<TARGET_FILE:${T_NAME}>)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 600)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} SKIP_RETURN_CODE 77
        ENVIRONMENT "VELLORIA_BIN=${CMAKE_BINARY_DIR}/bin;VELLORIA_SOURCE=${PROJECT_SOURCE_DIR};${T_ENV}")
    if(T_LABELS)
        set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
