# Debian's libraries, grouped by who may include them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Protobuf REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(COMMON REQUIRED IMPORTED_TARGET fmt liblz4)
pkg_check_modules(PLATFORM REQUIRED IMPORTED_TARGET
    sdl2 SDL2_mixer glesv2 freetype2 stb imgui yaml-cpp spdlog libcurl libcrypto)
pkg_check_modules(SVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(HTTP_SERVER REQUIRED IMPORTED_TARGET cpp-httplib openssl)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(recast INTERFACE)
target_include_directories(recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast INTERFACE Recast Detour DetourTileCache)
