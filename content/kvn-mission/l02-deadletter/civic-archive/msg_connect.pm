from: wren

You are inside the archive.
Type ls to see its files,
then download permits.db.

Keep an eye on the trace
line. Log out before it runs
dry.
