# Third-party libraries. All of them are Debian packages that tools/setup.sh installs.

find_package(PkgConfig REQUIRED)

find_package(benchmark REQUIRED)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(pugixml REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(tsl-ordered-map REQUIRED)

pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
# The game opens libcurl when it first needs the network rather than at launch, so it compiles against its headers only.
add_library(CurlHeaders INTERFACE)
target_include_directories(CurlHeaders INTERFACE ${Curl_INCLUDE_DIRS})
target_link_libraries(CurlHeaders INTERFACE ${CMAKE_DL_LIBS})
pkg_check_modules(Fonts REQUIRED IMPORTED_TARGET freetype2 harfbuzz)
pkg_check_modules(Gles REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(HttpLib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(ImGui REQUIRED IMPORTED_TARGET imgui)
if(CMAKE_CROSSCOMPILING)
    # Debian's muparser headers package is made for one architecture at a time, so a cross build links the target's
    # library by its file name and reads the build machine's headers, which are the same on every architecture.
    find_library(MuParserLibrary NAMES muparser libmuparser.so.2 REQUIRED)
    find_path(MuParserHeaders muParser.h REQUIRED)
    add_library(PkgConfig::MuParser INTERFACE IMPORTED)
    target_link_libraries(PkgConfig::MuParser INTERFACE ${MuParserLibrary})
    target_include_directories(PkgConfig::MuParser INTERFACE ${MuParserHeaders})
else()
    pkg_check_modules(MuParser REQUIRED IMPORTED_TARGET muparser)
endif()
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image)

# SDL passes on feature macros, which may clash with the precompiled header's.
set_target_properties(PkgConfig::Sdl PROPERTIES INTERFACE_COMPILE_OPTIONS "")
