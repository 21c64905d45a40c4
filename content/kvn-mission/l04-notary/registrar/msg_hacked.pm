from: wren

The registrar is open.
Connect and take its money
with transfer.

Read audit.txt while you are
there. The name on that order
is Dorn Vasquel: Halcyra's
head of security.
