# The publisher's files as the commands that build them into a reader take
# them: the stamps that remake an image when an option changes, and the
# fitting option of the tools.
#
# Make sees no change of a command, only of files: a file naming each input,
# written again only when the name changes, remakes its image when an option
# is pointed at another file, even an older one; so does one for fitting and
# the document's encoding.

function(doxview_write_input_stamps)
  foreach(input IN ITEMS DOCUMENT CHOOSER_PICTURE CLOSING_PICTURE)
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/inputs/${input}.source"
         CONTENT "${DOXVIEW_${input}}\n")
  endforeach()
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/inputs/DOCUMENT.fit"
       CONTENT "${DOXVIEW_FIT} ${DOXVIEW_ENCODING}\n")
endfunction()

# The stamp of one input (DOCUMENT, CHOOSER_PICTURE, CLOSING_PICTURE) and
# the stamp of fitting and encoding, which every input depends on.
function(doxview_input_stamps input result)
  set(${result} "${PROJECT_BINARY_DIR}/inputs/${input}.source"
      "${PROJECT_BINARY_DIR}/inputs/DOCUMENT.fit" PARENT_SCOPE)
endfunction()

# The tools' option for fitting, or nothing.
function(doxview_fit_option result)
  if(DOXVIEW_FIT)
    set(${result} --fit PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()
