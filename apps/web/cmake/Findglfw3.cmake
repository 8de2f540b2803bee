# Emscripten's GLFW 3 (the 3.2 API) on the page's canvas.
if(NOT TARGET glfw)
  add_library(glfw INTERFACE IMPORTED GLOBAL)
  set_target_properties(glfw PROPERTIES INTERFACE_LINK_OPTIONS "-sUSE_GLFW=3")
endif()
set(glfw3_FOUND TRUE)
