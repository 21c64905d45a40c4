from: wren

No retraction. The Wire will
have to print something else
this morning.
