# kivora-server and its library (the tests link the library): HTTP with
# cpp-httplib, JSON with nlohmann-json, SQLite and PostgreSQL (libpqxx), the
# run's hash with OpenSSL; the game's own code replays what it verifies.
pkg_check_modules(SERVER_DEPS REQUIRED IMPORTED_TARGET cpp-httplib sqlite3 libpqxx)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenSSL REQUIRED)

file(GLOB KIVORA_server_SOURCES CONFIGURE_DEPENDS src/server/*.cpp)
list(REMOVE_ITEM KIVORA_server_SOURCES ${CMAKE_SOURCE_DIR}/src/server/main.cpp)
kivora_layer(server SOURCES ${KIVORA_server_SOURCES} SEES platform core game menus render replay app
             LINKS kivora_app PkgConfig::SERVER_DEPS nlohmann_json::nlohmann_json OpenSSL::Crypto Threads::Threads)

# Where an installed server finds the game's data: the share folder, relative to its own folder.
set(KIVORA_INSTALL_SERVERDIR bin CACHE STRING "Where kivora-server is installed, under the prefix")
file(RELATIVE_PATH KIVORA_SERVER_DATA_ROOT /${KIVORA_INSTALL_SERVERDIR} /${KIVORA_INSTALL_DATADIR})
add_executable(kivora-server src/server/main.cpp)
target_link_libraries(kivora-server PRIVATE kivora_server)
target_compile_definitions(kivora-server PRIVATE KIVORA_SERVER_DATA_ROOT="${KIVORA_SERVER_DATA_ROOT}")
