from: wren

Teller-9 is open. Connect and
transfer what it holds.

It carries more than one
trace can cover at 20 dollars
a second. Take part of it,
log out, connect again for
the rest. Every connection
makes the machine trace you a
little faster.
