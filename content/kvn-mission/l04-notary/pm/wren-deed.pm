from: wren
subject: GLASSHOUSE

The deed names a project:
GLASSHOUSE. I have heard the
word once before, from
someone who stopped answering
messages the next day.

Be careful now.
