from: wren
subject: got it

That is the list. Greyquay,
Mossgate, Palisade: three
names, one owner.

Log out now if you have not.
The rest of the night is
yours.
