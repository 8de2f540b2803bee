# fmt as a header-only library: no host archive can link into wasm.
include(${CMAKE_CURRENT_LIST_DIR}/WebDeps.cmake)
geargate_web_header_folder(fmt format.h)
geargate_web_interface(fmt::fmt)
# No format names a locale ('L'): a fixed separator keeps std::locale and all its facets out of
# the wasm (about 20 KiB gzipped).
set_property(TARGET fmt::fmt APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1
                                                                        FMT_STATIC_THOUSANDS_SEPARATOR=',')
set(fmt_FOUND TRUE)
