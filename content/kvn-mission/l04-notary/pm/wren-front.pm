from: wren
subject: front office

connect notary-front
ls
cat clerk-memo.txt

Take the money of both
machines before the last goal
is met: the job ends 20
seconds after that.
