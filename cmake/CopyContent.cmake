# Copies the committed content folder into the game folder; a checkout
# without content (yet) gives an empty game folder, not a failed build.
# "Korvane.ini" is the player's once it is there (the game writes the skin
# and mod chosen into it), so it is only copied into a folder without one.
#   cmake -DSRC=<content> -DDST=<game folder> -P CopyContent.cmake
file(MAKE_DIRECTORY "${DST}")
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DST}" PATTERN "Korvane.ini" EXCLUDE)
  if(EXISTS "${SRC}/Korvane.ini" AND NOT EXISTS "${DST}/Korvane.ini")
    file(COPY "${SRC}/Korvane.ini" DESTINATION "${DST}")
  endif()
endif()
# A level.ini taken out of a shipped level goes from the game folder too: it
# is never generated, and a stale one would still set the level's money and
# the player's place. Levels that are not in the content folder (a campaign
# made with korvane-gen) are left alone.
if(EXISTS "${SRC}")
  file(GLOB_RECURSE gameInis RELATIVE "${DST}" "${DST}/*/level.ini")
  foreach(ini ${gameInis})
    get_filename_component(levelDir "${ini}" DIRECTORY)
    if(IS_DIRECTORY "${SRC}/${levelDir}" AND NOT EXISTS "${SRC}/${ini}")
      file(REMOVE "${DST}/${ini}")
      message(STATUS "removed ${ini}: the level no longer has one")
    endif()
  endforeach()
endif()
