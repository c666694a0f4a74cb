# Compiler settings, the layout of the build folder, and the functions that turn a folder into a target.

# The build folder has the shape of an installation, so programs find their files the same way in both.
set(NARVBOX_FRAMEWORKS_SUBDIR lib/narvbox)
set(NARVBOX_MODULE_SUBDIR ${NARVBOX_FRAMEWORKS_SUBDIR}/addons/narvbox)
set(NARVBOX_PROGRAMS_DIR ${PROJECT_BINARY_DIR}/bin)
set(NARVBOX_FRAMEWORKS_DIR ${PROJECT_BINARY_DIR}/${NARVBOX_FRAMEWORKS_SUBDIR})
set(NARVBOX_MODULE_DIR ${PROJECT_BINARY_DIR}/${NARVBOX_MODULE_SUBDIR})
set(NARVBOX_TEST_PROGRAMS_DIR ${PROJECT_BINARY_DIR}/testbin)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${NARVBOX_FRAMEWORKS_DIR})

add_compile_options(-fPIC -Wall -Wextra -Werror -Wno-missing-field-initializers -Woverloaded-virtual
                    -Werror=suggest-override)
add_compile_definitions(QT_NO_FOREACH)
add_link_options(-Wl,--as-needed)
# The distribution's hardening, as its own packages are built: checked buffer functions and a stack guard in what is
# optimised, and tables of the run-time linker that are resolved at the start and then read-only.
add_compile_definitions($<$<CONFIG:Release>:_FORTIFY_SOURCE=2>)
add_compile_options($<$<CONFIG:Release>:-fstack-protector-strong>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    string(REPLACE GNU gcc compiler_type ${CMAKE_CXX_COMPILER_ID})
    string(TOLOWER ${compiler_type} compiler_type)
    # These settings let precompiled headers be cached, and checkouts in different folders share the cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_DEPEND=1 CCACHE_COMPILERTYPE=${compiler_type}
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Everything that Narvbox needs in order to run, without the tests.
add_custom_target(product)

function(_narvbox_add_precompiled name module)
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE ${module})
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

set(_narvbox_core_headers
    <algorithm> <chrono> <functional> <map> <memory> <optional> <string> <vector>
    <QCoreApplication> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonDocument>
    <QJsonObject> <QMap> <QObject> <QPointer> <QRegularExpression> <QSet> <QStringList> <QTimer> <QUrl> <QVariant>)
_narvbox_add_precompiled(precompiled_core Qt5::Core ${_narvbox_core_headers})
_narvbox_add_precompiled(precompiled_widgets Qt5::Widgets ${_narvbox_core_headers}
    <QApplication> <QBoxLayout> <QDialog> <QLabel> <QMouseEvent> <QPainter> <QPushButton> <QWidget>)

function(_narvbox_folder_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(_narvbox_configure target widgets)
    # CMake does not run moc again for a file that a glob has newly found.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)

    if(widgets)
        target_link_libraries(${target} PUBLIC Qt5::Widgets ${ARGN})
        target_precompile_headers(${target} REUSE_FROM precompiled_widgets)
    else()
        target_link_libraries(${target} PUBLIC Qt5::Core ${ARGN})
        target_precompile_headers(${target} REUSE_FROM precompiled_core)
    endif()
endfunction()

# narvbox_library(<target> [SHARED <file name>] [WIDGETS] [SOURCES <file>...] [LINK <library>...])
# Without SOURCES, the library is every source file in and below the current folder.
function(narvbox_library target)
    cmake_parse_arguments(arg "WIDGETS" "SHARED" "SOURCES;LINK" ${ARGN})
    if(NOT arg_SOURCES)
        _narvbox_folder_sources(arg_SOURCES)
    endif()
    if(arg_SHARED)
        add_library(${target} SHARED ${arg_SOURCES})
        set_target_properties(${target} PROPERTIES OUTPUT_NAME ${arg_SHARED})
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
        add_dependencies(product ${target})
    else()
        add_library(${target} STATIC ${arg_SOURCES})
    endif()
    _narvbox_configure(${target} ${arg_WIDGETS} ${arg_LINK})
endfunction()

# narvbox_program(<name> [WIDGETS] [FOR_TESTS] [SOURCES <file>...] [LINK <library>...])
# A program in bin/, or in testbin/ when only tests run it.
function(narvbox_program target)
    cmake_parse_arguments(arg "WIDGETS;FOR_TESTS" "" "SOURCES;LINK" ${ARGN})
    if(NOT arg_SOURCES)
        _narvbox_folder_sources(arg_SOURCES)
    endif()
    add_executable(${target} ${arg_SOURCES})
    if(arg_FOR_TESTS)
        set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NARVBOX_TEST_PROGRAMS_DIR})
    else()
        set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NARVBOX_PROGRAMS_DIR})
        add_dependencies(product ${target})
    endif()
    _narvbox_configure(${target} ${arg_WIDGETS} ${arg_LINK})
endfunction()

# narvbox_tests(MAIN <library with main()> [WIDGETS] [LINK <library>...] [NEEDS <target>...])
# One program, <folder>_tests (the folder below tests/, with "_" for "/"), of the source files directly in the current folder. Each *_test.cpp, *_shots.cpp and
# *_bench.cpp is a CTest entry with that label and runs as a process of its own.
function(narvbox_tests)
    cmake_parse_arguments(arg "WIDGETS" "MAIN" "LINK;NEEDS" ${ARGN})
    # Named after the folder's place below tests/, as features/folders/share: the test tree follows the sources'.
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    if(folder MATCHES "^\\.\\.")
        cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    endif()
    string(REPLACE "/" "_" target ${folder})
    set(target ${target}_tests)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    add_executable(${target} ${sources})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NARVBOX_TEST_PROGRAMS_DIR})
    _narvbox_configure(${target} ${arg_WIDGETS} ${arg_MAIN} support_base ${arg_LINK})
    if(arg_NEEDS)
        add_dependencies(${target} ${arg_NEEDS})
    endif()

    foreach(source ${sources})
        if(source MATCHES "/([a-z0-9_]+_(test|shots|bench))\\.cpp$")
            add_test(NAME ${folder}/${CMAKE_MATCH_1} COMMAND ${target} ${CMAKE_MATCH_1})
            # Qt's watchdog times the whole run of a test program, not each function, against five minutes by default:
            # it gets the time that CTest gives the test, less a little, so that a test that hangs still shows where.
            set_tests_properties(${folder}/${CMAKE_MATCH_1} PROPERTIES LABELS ${CMAKE_MATCH_2} TIMEOUT 600
                                 ENVIRONMENT QTEST_FUNCTION_TIMEOUT=590000)
        endif()
    endforeach()
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(narvbox_add_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list ${lists})
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
