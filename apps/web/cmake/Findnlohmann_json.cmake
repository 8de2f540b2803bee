include(${CMAKE_CURRENT_LIST_DIR}/WebDeps.cmake)
geargate_web_header_folder(nlohmann json.hpp)
geargate_web_interface(nlohmann_json::nlohmann_json)
set(nlohmann_json_FOUND TRUE)
