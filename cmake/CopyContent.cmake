# Copies the committed content folder into the game folder; a checkout
# without content (yet) gives an empty game folder, not a failed build.
#   cmake -DSRC=<content> -DDST=<game folder> -P CopyContent.cmake
file(MAKE_DIRECTORY "${DST}")
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
