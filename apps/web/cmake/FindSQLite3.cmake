# The browser keeps preferences in its own storage: nothing links SQLite there.
if(NOT TARGET SQLite::SQLite3)
  add_library(SQLite::SQLite3 INTERFACE IMPORTED GLOBAL)
endif()
set(SQLite3_FOUND TRUE)
