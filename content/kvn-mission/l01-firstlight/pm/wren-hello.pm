from: wren
subject: first box

Type: crack pawnbroker

Watch the cracker line at the
top. When the password is
found the trace stops by
itself.

Then: decrypt pawnbroker

Point at a marker on the map
to scan a host.
