# Exchange structure, file readers and writers, and switches.
list(APPEND QEMBRA142_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/qembraio.cpp
)
