from: wren
subject: cameras

Twelve hundred cameras. Three
sealed racks called
GLASSHOUSE. A citizen index.

It is not a building site. It
is a watchtower for the whole
city.
