option(TAVVY_TESTS "Build the tests" OFF)
option(TAVVY_FUZZ "Make the fuzz targets libFuzzer programs (needs clang)" OFF)
set(TAVVY_SANITIZERS "" CACHE STRING "The value of -fsanitize for the game and its tests")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")
set(CMAKE_CXX_FLAGS_DEBUG "-g1")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG -fno-semantic-interposition")

# Callbacks have fixed signatures and table rows end in defaults, so those two warnings only add noise.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE}")
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Linking this puts a target under the preset's sanitizers.
add_library(tavvy-checks INTERFACE)
if(TAVVY_SANITIZERS)
    target_compile_options(tavvy-checks INTERFACE
        -fsanitize=${TAVVY_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    target_link_options(tavvy-checks INTERFACE -fsanitize=${TAVVY_SANITIZERS})
endif()
