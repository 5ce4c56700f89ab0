# The layer order is kept: the real table allows no link up the layers, and
# the check that configure runs does find one when the table allows it.
# Usage: cmake -DSOURCE_DIR=<source> -P check_layer_order.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/Layers.cmake)

velkar_check_layer_order(problems)
if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "The layer table allows links up the layers:\n  ${text}")
endif()

# platform/ comes before simulation/: a platform target allowed to link the
# calculation points up.
velkar_layer_target(platform velkar_upward_probe LINKS velkar_simulation velkar_product dl)
velkar_check_layer_order(problems)
list(LENGTH problems count)
if(NOT count EQUAL 1 OR NOT problems MATCHES "velkar_upward_probe may link velkar_simulation of simulation/")
    message(FATAL_ERROR "An upward link went unseen; the check said: ${problems}")
endif()
message(STATUS "no link up the layers; an upward one is refused: ${problems}")
