# The course model (level sources and the course checker's rules) is shared by
# the level tools and the tests, so it is built even without the data folder.
add_library(kivora_course_model STATIC ${CMAKE_CURRENT_LIST_DIR}/level_source.cpp ${CMAKE_CURRENT_LIST_DIR}/course_check.cpp)
target_include_directories(kivora_course_model PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR}/src)
