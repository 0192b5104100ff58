# A reader cross-built for the tests with the publisher's files of this
# build: an external project `name` configured with the toolchain file
# packaging/<toolchain>.cmake, built in `dir` every time the tests are
# built, making the given files.
include(ExternalProject)

function(doxview_cross_reader name toolchain build_type dir)
  ExternalProject_Add(${name}
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${dir}"
    CMAKE_ARGS "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/packaging/${toolchain}.cmake"
               "-DCMAKE_BUILD_TYPE=${build_type}"
               "-DDOXVIEW_DOCUMENT=${DOXVIEW_DOCUMENT}"
               "-DDOXVIEW_CHOOSER_PICTURE=${DOXVIEW_CHOOSER_PICTURE}"
               "-DDOXVIEW_CLOSING_PICTURE=${DOXVIEW_CLOSING_PICTURE}"
               "-DDOXVIEW_FIT=${DOXVIEW_FIT}"
               "-DDOXVIEW_ENCODING=${DOXVIEW_ENCODING}"
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${ARGN})
endfunction()
