from: wren

Still there? The pawnbroker
will not crack itself.

F3 shows what the mission
wants. F1 shows the command
list.
