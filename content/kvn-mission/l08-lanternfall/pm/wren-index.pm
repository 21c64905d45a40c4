from: wren

The index is gone. A million
names, untied from a million
cameras.
