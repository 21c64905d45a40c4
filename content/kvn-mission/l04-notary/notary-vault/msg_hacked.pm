from: wren
subject: before you go

The vault is open. Take the
fees and the deed.

The next job has 512 bit
keys: buy KeyCracker v2.0
with tonight's money, update
crk20. A faster modem helps
with everything that moves:
update mdm2
