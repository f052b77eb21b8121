# torvane_test_device: a recording fake of the camera driver behind the device port.
add_library(torvane_test_device STATIC ${CMAKE_CURRENT_LIST_DIR}/fake_device.cpp)
target_include_directories(torvane_test_device PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(torvane_test_device PUBLIC torvane_platform)
