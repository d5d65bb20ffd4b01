# Build time of a fresh build folder (a new machine's first ./test, every CI run), where ccache has nothing yet:
#   - precompiled headers: the toolkit's and the test framework's headers are parsed once per family of targets
#     built with the same flags, not once per source;
#   - unity builds: a target's sources are compiled a few at a time, so the headers and the inline code they
#     instantiate are compiled once per batch (corvana_unity_skip names a source that must stay on its own);
#   - lld links, where installed (the many sanitized test programs spend much of their build in the linker).
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DCORVANA_UNITY=OFF builds every source alone, as written; worth a run
# after moving includes, since a batch or a precompiled header can hide a missing one.

option(CORVANA_UNITY "Compile each target's sources in batches (unity build)" ON)

# The headers nearly every source of a family reads. Only headers that do not look at the QT_*_LIB macros (which
# say what a target links) are here, so one precompiled copy is valid for every target of the family.
set(corvana_pch_core <algorithm> <cstdint> <cstring> <functional> <memory> <string> <string_view> <vector>
                     <QByteArray> <QCoreApplication> <QDir> <QFile> <QObject> <QString> <QTimer>)
set(corvana_pch_gui ${corvana_pch_core} <QApplication> <QColor> <QComboBox> <QGroupBox> <QImage> <QLabel>
                    <QLineEdit> <QPainter> <QPalette> <QPixmap> <QRadioButton> <QWidget>)
# Not <QTest>: it reads QT_TESTCASE_BUILDDIR, which Qt Test sets to each test's own build folder.
set(corvana_pch_test_core ${corvana_pch_core} <gtest/gtest.h>)
set(corvana_pch_test_gui ${corvana_pch_gui} <gtest/gtest.h>)

# One small target per family holds the precompiled header; the family's targets reuse it. GCC takes a
# precompiled header built with other -D macros as long as the header does not read them (the targets' own
# macros are paths such as SWPDEVSIM_PATH), and CMake adds -Winvalid-pch, so with -Werror a copy that does not
# fit fails the build instead of going unused. The holders do not link Qt Test, whose QT_TESTCASE_BUILDDIR
# differs between test folders. GCC also wants the same -fPIC/-fPIE: Qt gives every target that
# links it -fPIC. Other compilers are stricter about macros: one copy per target.
set(CORVANA_PCH_REUSE OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(CORVANA_PCH_REUSE ON)
endif()
# Written only when missing or changed, so a new configure run does not rebuild the holders.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/pch_holder.cpp CONTENT "// Builds a family's precompiled header.\n")
function(corvana_pch_holder family)
  add_library(corvana_pch_${family} OBJECT ${CMAKE_BINARY_DIR}/pch/pch_holder.cpp)
  set_target_properties(corvana_pch_${family} PROPERTIES AUTOMOC OFF)
  target_link_libraries(corvana_pch_${family} PRIVATE ${ARGN})
  target_precompile_headers(corvana_pch_${family} PRIVATE ${corvana_pch_${family}})
endfunction()

# corvana_build_speed(FAMILY TARGET...): the precompiled headers of FAMILY (core, gui, test_core, test_gui)
# and unity batches for the targets.
function(corvana_build_speed family)
  foreach(target ${ARGN})
    if(CORVANA_PCH_REUSE)
      target_precompile_headers(${target} REUSE_FROM corvana_pch_${family})
    else()
      target_precompile_headers(${target} PRIVATE ${corvana_pch_${family}})
    endif()
    if(CORVANA_UNITY)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
      # GCC's warning about a class with linkage built on one from an anonymous namespace (a test fixture) is
      # meant for headers, and a batch includes every source like a header.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endforeach()
endfunction()

# corvana_moc_without_pch(TARGET): TARGET's moc output (mocs_compilation.cpp) compiles without the precompiled
# header. For a target without Qt objects of its own (every test program) that file is empty, and reading the
# family's large precompiled header only to compile it cost about two seconds per target.
function(corvana_moc_without_pch target)
  get_target_property(dir ${target} BINARY_DIR)
  set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# corvana_unity_skip(TARGET SOURCE...): sources (paths from the top of the tree) that TARGET compiles alone in
# a unity build, because a file-local name of theirs is also declared by another source of the target.
function(corvana_unity_skip target)
  foreach(source ${ARGN})
    set_property(SOURCE ${CMAKE_SOURCE_DIR}/${source} TARGET_DIRECTORY ${target}
                 PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# lld links several times faster than the default linker (same libraries, same sanitizers).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld CORVANA_HAVE_LLD)
if(CORVANA_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
