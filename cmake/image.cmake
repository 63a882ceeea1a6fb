# The device's volumes in build/image/ (see host/image/README.md).
#   image_data   everything that is not code
#   image        that, the programs, the libraries and the backup package

set(image ${CMAKE_BINARY_DIR}/image)
set(build_image ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/host/image/build_image.py --image ${image})
file(GLOB toolkit CONFIGURE_DEPENDS host/image/*.py host/image/qvimage/*.py)

file(GLOB device_folders CONFIGURE_DEPENDS device */device */*/device */*/*/device)
list(FILTER device_folders EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/(build|home)/")
list(TRANSFORM device_folders APPEND "/*" OUTPUT_VARIABLE patterns)
file(GLOB_RECURSE device_sources CONFIGURE_DEPENDS ${patterns})
# Art takes its picture ids from these headers.
file(GLOB id_headers CONFIGURE_DEPENDS */*images.h */*/*images.h */*/*/*images.h)
# The list changes when a source is removed.
file(CONFIGURE OUTPUT image-sources.txt CONTENT "${device_sources}")

add_custom_command(
    OUTPUT image-data.txt
    COMMAND ${build_image} --manifest image-data.txt data ${device_folders}
    DEPENDS ${toolkit} ${device_sources} ${id_headers} ${CMAKE_BINARY_DIR}/image-sources.txt
    COMMENT "Making the device's data" VERBATIM)
add_custom_target(image_data DEPENDS image-data.txt)

get_property(shipped_targets GLOBAL PROPERTY QV_SHIPPED_TARGETS)
get_property(shipped_files GLOBAL PROPERTY QV_SHIPPED_FILES)
get_property(engines GLOBAL PROPERTY QV_ENGINES)
if(TARGET qvpack)
    set(make_backup COMMAND qvpack make system ${image}/HideNand/Sys ${image}/Windows/QVApp.dat)
    set(packer qvpack)
endif()
add_custom_command(
    OUTPUT image-code.txt
    COMMAND ${build_image} --manifest image-code.txt code ${shipped_files}
    ${make_backup}
    DEPENDS ${toolkit} ${shipped_targets} ${packer} image-data.txt
    COMMENT "Making the device's volumes" VERBATIM)
add_custom_target(image ALL DEPENDS image-code.txt)
add_dependencies(image image_data ${engines})

# The journeys start every program that the build makes.
if(TARGET journeys_test)
    get_property(programs GLOBAL PROPERTY QV_PROGRAMS)
    list(JOIN programs "," programs)
    target_compile_definitions(journeys_test PRIVATE QV_PROGRAMS="${programs}")
endif()
