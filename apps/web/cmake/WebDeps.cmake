# The host's header-only libraries for the browser build. Each header folder is linked into
# <build>/webdeps/include at configure time, so that em++ sees these folders and nothing else
# of the host's include root (whose libc headers would break the build).
set(GEARGATE_WEBDEPS_INCLUDE ${CMAKE_BINARY_DIR}/webdeps/include)

function(geargate_web_header_folder folder probe)
  if(EXISTS ${GEARGATE_WEBDEPS_INCLUDE}/${folder}/${probe})
    return()
  endif()
  find_path(_geargate_host_${folder} ${folder}/${probe}
            PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT _geargate_host_${folder})
    message(FATAL_ERROR "browser build: ${folder}/${probe} not found on this machine (tools/install-deps native web)")
  endif()
  file(MAKE_DIRECTORY ${GEARGATE_WEBDEPS_INCLUDE})
  file(CREATE_LINK ${_geargate_host_${folder}}/${folder} ${GEARGATE_WEBDEPS_INCLUDE}/${folder} SYMBOLIC)
endfunction()

function(geargate_web_interface target)
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${GEARGATE_WEBDEPS_INCLUDE}
                                               INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${GEARGATE_WEBDEPS_INCLUDE})
  endif()
endfunction()

# stb has no package of its own: engine/render/assets finds it through GEARGATE_STB_INCLUDE,
# which tools/build-web points at this folder.
geargate_web_header_folder(stb stb_truetype.h)
