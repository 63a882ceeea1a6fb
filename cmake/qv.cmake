# The vocabulary of every CMakeLists.txt. A folder's sources are the *.cpp files in it, its tests
# lie in tests/, its benchmarks in bench/, its fuzz targets in fuzz/ and its device data in device/.

# Adds every sub-folder that has a CMakeLists.txt.
function(qv_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Adds this folder's sources to a target that a folder above has declared.
function(qv_sources target)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    target_sources(${target} PRIVATE ${sources})
endfunction()

# Links Debian packages to a target, by their pkg-config names.
function(qv_packages target)
    string(MAKE_C_IDENTIFIER "pkg_${ARGN}" name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    target_link_libraries(${target} PRIVATE PkgConfig::${name})
endfunction()

function(_qv_deliverable target tag links)
    qv_sources(${target})
    target_link_libraries(${target} PUBLIC qvplatform ${links})
    target_compile_definitions(${target} PRIVATE QV_LOG_TAG="${tag}")
    # On the device the libraries lie beside the programs or one folder up; the platform stays here.
    set_target_properties(${target} PROPERTIES
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "$ORIGIN;$ORIGIN/..;${CMAKE_BINARY_DIR}/lib")
endfunction()

function(_qv_ship target folder)
    set_property(GLOBAL APPEND PROPERTY QV_SHIPPED_TARGETS ${target})
    set_property(GLOBAL APPEND PROPERTY QV_SHIPPED_FILES "${folder}=$<TARGET_FILE:${target}>")
endfunction()

# qv_library(QV_LibCore TAG CORE LINKS ...): a shared library of the system volume.
# TAG is the name in front of its debug lines.
function(qv_library name)
    cmake_parse_arguments(ARG "" TAG LINKS ${ARGN})
    add_library(${name} SHARED)
    _qv_deliverable(${name} "${ARG_TAG}" "${ARG_LINKS}")
    set_target_properties(${name} PROPERTIES
        PREFIX "" SUFFIX .dll LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    _qv_ship(${name} HideNand/Sys/App)
endfunction()

# qv_program(QV_Main TAG MAIN [FOLDER HideNand/Sys/App] LINKS ...): a program of the device.
# All but main.cpp is the library <name>_code, to which sub-folders add and which tests link.
function(qv_program name)
    cmake_parse_arguments(ARG "" "TAG;FOLDER" LINKS ${ARGN})
    if(NOT ARG_FOLDER)
        set(ARG_FOLDER HideNand/Sys/App)
    endif()
    add_library(${name}_code STATIC)
    _qv_deliverable(${name}_code "${ARG_TAG}" "${ARG_LINKS}")
    get_target_property(sources ${name}_code SOURCES)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set_target_properties(${name}_code PROPERTIES SOURCES "${sources}")

    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${name}_code)
    target_compile_definitions(${name} PRIVATE QV_LOG_TAG="${ARG_TAG}")
    set_target_properties(${name} PROPERTIES
        SUFFIX .exe
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "$ORIGIN;$ORIGIN/..;${CMAKE_BINARY_DIR}/lib")
    _qv_ship(${name} ${ARG_FOLDER})
    set_property(GLOBAL APPEND PROPERTY QV_PROGRAMS ${ARG_FOLDER}/${name}.exe)
endfunction()

# qv_engine(NTDV LINKS ...): a module of the operating-system image, which programs load by name.
function(qv_engine name)
    cmake_parse_arguments(ARG "" "" LINKS ${ARGN})
    add_library(${name} MODULE)
    qv_sources(${name})
    target_link_libraries(${name} PRIVATE qvplatform ${ARG_LINKS})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX .dll)
    set_property(GLOBAL APPEND PROPERTY QV_ENGINES ${name})
endfunction()

function(_qv_test_executable target folder sources links)
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE qvplatform ${links})
    target_compile_definitions(${target} PRIVATE QV_LOG_TAG="TEST")
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${folder})
endfunction()

# qv_tests(core_ini [LINKS ...] [NEEDS image ...]): tests/*.cpp become build/tests/core_ini_test.
# NEEDS names targets that the tests use when they run.
function(qv_tests name)
    cmake_parse_arguments(ARG "" "" "LINKS;NEEDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS tests/*.cpp)
    _qv_test_executable(${name}_test tests "${sources}" "${ARG_LINKS};GTest::gmock;GTest::gtest_main")
    # Optimising a test takes longer than running it.
    target_compile_options(${name}_test PRIVATE -O0)
    if(ARG_NEEDS)
        add_dependencies(${name}_test ${ARG_NEEDS})
    endif()
    gtest_discover_tests(${name}_test TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST
                         DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()

# qv_test_program(Probe SOURCES ... [LINKS ...]): build/tests/Probe.exe, for tests to run on a device.
function(qv_test_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    _qv_test_executable(${name} tests "${ARG_SOURCES}" "${ARG_LINKS}")
    set_target_properties(${name} PROPERTIES SUFFIX .exe)
endfunction()

# qv_benchmarks(core_ini [LINKS ...] [NEEDS ...]): bench/*.cpp become build/bench/core_ini_bench,
# which only the target "benchmarks" builds.
function(qv_benchmarks name)
    cmake_parse_arguments(ARG "" "" "LINKS;NEEDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS bench/*.cpp)
    _qv_test_executable(${name}_bench bench "${sources}" "${ARG_LINKS};qvbench")
    set_target_properties(${name}_bench PROPERTIES EXCLUDE_FROM_ALL ON)
    add_dependencies(benchmarks ${name}_bench)
    if(ARG_NEEDS)
        add_dependencies(${name}_bench ${ARG_NEEDS})
    endif()
endfunction()
add_custom_target(benchmarks)

# qv_fuzzer(gif [LINKS ...]): fuzz/gif_fuzz.cpp becomes build/fuzz/gif_fuzz when QV_FUZZ is on.
# Otherwise it is only compiled, so that it cannot rot. Its seeds lie in fuzz/corpus/gif/. When it is
# built, the test fuzz.gif (label fuzz) runs it briefly from them; scripts/fuzz runs the long campaign.
set(QV_FUZZ_TEST_SECONDS 10 CACHE STRING "How long each fuzz test runs")
set(QV_FUZZ_DEVICE_FOLDER /dev/shm CACHE PATH "Where the fuzz targets make their devices, when it is there")
function(qv_fuzzer name)
    cmake_parse_arguments(ARG "" "" LINKS ${ARGN})
    if(QV_FUZZ)
        _qv_test_executable(${name}_fuzz fuzz fuzz/${name}_fuzz.cpp "${ARG_LINKS}")
        target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
        add_dependencies(fuzzers ${name}_fuzz)

        # libFuzzer adds what it finds to the first folder, so the seeds stay as they are.
        set(corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz/${name})
        file(MAKE_DIRECTORY ${corpus})
        set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
        if(NOT IS_DIRECTORY ${seeds})
            set(seeds)
        endif()
        add_test(NAME fuzz.${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz
                 COMMAND ${name}_fuzz ${corpus} ${seeds} -max_total_time=${QV_FUZZ_TEST_SECONDS} -rss_limit_mb=2048
                         -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/fuzz/${name}-)
        set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300)
        # The device that a target makes for itself lives in memory where the host offers that: targets that
        # replace files many times an input spent most of their time in a disk's writing out each file that a
        # rename replaced.
        if(IS_DIRECTORY ${QV_FUZZ_DEVICE_FOLDER})
            set_property(TEST fuzz.${name} PROPERTY ENVIRONMENT TMPDIR=${QV_FUZZ_DEVICE_FOLDER})
        endif()
    else()
        add_library(${name}_fuzz OBJECT fuzz/${name}_fuzz.cpp)
        target_link_libraries(${name}_fuzz PRIVATE ${ARG_LINKS})
        target_compile_definitions(${name}_fuzz PRIVATE QV_LOG_TAG="TEST")
    endif()
endfunction()
add_custom_target(fuzzers)
