# Settings that every file of the project is compiled with.
add_library(common INTERFACE)
target_compile_definitions(common INTERFACE GLM_FORCE_LEFT_HANDED GLM_FORCE_CTOR_INIT GLM_FORCE_SILENT_WARNINGS)
target_link_libraries(common INTERFACE fmt::fmt Threads::Threads)

# A precompiled header that any target can take with varnock_use_precompiled. The checksum beside it stands in for it in
# ccache, because the file itself holds the path of the checkout.
function(varnock_precompile name header)
    set(pch ${PROJECT_BINARY_DIR}/${name}.pch)
    file(READ ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h shared)
    file(READ ${header} own)
    string(SHA256 sum "${shared}${own}${CMAKE_CXX_COMPILER_VERSION}${fmt_VERSION}")
    file(CONFIGURE OUTPUT ${pch}.sum CONTENT ${sum})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})

    get_directory_property(options COMPILE_OPTIONS)
    list(FILTER options EXCLUDE REGEX "^SHELL:")
    get_directory_property(definitions COMPILE_DEFINITIONS)
    get_target_property(commonDefinitions common INTERFACE_COMPILE_DEFINITIONS)
    list(APPEND definitions ${commonDefinitions} FMT_SHARED)
    list(TRANSFORM definitions PREPEND -D)
    add_custom_command(OUTPUT ${pch} DEPENDS ${header} DEPFILE ${pch}.d COMMENT "Precompiling ${name}"
        COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 ${options} ${definitions} -fpch-instantiate-templates
            -Xclang -fno-pch-timestamp -MD -MF ${pch}.d -x c++-header ${header} -o ${pch})
    add_custom_target(${name} DEPENDS ${pch})
endfunction()

function(varnock_use_precompiled target name)
    add_dependencies(${target} ${name})
    target_compile_options(${target} PRIVATE "SHELL:-include-pch ${name}.pch")
    get_target_property(sources ${target} SOURCES)
    set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/${name}.pch)
endfunction()

varnock_precompile(precompiled ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)

# A library made of whole folders of src/. Its include path holds links to those folders alone, so an include that
# points at a higher layer does not compile.
function(varnock_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "FOLDERS;USES;PRIVATE")
    set(view ${PROJECT_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${view})
    foreach(folder IN LISTS layer_FOLDERS)
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS src/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${layer_USES})
        return()
    endif()

    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${view})
    target_link_libraries(${name} PUBLIC common ${layer_USES} PRIVATE ${layer_PRIVATE})
    varnock_use_precompiled(${name} precompiled)
endfunction()

function(varnock_program name)
    cmake_parse_arguments(PARSE_ARGV 1 program "" "" "SOURCES;USES")
    add_executable(${name} ${program_SOURCES})
    target_link_libraries(${name} PRIVATE ${program_USES})
    varnock_use_precompiled(${name} precompiled)
endfunction()
