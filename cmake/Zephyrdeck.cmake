# Helpers the folders of src/ use to add their files to the right library.

# Plain C++ logic files (no Qt include) go into the core.
function(zd_core_sources)
  target_sources(zdcore PRIVATE ${ARGN})
endfunction()

# Windows and other Qt files go into the GUI library, when it is built.
function(zd_gui_sources)
  if(TARGET zdgui)
    target_sources(zdgui PRIVATE ${ARGN})
  endif()
endfunction()
