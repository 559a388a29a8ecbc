# Gives a fresh build folder the viewer-mode configuration; a config.ini already there is left alone.
if(NOT EXISTS "${CONFIG}")
  file(WRITE "${CONFIG}" "[Main]\nIsEditor=0\n")
endif()
