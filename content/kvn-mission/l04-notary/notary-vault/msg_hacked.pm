from: wren
subject: before you go

The vault is open. Take the
fees and the deed.

A faster modem helps with
everything that moves:
update mdm2

Keep some money for
KeyCracker v2.0 too (update
crk20): the newsroom job
will need it.
