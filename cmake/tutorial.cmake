# The tutorial's nine pictures are taken from the game itself, by a playtest script run inside the
# staged assets' tutorial folder once the game and its pictures are built. A build on prebuilt
# assets takes the pictures from there when they exist.
set(tutorial_dir ${QUENBRILL_STAGED_ASSETS}/tutorial)
set(tutorial_stamp ${tutorial_dir}/tutorial.stamp)
set(tutorial_script ${CMAKE_SOURCE_DIR}/assets/tutorial/fotos.playtest)

if(QUENBRILL_PREBUILT_ASSETS AND EXISTS ${QUENBRILL_PREBUILT_ASSETS}/tutorial/9.jpg)
    add_custom_command(
        OUTPUT ${tutorial_stamp}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUENBRILL_PREBUILT_ASSETS}/tutorial ${tutorial_dir}
        COMMAND ${CMAKE_COMMAND} -E touch ${tutorial_stamp}
        DEPENDS quenbrill_assets
        COMMENT "Taking the tutorial's pictures from ${QUENBRILL_PREBUILT_ASSETS}")
elseif(TARGET playtest)
    add_custom_command(
        OUTPUT ${tutorial_stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${tutorial_dir}
        COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
                $<TARGET_FILE:playtest> script < ${tutorial_script} > ${tutorial_dir}/fotos.log
        COMMAND ${CMAKE_COMMAND} -E touch ${tutorial_stamp}
        WORKING_DIRECTORY ${tutorial_dir}
        DEPENDS playtest quenbrill_assets ${tutorial_script}
        COMMENT "Taking the tutorial's pictures from the game")
endif()
add_custom_target(quenbrill_tutorial DEPENDS ${tutorial_stamp})
add_dependencies(quenbrill quenbrill_tutorial)
