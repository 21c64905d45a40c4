# A new install starts with music and sound effects on: writes the sound
# settings file in the layout the game itself writes at shutdown, but only
# when there is none yet, so a rebuild never overrides the player's choice.
#   cmake -DDST=<game folder>/KorvaneSound.ini -P DefaultSoundSettings.cmake
if(NOT DST)
  message(FATAL_ERROR "DefaultSoundSettings.cmake: DST is not set")
endif()
if(NOT EXISTS "${DST}")
  get_filename_component(dir "${DST}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${DST}.tmp" "1\n1\n\n\n; First line 1 : music on / 0 : music off\n; Second line 1 : sfx on / 0 : sfx off")
  file(RENAME "${DST}.tmp" "${DST}")
endif()
