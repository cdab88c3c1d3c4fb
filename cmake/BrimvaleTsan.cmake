# The ThreadSanitizer build (BRIMVALE_TSAN): every program of the tree links
# cmake/TsanCloneAsFork.cpp, so the processes QProcess starts are forks the
# sanitizer follows (the file says why).

function(brimvale_tsan_executables dir result)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    set(found)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir ${subdirs})
        brimvale_tsan_executables(${subdir} below)
        list(APPEND found ${below})
    endforeach()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

function(brimvale_tsan_link_clone_as_fork)
    add_library(brimvale_tsan_clone_as_fork OBJECT ${CMAKE_SOURCE_DIR}/cmake/TsanCloneAsFork.cpp)
    set_target_properties(brimvale_tsan_clone_as_fork PROPERTIES AUTOMOC OFF)
    brimvale_tsan_executables(${CMAKE_SOURCE_DIR} executables)
    foreach(target ${executables})
        target_link_libraries(${target} PRIVATE brimvale_tsan_clone_as_fork ${CMAKE_DL_LIBS})
        # The C library's clone is called from Qt: the program's own must be
        # in its dynamic symbol table to be found first.
        target_link_options(${target} PRIVATE LINKER:--export-dynamic-symbol=clone)
    endforeach()
endfunction()
