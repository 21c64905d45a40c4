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
