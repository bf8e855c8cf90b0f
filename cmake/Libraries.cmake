find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(fmt REQUIRED)

pkg_check_modules(Graphics REQUIRED IMPORTED_TARGET sdl2 SDL2_image glesv2)
pkg_check_modules(Text REQUIRED IMPORTED_TARGET freetype2 harfbuzz)
pkg_check_modules(Bullet REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OpenAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)

add_library(Recast INTERFACE)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
target_include_directories(Recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(Recast INTERFACE -lRecast -lDetour)

function(varnock_find_font name file)
    find_file(VARNOCK_FONT_${name} ${file} PATHS /usr/share/fonts /usr/local/share/fonts REQUIRED
        PATH_SUFFIXES opentype/bebas-neue opentype/inter truetype/material-design-icons-iconfont)
    set(VARNOCK_FONT_PATHS ${VARNOCK_FONT_PATHS} "VARNOCK_FONT_${name}=\"${VARNOCK_FONT_${name}}\"" PARENT_SCOPE)
endfunction()

varnock_find_font(TITLE BebasNeue-Bold.otf)
varnock_find_font(BODY Inter-Medium.otf)
varnock_find_font(BODY_BOLD Inter-Bold.otf)
varnock_find_font(ICONS MaterialIcons-Regular.ttf)
