# Copies the generated pictures and sounds, then the tree's own assets over them.
foreach(part images audio)
    if(EXISTS ${FROM}/${part})
        file(COPY ${FROM}/${part} DESTINATION ${TO})
    endif()
endforeach()
if(EXISTS ${TREE})
    file(COPY ${TREE}/ DESTINATION ${TO})
endif()
