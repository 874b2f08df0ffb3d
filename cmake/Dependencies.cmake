find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)

pkg_check_modules(PLATFORM REQUIRED IMPORTED_TARGET
    sdl2
    glesv2
    pugixml
    freetype2
    harfbuzz
    imgui
    libpng
    libjpeg
    vorbisfile
    opus
    ogg
    libcurl
    libcrypto
)

# Only its headers: the video player loads it on first use.
pkg_check_modules(FFMPEG REQUIRED libavformat libavcodec libswscale libswresample)

# Libraries that only the engine's own source files may use.
add_library(platform_libraries INTERFACE)
target_link_libraries(platform_libraries INTERFACE PkgConfig::PLATFORM ${CMAKE_DL_LIBS})
target_include_directories(platform_libraries SYSTEM INTERFACE ${FFMPEG_INCLUDE_DIRS})

# What all of our code is compiled with.
add_library(common INTERFACE)
target_include_directories(common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(common INTERFACE GLM_FORCE_CTOR_INIT)
target_compile_options(common INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override
    -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wno-shadow -Wno-restrict -Wno-maybe-uninitialized>
    $<$<BOOL:${DOUGHVALE_WERROR}>:-Werror>
)
target_link_libraries(common INTERFACE fmt::fmt Threads::Threads)
