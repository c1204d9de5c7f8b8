# Stages everything the game reads at run time into ${QUENBRILL_STAGED_ASSETS}:
#   images/ and audio/  drawn and rendered by tools/artwork and tools/soundtrack at build time,
#   fonts/              the two typefaces, copied from the system,
#   the tree's assets/  (settings, tutorial pictures, and any picture or sound an artist put
#                        there by hand, which then wins over the generated one).
# Generated files never enter the repository.

set(QUENBRILL_PREBUILT_ASSETS "" CACHE PATH
    "Take images/ and audio/ from this staged folder instead of generating them")

find_file(QUENBRILL_FONT_UBAHN NAMES Dosis-ExtraBold.otf Dosis-ExtraBold.ttf
          PATHS /usr/share/fonts PATH_SUFFIXES opentype/dosis truetype/dosis REQUIRED)
find_file(QUENBRILL_FONT_LONDON NAMES Cabin-SemiBold.otf Cabin-SemiBold.ttf
          PATHS /usr/share/fonts PATH_SUFFIXES opentype/cabin truetype/cabin REQUIRED)

set(generated ${CMAKE_BINARY_DIR}/generated)
set(stamps)

if(QUENBRILL_PREBUILT_ASSETS)
    # Every file of the staged folder is a dependency, so that pictures and sounds made again
    # there are taken again here.
    file(GLOB_RECURSE prebuilt CONFIGURE_DEPENDS
         ${QUENBRILL_PREBUILT_ASSETS}/images/* ${QUENBRILL_PREBUILT_ASSETS}/audio/*)
    add_custom_command(
        OUTPUT ${generated}/prebuilt.stamp
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${generated}/images ${generated}/audio
        COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUENBRILL_PREBUILT_ASSETS}/images ${generated}/images
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUENBRILL_PREBUILT_ASSETS}/audio ${generated}/audio
        COMMAND ${CMAKE_COMMAND} -E touch ${generated}/prebuilt.stamp
        DEPENDS ${prebuilt}
        COMMENT "Taking pictures and sounds from ${QUENBRILL_PREBUILT_ASSETS}")
    list(APPEND stamps ${generated}/prebuilt.stamp)
elseif(QUENBRILL_ASSETS)
    foreach(tool artwork soundtrack)
        if(EXISTS ${CMAKE_SOURCE_DIR}/tools/${tool}/CMakeLists.txt)
            add_subdirectory(${CMAKE_SOURCE_DIR}/tools/${tool} ${CMAKE_BINARY_DIR}/tools/${tool})
        endif()
    endforeach()
    if(TARGET quenbrill-artwork)
    add_custom_command(
        OUTPUT ${generated}/images.stamp
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${generated}/images
        COMMAND quenbrill-artwork ${generated}
        COMMAND ${CMAKE_COMMAND} -E touch ${generated}/images.stamp
        DEPENDS quenbrill-artwork
        COMMENT "Drawing the pictures")
    list(APPEND stamps ${generated}/images.stamp)
    endif()
    if(TARGET quenbrill-soundtrack)
    add_custom_command(
        OUTPUT ${generated}/audio.stamp
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${generated}/audio
        COMMAND quenbrill-soundtrack ${generated}
        COMMAND ${CMAKE_COMMAND} -E touch ${generated}/audio.stamp
        DEPENDS quenbrill-soundtrack
        COMMENT "Rendering the music and effects")
    list(APPEND stamps ${generated}/audio.stamp)
    endif()
    add_custom_target(regenerate-artwork
        COMMAND ${CMAKE_COMMAND} -E rm -f ${generated}/images.stamp
        COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target quenbrill_assets)
endif()

file(GLOB_RECURSE tree_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(
    OUTPUT ${QUENBRILL_STAGED_ASSETS}/staged.stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUENBRILL_STAGED_ASSETS}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUENBRILL_FONT_UBAHN}
            ${QUENBRILL_STAGED_ASSETS}/fonts/Ubahn.otf
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUENBRILL_FONT_LONDON}
            ${QUENBRILL_STAGED_ASSETS}/fonts/LondonBetween.otf
    COMMAND ${CMAKE_COMMAND} -DFROM=${generated} -DTO=${QUENBRILL_STAGED_ASSETS}
            -DTREE=${CMAKE_SOURCE_DIR}/assets -P ${CMAKE_SOURCE_DIR}/cmake/stage_assets.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${QUENBRILL_STAGED_ASSETS}/staged.stamp
    DEPENDS ${stamps} ${tree_assets} ${CMAKE_SOURCE_DIR}/cmake/stage_assets.cmake
    COMMENT "Staging the assets")
add_custom_target(quenbrill_assets DEPENDS ${QUENBRILL_STAGED_ASSETS}/staged.stamp)
