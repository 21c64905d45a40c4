from: wren
subject: front office

connect notary-front
ls
cat clerk-memo.txt

Then log in to the vault with
what you find.
