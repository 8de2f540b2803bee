include(${CMAKE_CURRENT_LIST_DIR}/WebDeps.cmake)
geargate_web_header_folder(glm glm.hpp)
geargate_web_interface(glm::glm)
set(glm_FOUND TRUE)
