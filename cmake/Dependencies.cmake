# The Debian packages behind these are listed in scripts/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(box2d REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(MEDIA REQUIRED IMPORTED_TARGET SDL2_image SDL2_ttf SDL2_mixer libmpg123 tinygltf)
pkg_check_modules(STORAGE REQUIRED IMPORTED_TARGET sqlite3 tinyxml2)

if(TAVVY_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
