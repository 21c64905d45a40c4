from: wren
subject: before you go

Next job has 512 bit keys.
Buy KeyCracker v2.0 with the
money from tonight:

update crk20

A faster modem helps with
everything that moves: update
mdm2
